// "remap": turns the gun buttons of every listed adapter into key presses,
// without a desktop (emulator cabinets have none), until the user stops it.
#include <memory>
#include <ostream>
#include <vector>

#include "device/argument_parser.h"
#include "input/input_router.h"
#include "profiles/games_file.h"
#include "profiles/games_file_focus.h"
#include "profiles/profile_folder.h"
#include "tools/vantorctl/backends.h"
#include "tools/vantorctl/cli.h"
#include "tools/vantorctl/remap_adapters.h"
#include "tools/vantorctl/remap_games.h"

namespace vantor::cli {
namespace {

constexpr std::string_view kRunning = "Turning the gun buttons into keys; stop with ";
constexpr std::string_view kSimulatedNoInput =
    "Simulated adapters send no input here; waiting for the signal only.";
constexpr std::string_view kStopped = "Stopped.";
constexpr std::string_view kRemapArguments = "remap takes no arguments but --games";

std::string NoGames(const std::filesystem::path& file) {
  return "The games file " + file.string() + " assigns no profile; nothing will switch.";
}
std::string SwitchingBy(std::string_view rule) {
  return "A game's profile is used " + std::string(rule) + ".";
}
std::string NoFocus(const std::string& reason) {
  return "The program in front cannot be told: " + reason + ".";
}

}  // namespace

void TypeUntilStopped(RemapLoop& loop, MouseSource& mice, InputRouter& router, std::ostream& err,
                      const HotplugWatch& hotplug) {
  TypeUntilStopped(loop, mice, router, router, err, hotplug);
}

void TypeUntilStopped(RemapLoop& loop, MouseSource& mice, MouseReportHandler& handler,
                      InputRouter& router, std::ostream& err, const HotplugWatch& hotplug) {
  loop.Run(mice, handler, err, hotplug);
  // The gun's buttons may still be down; their keys must not be.
  router.ReleaseHeldKeys();
}

int RunRemap(Session& session, std::span<const std::string> args, std::ostream& out,
             std::ostream& err) {
  bool games = false;
  ArgumentParser parser([](const std::string&) { return std::string(kRemapArguments); });
  parser.AddOnceFlag("--games", games);
  if (const auto refused = parser.Parse(args)) {
    err << *refused << '\n';
    return kExitUsage;
  }
  if (!session.RequireAdapters(err)) return kExitFailure;

  // The assignments and what tells the program in front, before anything
  // runs: a games file that cannot be read stops here.
  std::optional<std::filesystem::path> profilesFolder;
  GamesFile gamesFile;
  std::unique_ptr<FocusSource> focus;
  if (games) {
    profilesFolder = RequireProfilesFolder(err);
    if (!profilesFolder) return kExitFailure;
    const std::filesystem::path file = GamesFilePath(*profilesFolder);
    std::string reason;
    if (!LoadGamesFile(file, gamesFile, &reason)) {
      err << GamesFileNotRead(file, reason) << '\n';
      return kExitFailure;
    }
    if (gamesFile.Assignments().empty()) err << NoGames(file) << '\n';
    focus = MakeFocus(reason);
    if (!focus) {
      err << reason << '\n';
      return kExitFailure;
    }
  }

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
  // What a run that ended hard left in an adapter goes back first, with or
  // without --games, so that the remaps said are those it types by.
  RemapGames switching(session.Bus(), adapters, profilesFolder, session.Record(), out);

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
  if (!games) {
    TypeUntilStopped(*loop, *mice, adapters.Router(), err, hotplug);
    out << kStopped << '\n';
    return kExitOk;
  }
  switching.Switcher().SetAssignments(gamesFile.Assignments());
  focus->Watch(switching.Switcher().Programs());
  switching.FollowGamesFile(*focus, err);
  GamesFileFocus following(*focus, [&switching] { switching.ReadGamesAgain(); });
  out << SwitchingBy(following.Rule()) << std::endl;
  std::string reason;
  if (!following.Start(switching.Switcher(), reason)) {
    err << NoFocus(reason) << '\n';
    return kExitFailure;
  }
  hotplug.Focus = &following;
  TypeUntilStopped(*loop, *mice, switching, adapters.Router(), err, hotplug);
  // The settings from before go back before the adapters are let go.
  switching.Switcher().Stop();
  out << kStopped << '\n';
  return kExitOk;
}

}  // namespace vantor::cli
