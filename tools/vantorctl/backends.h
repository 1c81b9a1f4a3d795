// What vantorctl runs on: the platform's adapters, mice and keyboard, or
// simulated adapters with --simulate, and the wait of "remap". Made by the
// platform's files in linux/ and windows/, the only ones that name a
// platform's backend; the simulated bus, the same everywhere, the session
// makes itself.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "device/hid_bus.h"
#include "device/hotplug_monitor.h"
#include "events/event_source.h"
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

// The names an emulator's configuration knows the adapter's mouse by: on
// Linux its input event node and that node's links in /dev/input/by-path
// and /dev/input/by-id, on Windows its Raw Input device name. Empty when
// the system names no mouse of that adapter.
std::vector<std::string> MouseNames(const GunDevice& adapter);

// Adapters coming and going while "remap" runs; null on simulated adapters.
std::unique_ptr<HotplugMonitor> MakeHotplug(bool simulated);
// Where a monitor MakeHotplug made hears of them: "udev", "the kernel's
// uevents", "Windows' device notifications".
std::string HotplugSourceName(const HotplugMonitor& monitor);

// The program in front, for "remap --games"; null, with the reason in
// notice, where nothing can tell it.
std::unique_ptr<FrontSource> MakeFront(std::string& notice);

// Wakes the remap loop from another thread: a source of events whose
// descriptor becomes readable on Wake; its Dispatch empties it and runs, on
// the loop's thread, what OnWoken was given (once for several rings).
class LoopWake : public EventSource {
 public:
  virtual void Wake() = 0;  // from any thread
  void OnWoken(std::function<void()> onWoken) { m_onWoken = std::move(onWoken); }

 protected:
  void Woken() {
    if (m_onWoken) m_onWoken();
  }

 private:
  std::function<void()> m_onWoken;
};

// Null where the loop cannot be woken from another thread (it then reads
// adapters plugged in on its own thread).
std::unique_ptr<LoopWake> MakeLoopWake();

// What the loop waits on besides the mice, each given its handler already;
// null where there is none: the hot-plug monitor, the wake (adapters read
// on other threads are done) and, with --games, the program in front.
struct LoopSources {
  HotplugMonitor* Monitor = nullptr;
  LoopWake* Wake = nullptr;
  FrontSource* Front = nullptr;
};

class RemapLoop {
 public:
  virtual ~RemapLoop() = default;
  // Until the user stops the program, each source's events are dispatched
  // as they come, on this thread; of several that wait at once, those of
  // the earlier source first. What fails in the wait itself is said on err.
  virtual void Run(std::span<EventSource* const> sources, std::ostream& err) = 0;
  // The ways to stop it, as the user is told them ("Ctrl+C").
  virtual std::string_view HowToStop() const = 0;
};

// Takes over the ways the user stops the program (Ctrl+C, and SIGTERM on
// Linux); null, with the reason on err, when it cannot.
std::unique_ptr<RemapLoop> MakeRemapLoop(std::ostream& err);

}  // namespace vantor::cli
