// Profiles per game without a window: the program in front comes as its
// source would tell it, the adapters are simulated in memory, and
// each sequence says which sentences the user reads and which settings the
// adapters hold at its end.
#include "profiles/game_switcher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "profiles/restore_record.h"
#include "tests/support/case_name.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"

namespace vantor {
namespace {

using testing::ElementsAreArray;
using testing::IsEmpty;

// Settings told apart by their sensitivity: an adapter's own, and the
// profiles'.
GunSettings Marked(std::uint8_t sensitivity) {
  // Only Sensitivity differs from the defaults, so the mark alone tells settings apart: 1 and 2
  // are the adapters' own, 10 and 20 the profiles'.
  GunSettings settings;
  settings.Sensitivity = sensitivity;
  return settings;
}
const std::map<std::string, std::uint8_t> kProfiles = {{"hotd", 10}, {"arcade", 20}};
// Maps a mark back to a readable name for Holding: 10 gives hotd, 20 arcade, and anything else,
// say 2, gives own 2.
std::string NameOf(const GunSettings& settings) {
  for (const auto& [name, mark] : kProfiles)
    if (settings.Sensitivity == mark) return name;
  return "own " + std::to_string(settings.Sensitivity);
}

// Adapter 1 is known by its port path, adapter 2 by its number only.
const std::array<GameAdapter, 2> kAdapters = {GameAdapter{"usb-1", 1}, GameAdapter{"", 2}};
const std::vector<GameAssignment> kAssignments = {
    {"hotd.exe", "usb-1", "hotd"}, {"hotd.exe", "2", "arcade"}, {"arcade.exe", "1", "arcade"}};

// Simulated adapters as the panel or remap would hand them over.
class FakeHost final : public GameSwitchHost {
 public:
  // Per-adapter state that the steps change and Submit checks; Held is what the adapter reports as
  // its settings.
  struct Adapter {
    GunSettings Held;
    bool Present = true;
    bool ButtonDown = false;
    bool KeyDown = false;  // the key the held button typed
    bool Edits = false;
    bool Refuses = false;
  };

  // Each adapter starts on its own settings, marks 1 and 2, the same ones Own gives.
  FakeHost() {
    for (std::size_t i = 0; i < kAdapters.size(); ++i)
      adapters[i].Held = Marked(static_cast<std::uint8_t>(i + 1));
  }

  // Indexes by Number - 1, so only adapters numbered 1 and 2 fit.
  Adapter& Of(const GameAdapter& adapter) { return adapters[adapter.Number - 1]; }
  static GunSettings Own(const GameAdapter& adapter) {
    return Marked(static_cast<std::uint8_t>(adapter.Number));
  }

  bool HoldsButtons(const GameAdapter& adapter) override { return Of(adapter).ButtonDown; }
  void ReleaseKeys(const GameAdapter& adapter) override { Of(adapter).KeyDown = false; }
  bool HasUnsubmittedEdits(const GameAdapter& adapter) override { return Of(adapter).Edits; }
  GunSettings HeldSettings(const GameAdapter& adapter) override { return Of(adapter).Held; }
  // Besides keeping Held, each submit checks the rules of the switching: nothing goes to an
  // adapter pulled out or while its key is down, and with a record, settings other than its own go
  // only after its own are on disk.
  CheckedSubmit Submit(const GameAdapter& adapter, const GunSettings& settings) override {
    Adapter& a = Of(adapter);
    EXPECT_TRUE(a.Present) << "sent to an adapter pulled out";
    EXPECT_FALSE(a.KeyDown) << "settings sent while the gun's key was down";
    // The process has ended: nothing it would send arrives.
    if (dead) return {};
    if (record && settings != Own(adapter)) {
      std::string problem;
      EXPECT_EQ(record->Find(RestoreRecordKey(adapter.PortPath, adapter.Number), problem),
                Own(adapter))
          << "a profile went to an adapter before its settings from before were on disk";
    }
    // Counts only submits that get past dead, which lets the random test check that Stop sends
    // nothing.
    ++submits;
    CheckedSubmit result;
    result.Sent = settings;
    // A refusing or absent adapter keeps Held as it was and gets a result with Sent set but no
    // Kept and the default Outcome.
    if (a.Refuses || !a.Present) return result;
    a.Held = settings;
    result.Outcome = SubmitOutcome::Kept;
    result.Kept = settings;
    return result;
  }
  // Fails with the same reason for a name not in kProfiles and for one made missing by a step.
  bool LoadProfile(const std::string& profile, GunSettings& settings,
                   std::string& reason) override {
    const auto it = kProfiles.find(profile);
    if (it == kProfiles.end() || missing.count(profile)) {
      reason = "No such file or directory";
      return false;
    }
    settings = Marked(it->second);
    return true;
  }

  std::array<Adapter, kAdapters.size()> adapters;
  std::map<std::string, bool> missing;
  int submits = 0;
  // When set, Submit looks its own settings up in it before any other settings go out.
  RestoreRecord* record = nullptr;
  // Set by Killed: from then on no submit reaches an adapter or is counted, as after SIGKILL.
  bool dead = false;
};

// One step of a sequence, as "front hotd.exe", "press 1", ...
class Rig {
 public:
  // A start with the settings from before kept in record (none: in memory
  // only), on adapters as a run before left them.
  explicit Rig(RestoreRecord* record = nullptr,
               const std::array<FakeHost::Adapter, kAdapters.size()>* adapters = nullptr)
      : switcher(host, [this](const Notice& notice) {
          // Keeps each sentence in order, a problem's marked by a leading "!" so a case can list
          // both kinds in one vector.
          notices.push_back((notice.Kind == NoticeKind::Problem ? "!" : "") + notice.Text);
        }) {
    // The left state replaces the fresh one before the switcher hears of any adapter, so it starts
    // on what a run before left.
    if (adapters) host.adapters = *adapters;
    host.record = record;
    // The record is given before the adapters are added, as adding them is where a start puts back
    // what the record holds; the record tests read those notices right after construction.
    switcher.KeepBeforeIn(record);
    switcher.SetAssignments(kAssignments);
    // Only present adapters are announced; an absent one comes in later through plug.
    for (const GameAdapter& adapter : kAdapters)
      if (host.Of(adapter).Present) switcher.OnAdapterAdded(adapter);
  }

  void Step(const std::string& step) {
    std::istringstream words(step);
    std::string verb, arg;
    words >> verb >> arg;
    // Name verbs take their argument as text; off, on and stop have none, so the empty argument
    // reads as 0 and gives no adapter.
    const std::size_t n = verb == "front" || verb == "end" || verb == "missing" || verb == "unknown"
                              ? 0
                              : std::stoul(arg.empty() ? "0" : arg);
    // Null outside 1 and 2; only the adapter verbs use it, and every step list gives them 1 or 2.
    const GameAdapter* adapter = n >= 1 && n <= kAdapters.size() ? &kAdapters[n - 1] : nullptr;
    if (verb == "front") {
      switcher.OnFront(arg);
    } else if (verb == "end") {
      switcher.OnEnded(arg);
    } else if (verb == "unknown") {  // a window of no known program, by its title
      switcher.OnUnknownFront(arg);
      // After the unknown window comes an empty program in front; with no title, as in a bare
      // unknown step, the sentence quotes no name.
      switcher.OnFront("");
    } else if (verb == "press") {
      // The key goes down with the button, and Submit fails the test if settings arrive while it
      // is down.
      host.Of(*adapter).ButtonDown = host.Of(*adapter).KeyDown = true;
    } else if (verb == "release") {
      host.Of(*adapter).ButtonDown = host.Of(*adapter).KeyDown = false;
      // Settle after the release lets the switcher send what waited on the button.
      switcher.Settle();
    } else if (verb == "unplug") {
      auto& a = host.Of(*adapter);
      a.Present = a.ButtonDown = a.KeyDown = false;  // its reports end: the keys go up
      switcher.OnAdapterRemoved(*adapter);
    } else if (verb == "plug") {
      host.Of(*adapter).Present = true;
      switcher.OnAdapterAdded(*adapter);
    } else if (verb == "edit") {
      host.Of(*adapter).Edits = true;
    } else if (verb == "submitted") {
      host.Of(*adapter).Edits = false;
      // Settle here sends what waited on the edits, now that they are submitted.
      switcher.Settle();
    } else if (verb == "refuse") {
      host.Of(*adapter).Refuses = true;
    } else if (verb == "accept") {
      host.Of(*adapter).Refuses = false;
    } else if (verb == "missing") {
      host.missing[arg] = true;
    } else if (verb == "off") {
      switcher.SetEnabled(false);
    } else if (verb == "on") {
      switcher.SetEnabled(true);
    } else if (verb == "stop") {
      switcher.Stop();
    } else {
      ADD_FAILURE() << "no step " << step;
    }
  }

  // Names in adapter order, as the cases' holding vectors list them.
  std::vector<std::string> Holding() const {
    std::vector<std::string> names;
    for (const auto& a : host.adapters) names.push_back(NameOf(a.Held));
    return names;
  }

  FakeHost host;
  // A problem's sentence starts with "!".
  std::vector<std::string> notices;
  // Declared after host and notices, which are built first since members are built in declaration
  // order; the switcher's constructor takes host and a callback that writes notices.
  GameSwitcher switcher;
};

const std::string kIn1 = "Zel Vantor 1 now uses the profile 'hotd' for hotd.exe.";
const std::string kIn2 = "Zel Vantor 2 now uses the profile 'arcade' for hotd.exe.";
const std::string kBack1 = "Zel Vantor 1 is back to its settings from before hotd.exe.";
const std::string kBack2 = "Zel Vantor 2 is back to its settings from before hotd.exe.";
// What the adapters hold with no game in front, and with hotd.exe in front.
const std::vector<std::string> kOwn = {"own 1", "own 2"};
const std::vector<std::string> kInGame = {"hotd", "arcade"};

struct SequenceCase {
  std::string name;
  std::vector<std::string> steps;
  std::vector<std::string> notices;  // a problem's starts with "!"
  std::vector<std::string> holding;
  friend void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }
};

class GameSwitching : public testing::TestWithParam<SequenceCase> {};

// Each case runs on a fresh Rig with no record, so the settings from before live in memory only.
TEST_P(GameSwitching, SaysEachSwitchOnceAndEndsWithTheRightSettings) {
  Rig rig;
  for (const std::string& step : GetParam().steps) rig.Step(step);
  EXPECT_THAT(rig.notices, ElementsAreArray(GetParam().notices));
  EXPECT_EQ(rig.Holding(), GetParam().holding);
}

// In ButtonHeldAcrossTheSwitchWaitsForItsRelease adapter 2 switches at once and adapter 1 only on
// release, so kIn2 comes first; in GameToGameKeepsTheFirstSettingsFromBefore arcade.exe assigns
// only adapter 1, so adapter 2 goes back, and ending arcade.exe returns adapter 1 to its own
// settings, not to hotd.
INSTANTIATE_TEST_SUITE_P(
    Sequences, GameSwitching,
    testing::Values(
        SequenceCase{"NothingInFront", {"front other"}, {}, kOwn},
        SequenceCase{"FocusIn", {"front hotd.exe"}, {kIn1, kIn2}, kInGame},
        SequenceCase{"ProgramNamesIgnoreCase",
                     {"front HOTD.EXE"},
                     {"Zel Vantor 1 now uses the profile 'hotd' for hotd.exe.",
                      "Zel Vantor 2 now uses the profile 'arcade' for hotd.exe."},
                     kInGame},
        SequenceCase{
            "FocusInAndOut", {"front hotd.exe", "front other"}, {kIn1, kIn2, kBack1, kBack2}, kOwn},
        SequenceCase{
            "ProgramEnds", {"front hotd.exe", "end hotd.exe"}, {kIn1, kIn2, kBack1, kBack2}, kOwn},
        SequenceCase{
            "AWindowOfNoKnownProgramIsSaidOncePerWindow",
            {"front hotd.exe", "unknown xterm", "front hotd.exe", "unknown xterm", "unknown"},
            {kIn1, kIn2,
             "!The program of the window in front, 'xterm', cannot be known: no game's "
             "profile is used while it is in front.",
             kBack1, kBack2, kIn1, kIn2, kBack1, kBack2,
             "!The program of the window in front cannot be known: no game's profile is "
             "used while it is in front."},
            kOwn},
        SequenceCase{"AnotherProgramEndingChangesNothing",
                     {"front hotd.exe", "end other"},
                     {kIn1, kIn2},
                     kInGame},
        SequenceCase{"GameToGameKeepsTheFirstSettingsFromBefore",
                     {"front hotd.exe", "front arcade.exe", "end arcade.exe"},
                     {kIn1, kIn2, "Zel Vantor 1 now uses the profile 'arcade' for arcade.exe.",
                      kBack2, "Zel Vantor 1 is back to its settings from before arcade.exe."},
                     kOwn},
        SequenceCase{"ButtonHeldAcrossTheSwitchWaitsForItsRelease",
                     {"press 1", "front hotd.exe", "release 1"},
                     {kIn2, kIn1},
                     kInGame},
        SequenceCase{"ButtonHeldAcrossTheWayBack",
                     {"front hotd.exe", "press 2", "front other", "release 2"},
                     {kIn1, kIn2, kBack1, kBack2},
                     kOwn},
        SequenceCase{"UnplugInBetween",
                     {"front hotd.exe", "unplug 1", "front other", "plug 1"},
                     {kIn1, kIn2,
                      "Zel Vantor 1 was pulled out holding the profile 'hotd' for hotd.exe; its "
                      "settings from before go back when it is plugged in again.",
                      kBack2, kBack1},
                     kOwn},
        SequenceCase{"PluggedInWhileTheGameIsInFront",
                     {"unplug 2", "front hotd.exe", "plug 2"},
                     {kIn1, kIn2},
                     kInGame},
        SequenceCase{"UnsubmittedEditsWaitAndSaySoOnce",
                     {"edit 1", "front hotd.exe", "press 2", "release 2", "submitted 1"},
                     {"Zel Vantor 1 has changes that are not submitted; the profile 'hotd' for "
                      "hotd.exe waits until they are submitted or undone.",
                      kIn2, kIn1},
                     kInGame},
        SequenceCase{"UnsubmittedEditsHoldTheWayBackToo",
                     {"front hotd.exe", "edit 2", "front other", "submitted 2"},
                     {kIn1, kIn2, kBack1,
                      "Zel Vantor 2 has changes that are not submitted; its settings from before "
                      "hotd.exe waits until they are submitted or undone.",
                      kBack2},
                     kOwn},
        SequenceCase{"MissingProfileIsSaidOnceAndNothingSent",
                     {"missing hotd", "front hotd.exe", "press 1", "release 1", "front other"},
                     {"!Zel Vantor 1 keeps its settings: the profile 'hotd' for hotd.exe could not "
                      "be read: No such file or directory.",
                      kIn2, kBack2},
                     kOwn},
        SequenceCase{
            "RefusedSubmitIsNotTriedAgainAndTheWayBackIs",
            {"refuse 1", "front hotd.exe", "press 1", "release 1", "accept 1", "front other"},
            {"!Zel Vantor 1 did not accept the profile 'hotd' for hotd.exe.", kIn2, kBack1, kBack2},
            kOwn},
        SequenceCase{"RefusedWayBackIsTriedOnStop",
                     {"front hotd.exe", "refuse 1", "front other", "press 2", "release 2",
                      "accept 1", "stop"},
                     {kIn1, kIn2, "!Zel Vantor 1 did not accept its settings from before hotd.exe.",
                      kBack2, kBack1},
                     kOwn},
        SequenceCase{"StopPutsTheOldSettingsBackWhateverIsHeld",
                     {"front hotd.exe", "press 1", "edit 2", "stop", "front arcade.exe"},
                     {kIn1, kIn2, kBack1, kBack2},
                     kOwn},
        SequenceCase{"SwitchedOffAndOnAgain",
                     {"front hotd.exe", "off", "on"},
                     {kIn1, kIn2, kBack1, kBack2, kIn1, kIn2},
                     kInGame}),
    CaseName{});

// Adapter 1 matches assignments by its port path usb-1 and by its number 1; Programs lists
// hotd.exe once although two lines name it, in the order first seen.
TEST(GameSwitcherAssignments, OfOneAdapterByItsPortPathOrNumber) {
  FakeHost host;
  GameSwitcher switcher(host, [](const Notice&) {});
  switcher.SetAssignments(kAssignments);
  EXPECT_EQ(switcher.AssignmentsOf(kAdapters[0]),
            (std::vector<GameAssignment>{kAssignments[0], kAssignments[2]}));
  EXPECT_EQ(switcher.AssignmentsOf(kAdapters[1]), (std::vector<GameAssignment>{kAssignments[1]}));
  EXPECT_EQ(switcher.Programs(), (std::vector<std::string>{"hotd.exe", "arcade.exe"}));
}

// The new profile goes to adapter 1 at once, and the end still returns it to its own settings, not
// to the first profile.
TEST(GameSwitcherAssignments, ChangingTheProfileOfTheGameInFrontSwitchesAtOnce) {
  Rig rig;
  rig.Step("front hotd.exe");
  auto changed = kAssignments;
  changed[0].Profile = "arcade";
  rig.switcher.SetAssignments(changed);
  EXPECT_EQ(rig.notices.back(), "Zel Vantor 1 now uses the profile 'arcade' for hotd.exe.");
  rig.Step("end hotd.exe");
  EXPECT_EQ(rig.Holding(), kOwn);
}

// A line set in the games file while the switching runs is used by the
// next change of the program in front, without a restart.
TEST(GameSwitcherAssignments, TheSourceIsAskedBeforeEachChangeOfTheFront) {
  Rig rig;
  std::vector<GameAssignment> file = kAssignments;
  int asked = 0;
  // Setting the source does not ask it: the count is 1 after the one change of the front, and the
  // line pushed after setting it is used.
  rig.switcher.ReadAssignmentsFrom([&] {
    ++asked;
    return file;
  });
  file.push_back({"hotd4.exe", "2", "hotd"});
  rig.Step("front hotd4.exe");
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(rig.notices.back(), "Zel Vantor 2 now uses the profile 'hotd' for hotd4.exe.");
  file.clear();  // a file that cannot be read assigns nothing
  rig.Step("front hotd4.exe");
  EXPECT_EQ(rig.notices.back(), "Zel Vantor 2 is back to its settings from before hotd4.exe.");
  EXPECT_EQ(rig.Holding(), kOwn);
}

// Random sequences of everything a session may bring, in any order: no
// settings are ever sent while a key of the gun is down (FakeHost checks
// each submit), and once the games end every adapter holds the settings it
// held before.
TEST(GameSwitcherProperty, RandomSequencesEndWithTheSettingsFromBefore) {
  // Every step a session may bring except stop; the loop below draws from these with replacement.
  const std::vector<std::string> steps = {"front hotd.exe",
                                          "front arcade.exe",
                                          "front other",
                                          "end hotd.exe",
                                          "end arcade.exe",
                                          "press 1",
                                          "press 2",
                                          "release 1",
                                          "release 2",
                                          "unplug 1",
                                          "unplug 2",
                                          "plug 1",
                                          "plug 2",
                                          "edit 1",
                                          "edit 2",
                                          "submitted 1",
                                          "submitted 2",
                                          "refuse 1",
                                          "refuse 2",
                                          "accept 1",
                                          "accept 2",
                                          "off",
                                          "on"};
  // A fixed seed draws the same 500 sequences on every run, so a failure printed with its trace
  // can be replayed.
  std::mt19937 random(27);
  for (int sequence = 0; sequence < 500; ++sequence) {
    Rig rig;
    std::vector<std::string> done;
    // Forty random steps per sequence; done keeps them for the trace.
    for (int i = 0; i < 40; ++i) {
      done.push_back(steps[random() % steps.size()]);
      rig.Step(done.back());
    }
    // The games end and the user lets go of everything.
    for (const char* step : {"release 1", "release 2", "submitted 1", "submitted 2", "accept 1",
                             "accept 2", "plug 1", "plug 2", "on", "front other", "front "})
      rig.Step(step);
    // The trace holds only the random steps, as the closing steps are the same every time.
    std::string trace;
    for (const std::string& step : done) trace += step + "; ";
    ASSERT_EQ(rig.Holding(), kOwn) << "seed sequence " << sequence << ": " << trace;
    // Once all is back, Stop must send nothing: the count of submits before and after it must
    // match.
    const int submits = rig.host.submits;
    rig.switcher.Stop();
    ASSERT_EQ(rig.host.submits, submits) << "stop sent again what was in place: " << trace;
    for (const auto& adapter : rig.host.adapters) ASSERT_FALSE(adapter.KeyDown) << trace;
  }
}

// With the settings from before on disk: the record holds them before a
// profile goes (FakeHost checks each submit), from the first switch until
// they are back; an end that puts nothing back leaves them for the next
// start, which puts them back into each adapter present and says so.
class GameSwitcherRecord : public testing::Test {
 protected:
  // The same key that Submit's check looks up, made from an adapter's port path and number.
  static std::string Key(std::size_t n) {
    return RestoreRecordKey(kAdapters[n - 1].PortPath, kAdapters[n - 1].Number);
  }
  // Reads a new RestoreRecord over the file each time, so it sees what is on disk, and requires
  // that the reading found no problem.
  std::optional<GunSettings> Entry(std::size_t n) {
    std::string problem;
    auto entry = RestoreRecord(file).Find(Key(n), problem);
    EXPECT_EQ(problem, "");
    return entry;
  }
  // The process ends without a word: SIGKILL, a crash, a power cut.
  static std::array<FakeHost::Adapter, kAdapters.size()> Killed(Rig& rig) {
    // From here no submit of the dying switcher reaches the adapters.
    rig.host.dead = true;
    auto adapters = rig.host.adapters;
    for (auto& a : adapters) a = {a.Held};
    return adapters;
  }

  testing_support::TempFolder folder;
  std::filesystem::path file = folder / "settings-from-before";
  RestoreRecord record{file};
};

const std::string kBackAfterEnd1 =
    "Zel Vantor 1 is back to its settings from before: the panel or remap that changed them "
    "ended without putting them back.";
const std::string kBackAfterEnd2 =
    "Zel Vantor 2 is back to its settings from before: the panel or remap that changed them "
    "ended without putting them back.";

// Trace: hotd.exe puts both own settings on disk; arcade.exe keeps adapter 1's entry at Marked(1)
// while adapter 2 goes back and loses its entry; adapter 1 pulled out keeps its entry, and
// plugging it in puts its settings back and leaves no file.
TEST_F(GameSwitcherRecord, KeptFromTheFirstSwitchUntilTheSettingsAreBack) {
  Rig rig(&record);
  rig.Step("front hotd.exe");
  EXPECT_EQ(Entry(1), Marked(1));
  EXPECT_EQ(Entry(2), Marked(2));
  rig.Step("front arcade.exe");  // adapter 1 to another game's profile, adapter 2 back
  EXPECT_EQ(Entry(1), Marked(1)) << "the first game's profile became the settings from before";
  EXPECT_EQ(Entry(2), std::nullopt);
  rig.Step("unplug 1");
  rig.Step("front other");
  EXPECT_EQ(Entry(1), Marked(1)) << "the entry of an adapter pulled out went";
  rig.Step("plug 1");
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(rig.Holding(), kOwn);
}

TEST_F(GameSwitcherRecord, NextStartPutsBackWhatIsPresentAndKeepsTheRestForLater) {
  std::array<FakeHost::Adapter, kAdapters.size()> left;
  {
    Rig killed(&record);
    killed.Step("front hotd.exe");
    left = Killed(killed);
  }
  EXPECT_EQ(NameOf(left[0].Held), "hotd");
  // Adapter 2 is absent at the next start, so its entry waits for plug 2.
  left[1].Present = false;
  RestoreRecord nextRecord(file);
  // Constructing the rig is the start: adapter 1 is put back there, with the kBackAfterEnd1
  // notice.
  Rig next(&nextRecord, &left);
  EXPECT_THAT(next.notices, ElementsAreArray(std::vector<std::string>{kBackAfterEnd1}));
  EXPECT_EQ(Entry(1), std::nullopt);
  EXPECT_EQ(Entry(2), Marked(2)) << "the entry of an absent adapter went";
  next.Step("plug 2");
  EXPECT_THAT(next.notices, ElementsAreArray({kBackAfterEnd1, kBackAfterEnd2}));
  EXPECT_EQ(next.Holding(), kOwn);
  EXPECT_FALSE(std::filesystem::exists(file));
}

// The panel and remap run side by side: the one that starts, or lists the
// adapters again, leaves the other's game's profile and entries alone
// until that other program has ended.
TEST_F(GameSwitcherRecord, TheEntriesOfAProgramStillRunningAreLeftToItUntilItEnds) {
  ::testing_support::ChildProcess remap;
  // The owner of a live child process stands for a remap still running, so the entries written
  // below belong to that program.
  const std::optional<ProcessOwner> remapOwner = RunningProcessOwner(remap.Id());
  ASSERT_TRUE(remapOwner);
  RestoreRecord remapsRecord(file, *remapOwner);
  Rig remapsSwitching(&remapsRecord);
  remapsSwitching.Step("front hotd.exe");
  const auto adapters = remapsSwitching.host.adapters;

  RestoreRecord panelsRecord(file);
  {
    // While that owner lives, the panel's start sends nothing and says nothing, and both entries
    // stay on disk.
    Rig panel(&panelsRecord, &adapters);
    EXPECT_THAT(panel.notices, IsEmpty());
    EXPECT_EQ(panel.host.submits, 0);
  }
  EXPECT_EQ(Entry(1), Marked(1));
  EXPECT_EQ(Entry(2), Marked(2));

  remap.End();  // killed: its switching never puts back
  // With the owner gone, the same start puts both adapters back and removes the file.
  Rig panel(&panelsRecord, &adapters);
  EXPECT_THAT(panel.notices, ElementsAreArray({kBackAfterEnd1, kBackAfterEnd2}));
  EXPECT_EQ(panel.Holding(), kOwn);
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(GameSwitcherRecord, AnAdapterThatRefusesKeepsItsEntryForTheNextStart) {
  std::array<FakeHost::Adapter, kAdapters.size()> left;
  {
    Rig killed(&record);
    killed.Step("front hotd.exe");
    left = Killed(killed);
  }
  // Adapter 1 refuses at the next start: its entry stays for a later one while adapter 2 is put
  // back.
  left[0].Refuses = true;
  RestoreRecord nextRecord(file);
  Rig next(&nextRecord, &left);
  EXPECT_THAT(next.notices,
              ElementsAreArray(std::vector<std::string>{
                  "!Zel Vantor 1 did not accept its settings from before; they are tried again "
                  "at the next start.",
                  kBackAfterEnd2}));
  EXPECT_EQ(Entry(1), Marked(1));
}

TEST_F(GameSwitcherRecord, NoSwitchWhereTheSettingsFromBeforeCannotBeKept) {
  // A record that cannot be read stops every switch: both profiles wait with the reason, and the
  // file is left byte for byte.
  testing_support::WriteFile(file, "damaged\n");
  Rig rig(&record);
  rig.Step("front hotd.exe");
  const std::string reason = "the record " + file.string() + " is damaged at line 1";
  EXPECT_THAT(
      rig.notices,
      ElementsAreArray(std::vector<std::string>{
          "!The record of settings from before " + file.string() +
              " is damaged at line 1; it is left as it is, and nothing is put back from it.",
          "!Zel Vantor 1 keeps its settings: the profile 'hotd' for hotd.exe "
          "waits, as its settings from before could not be kept: " +
              reason + ".",
          "!Zel Vantor 2 keeps its settings: the profile 'arcade' for "
          "hotd.exe waits, as its settings from before could not be "
          "kept: " +
              reason + "."}));
  EXPECT_EQ(rig.Holding(), kOwn);
  EXPECT_EQ(testing_support::ReadFile(file), "damaged\n");
}

// Random sequences, each ended by SIGKILL at a random step: after every
// step an adapter holds its own settings or the record holds them, and the
// next start leaves every adapter with its own and no record.
TEST_F(GameSwitcherRecord, KilledAnywhereTheNextStartPutsEveryAdapterBack) {
  // Like the random test above but without end arcade.exe, edit 2 and submitted 2; each sequence
  // ends by a kill instead of a clean end.
  const std::vector<std::string> steps = {
      "front hotd.exe", "front arcade.exe", "front other", "end hotd.exe", "press 1",
      "press 2",        "release 1",        "release 2",   "unplug 1",     "unplug 2",
      "plug 1",         "plug 2",           "edit 1",      "submitted 1",  "refuse 1",
      "refuse 2",       "accept 1",         "accept 2",    "off",          "on"};
  std::mt19937 random(32);
  for (int sequence = 0; sequence < 100; ++sequence) {
    // Each sequence starts with no record on disk.
    std::filesystem::remove(file);
    std::string trace;
    std::array<FakeHost::Adapter, kAdapters.size()> left;
    {
      RestoreRecord killedRecord(file);
      Rig killed(&killedRecord);
      // From 0 to 29 steps, so some sequences are killed before any step.
      const int length = static_cast<int>(random() % 30);
      for (int i = 0; i < length; ++i) {
        const std::string& step = steps[random() % steps.size()];
        trace += step + "; ";
        killed.Step(step);
        // After each step, any adapter off its own settings must already have them on disk.
        for (std::size_t n = 1; n <= kAdapters.size(); ++n) {
          const GunSettings own = Marked(static_cast<std::uint8_t>(n));
          if (killed.host.adapters[n - 1].Held != own) {
            ASSERT_EQ(Entry(n), own) << "adapter " << n << ": " << trace;
          }
        }
      }
      left = Killed(killed);
    }
    RestoreRecord nextRecord(file);
    // The next start, on the adapters as left, must put every one back and remove the record.
    Rig next(&nextRecord, &left);
    ASSERT_EQ(next.Holding(), kOwn) << trace;
    ASSERT_FALSE(std::filesystem::exists(file)) << trace;
  }
}

}  // namespace
}  // namespace vantor
