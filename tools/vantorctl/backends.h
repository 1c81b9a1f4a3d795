// What vantorctl runs on: the platform's adapters, mice and keyboard, or
// simulated adapters with --simulate, and the wait of "remap". Made by the
// platform's files in linux/ and windows/, the only ones that name a
// platform's backend; the simulated bus, the same everywhere, the session
// makes itself.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "device/hid_bus.h"
#include "device/hotplug_monitor.h"
#include "front/front_source.h"
#include "input/key_sink.h"
#include "input/mouse_report.h"
#include "input/mouse_source.h"
#include "tools/vantorctl/cli.h"

namespace vantor::cli {

// The platform's adapters; the session makes simulated ones itself.
std::unique_ptr<HidBus> MakeBus();

// The adapters' mice; those of simulated adapters send nothing here.
std::unique_ptr<MouseSource> MakeMice(bool simulated);

// The keyboard the remapped keys are typed on; notice says why, when it
// cannot type them.
std::unique_ptr<KeySink> MakeKeyboard(std::string& notice);

// Adapters coming and going while "remap" runs; null on simulated adapters.
std::unique_ptr<HotplugMonitor> MakeHotplug(bool simulated);

// The program in front, for "remap --games"; null, with the reason in
// notice, where nothing can tell it.
std::unique_ptr<FrontSource> MakeFront(std::string& notice);

// Wakes the remap loop from another thread: a descriptor that becomes
// readable on Wake and is emptied again on Drain.
class LoopWake {
 public:
  virtual ~LoopWake() = default;
  virtual int Fd() const = 0;
  virtual void Wake() = 0;  // from any thread
  virtual void Drain() = 0;
};

// Null where the loop cannot be woken from another thread (it then reads
// adapters plugged in on its own thread).
std::unique_ptr<LoopWake> MakeLoopWake();

// What the loop waits on besides the mice, and what it hands each one's
// events to: the hot-plug monitor's changes (no monitor, no changes), the
// wake and the program in front. With a wake, the loop calls OnReadsDone on its own thread each
// time the wake is rung (adapters read on other threads are done).
struct LoopSources {
  HotplugMonitor* Monitor = nullptr;
  std::function<void(const std::vector<NodeChange>&)> OnChanges;
  LoopWake* Wake = nullptr;
  std::function<void()> OnReadsDone;
  // With --games, the program in front too: the loop waits on the source's
  // descriptor, or calls it at its interval, and has it Dispatch.
  FrontSource* Front = nullptr;
};

class RemapLoop {
 public:
  virtual ~RemapLoop() = default;
  // Until the user stops the program, the mice's reports go to handler and
  // the monitor's changes to the watch's handler, as they come. A mouse
  // that goes away is said on err when no monitor says so instead.
  virtual void Run(MouseSource& mice, MouseReportHandler& handler, std::ostream& err,
                   const LoopSources& hotplug) = 0;
  // The ways to stop it, as the user is told them ("Ctrl+C").
  virtual std::string_view HowToStop() const = 0;
};

// Takes over the ways the user stops the program (Ctrl+C, and SIGTERM on
// Linux); null, with the reason on err, when it cannot.
std::unique_ptr<RemapLoop> MakeRemapLoop(std::ostream& err);

}  // namespace vantor::cli
