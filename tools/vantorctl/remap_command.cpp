// "remap": turns the gun buttons of every listed adapter into key presses,
// without a desktop (emulator cabinets have none), until the user stops it.
#include <memory>
#include <ostream>
#include <vector>

#include "device/argument_parser.h"
#include "input/input_router.h"
#include "profiles/games_file.h"
#include "profiles/games_file_front.h"
#include "profiles/profile_folder.h"
#include "tools/vantorctl/backends.h"
#include "tools/vantorctl/cli.h"
#include "tools/vantorctl/remap_adapters.h"
#include "tools/vantorctl/remap_games.h"

namespace vantor::cli {
namespace {

constexpr std::string_view kRunning = "Turning the gun buttons into keys; stop with ";
// After the sentence that says why no key can be typed.
constexpr std::string_view kRunningWithoutKeys = "No keys are typed; stop with ";
constexpr std::string_view kSimulatedNoInput =
    "Simulated adapters send no input here; waiting for the signal only.";
constexpr std::string_view kStopped = "Stopped.";
constexpr std::string_view kRemapArguments = "remap takes no arguments but --games";
constexpr std::string_view kMouseGone =
    "An adapter's mouse went away; its buttons are no longer turned into keys.";

std::string NoGames(const std::filesystem::path& file) {
  return "The games file " + file.string() + " assigns no profile; nothing will switch.";
}
std::string SwitchingBy(std::string_view rule) {
  return "A game's profile is used " + std::string(rule) + ".";
}
std::string NoFront(const std::string& reason) {
  return "The program in front cannot be told: " + reason + ".";
}

// Passes the reports on and says on err when a mouse went away.
class NoticingEnds final : public MouseReportHandler {
 public:
  NoticingEnds(MouseReportHandler& handler, std::ostream& err) : m_handler(handler), m_err(err) {}
  void OnRawMouseInput(const MouseReport& report) override { m_handler.OnRawMouseInput(report); }
  void OnReportsEnd(std::string_view source) override {
    m_handler.OnReportsEnd(source);
    m_err << kMouseGone << '\n';
  }

 private:
  MouseReportHandler& m_handler;
  std::ostream& m_err;
};

}  // namespace

void TypeUntilStopped(RemapLoop& loop, MouseSource& mice, InputRouter& router, std::ostream& err,
                      const LoopSources& others) {
  TypeUntilStopped(loop, mice, router, router, err, others);
}

void TypeUntilStopped(RemapLoop& loop, MouseSource& mice, MouseReportHandler& handler,
                      InputRouter& router, std::ostream& err, const LoopSources& others) {
  // A monitor that listens says which adapter went; without one, the mouse
  // says that it went.
  NoticingEnds noticing(handler, err);
  const bool monitorListens = others.Monitor && others.Monitor->Notice().empty();
  mice.ReportTo(monitorListens ? &handler : &noticing);
  // The mice first: a node's removal then finds what they had read.
  std::vector<EventSource*> sources = {&mice, others.Monitor, others.Wake, others.Front};
  std::erase(sources, nullptr);
  loop.Run(sources, err);
  mice.ReportTo(nullptr);
  // The gun's buttons may still be down; their keys must not be.
  router.ReleaseHeldKeys();
}

namespace {

// With --games: the assignments and what tells the program in front, read
// before anything runs.
struct GamesToFollow {
  std::optional<std::filesystem::path> ProfilesFolder;
  GamesFile Games;
  std::unique_ptr<FrontSource> Front;
};

// A games file that cannot be read, or a program in front that cannot be
// told, stops the command: false, with the reason said.
bool ReadGamesToFollow(GamesToFollow& games, std::ostream& err) {
  games.ProfilesFolder = RequireProfilesFolder(err);
  if (!games.ProfilesFolder) return false;
  const std::filesystem::path file = GamesFilePath(*games.ProfilesFolder);
  std::string reason;
  if (!LoadGamesFile(file, games.Games, &reason)) {
    err << GamesFileNotRead(file, reason) << '\n';
    return false;
  }
  if (games.Games.Assignments().empty()) err << NoGames(file) << '\n';
  games.Front = MakeFront(reason);
  if (!games.Front) {
    err << reason << '\n';
    return false;
  }
  return true;
}

// What the loop types through, made in this order and let go in the
// reverse one.
struct RemapBackends {
  std::unique_ptr<RemapLoop> Loop;
  std::unique_ptr<KeySink> Keyboard;
  std::unique_ptr<HotplugMonitor> Monitor;
  std::unique_ptr<LoopWake> Wake;
  std::unique_ptr<MouseSource> Mice;
  bool KeysTyped = false;  // the keyboard can type: its sentence was not said
};

bool MakeRemapBackends(bool simulated, std::ostream& err, RemapBackends& made) {
  made.Loop = MakeRemapLoop(err);
  if (!made.Loop) return false;

  std::string keyboardNotice;
  made.Keyboard = MakeKeyboard(keyboardNotice);
  if (!keyboardNotice.empty()) err << keyboardNotice << '\n';
  made.KeysTyped = keyboardNotice.empty();

  // Watching for adapters before the mice are, so that none plugged in
  // meanwhile goes unnoticed.
  made.Monitor = MakeHotplug(simulated);
  if (made.Monitor && !made.Monitor->Notice().empty()) err << made.Monitor->Notice() << '\n';

  // An adapter plugged in is read beside the loop, so that one slow to
  // answer holds up no other adapter's keys. (Made before the adapters: it
  // outlives their reads.)
  if (made.Monitor) made.Wake = MakeLoopWake();

  made.Mice = MakeMice(simulated);
  return true;
}

LoopSources WatchForAdapters(RemapAdapters& adapters, const RemapBackends& made) {
  LoopSources others;
  if (made.Monitor) {
    made.Monitor->ReportTo(
        [&adapters](const std::vector<NodeChange>& changes) { adapters.OnNodeChanges(changes); });
    others.Monitor = made.Monitor.get();
  }
  if (made.Wake) {
    adapters.ReadOffTheLoop([wake = made.Wake.get()] { wake->Wake(); });
    made.Wake->OnWoken([&adapters] { adapters.OnReadsDone(); });
    others.Wake = made.Wake.get();
  }
  return others;
}

// Types with each game's profile switched in as its program comes to the
// front, until stopped.
int SwitchUntilStopped(GamesToFollow& games, RemapGames& switching, RemapAdapters& adapters,
                       const RemapBackends& made, LoopSources& others, std::ostream& out,
                       std::ostream& err) {
  FrontSource& front = *games.Front;
  switching.Switcher().SetAssignments(games.Games.Assignments());
  front.Watch(switching.Switcher().Programs());
  switching.FollowGamesFile(front, err);
  GamesFileFront following(front, [&switching] { switching.ReadGamesAgain(); });
  out << SwitchingBy(following.Rule()) << std::endl;
  std::string reason;
  if (!following.Start(switching.Switcher(), reason)) {
    err << NoFront(reason) << '\n';
    return kExitFailure;
  }
  others.Front = &following;
  TypeUntilStopped(*made.Loop, *made.Mice, switching, adapters.Router(), err, others);
  // The settings from before go back before the adapters are let go.
  switching.Switcher().Stop();
  out << kStopped << '\n';
  return kExitOk;
}

}  // namespace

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

  GamesToFollow toFollow;
  if (games && !ReadGamesToFollow(toFollow, err)) return kExitFailure;
  RemapBackends made;
  if (!MakeRemapBackends(session.Simulated(), err, made)) return kExitFailure;

  RemapAdapters adapters(session.Bus(), session.Table(), *made.Mice, *made.Keyboard, out, err);
  // What a run that ended hard left in an adapter goes back first, with or
  // without --games, so that the remaps said are those it types by.
  RemapGames switching(session.Bus(), adapters, toFollow.ProfilesFolder, session.Record(), out);
  // Without keys, real adapters leave nothing to do but switch profiles;
  // the keyboard's sentence said why. (Simulated ones send nothing either
  // way: their run waits for the signal.)
  if (!made.KeysTyped && !games && !session.Simulated()) return kExitFailure;

  if (made.KeysTyped) adapters.PrintRemaps();
  if (session.Simulated()) out << kSimulatedNoInput << '\n';
  out << (made.KeysTyped ? kRunning : kRunningWithoutKeys) << made.Loop->HowToStop() << '.'
      << std::endl;
  LoopSources others = WatchForAdapters(adapters, made);
  if (games) return SwitchUntilStopped(toFollow, switching, adapters, made, others, out, err);
  TypeUntilStopped(*made.Loop, *made.Mice, adapters.Router(), err, others);
  out << kStopped << '\n';
  return kExitOk;
}

}  // namespace vantor::cli
