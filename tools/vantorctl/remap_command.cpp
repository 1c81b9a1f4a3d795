// "remap": turns the gun buttons of every listed adapter into key presses,
// without a desktop (emulator cabinets have none), until the user stops it.
#include <memory>
#include <ostream>
#include <vector>

#include "input/input_router.h"
#include "tools/vantorctl/backends.h"
#include "tools/vantorctl/cli.h"
#include "tools/vantorctl/remap_adapters.h"

namespace vantor::cli {
namespace {

constexpr std::string_view kRunning = "Turning the gun buttons into keys; stop with ";
constexpr std::string_view kSimulatedNoInput =
    "Simulated adapters send no input here; waiting for the signal only.";
constexpr std::string_view kStopped = "Stopped.";

}  // namespace

void TypeUntilStopped(RemapLoop& loop, MouseSource& mice, InputRouter& router, std::ostream& err,
                      const HotplugWatch& hotplug) {
  loop.Run(mice, router, err, hotplug);
  // The gun's buttons may still be down; their keys must not be.
  router.ReleaseHeldKeys();
}

int RunRemap(Session& session, std::span<const std::string> args, std::ostream& out,
             std::ostream& err) {
  if (!args.empty()) {
    err << "remap takes no arguments\n";
    return kExitUsage;
  }
  if (!session.RequireAdapters(err)) return kExitFailure;

  const std::unique_ptr<RemapLoop> loop = MakeRemapLoop(err);
  if (!loop) return kExitFailure;

  std::string keyboardNotice;
  const std::unique_ptr<KeySink> keyboard = MakeKeyboard(keyboardNotice);
  if (!keyboardNotice.empty()) err << keyboardNotice << '\n';

  // Watching for adapters before the mice are, so that none plugged in
  // meanwhile goes unnoticed.
  const std::unique_ptr<HotplugMonitor> monitor = MakeHotplug(session.Simulated());
  if (monitor && !monitor->Notice().empty()) err << monitor->Notice() << '\n';

  // An adapter plugged in is read beside the loop, so that one slow to
  // answer holds up no other adapter's keys. (Made before the adapters: it
  // outlives their reads.)
  const std::unique_ptr<LoopWake> wake = monitor ? MakeLoopWake() : nullptr;

  const std::unique_ptr<MouseSource> mice = MakeMice(session.Simulated());
  RemapAdapters adapters(session.Bus(), session.Table(), *mice, *keyboard, out, err);

  adapters.PrintRemaps();
  if (session.Simulated()) out << kSimulatedNoInput << '\n';
  out << kRunning << loop->HowToStop() << '.' << std::endl;
  HotplugWatch hotplug;
  hotplug.Monitor = monitor.get();
  hotplug.OnChanges = [&adapters](const std::vector<NodeChange>& changes) { adapters.OnNodeChanges(changes); };
  if (wake) {
    adapters.ReadOffTheLoop([&wake] { wake->Wake(); });
    hotplug.Wake = wake.get();
    hotplug.OnReadsDone = [&adapters] { adapters.OnReadsDone(); };
  }
  TypeUntilStopped(*loop, *mice, adapters.Router(), err, hotplug);
  out << kStopped << '\n';
  return kExitOk;
}

}  // namespace vantor::cli
