// Transcripts: the remaps of one gun, the flags of its reports in order
// (some with the remaps changed before them, as the Keys Mapping page or a
// profile changes them), and the key events and WheelHeld each report must
// leave.
#include "input/button_translator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "input/button_flags.h"
#include "input/key_table.h"
#include "tests/support/recording_key_sink.h"

namespace vantor {
namespace {

using namespace ButtonFlags;

constexpr std::uint16_t kMove = 0;  // a report with movement only

// Keystrokes of the key table, as the sink sees them.
const KeyEvent kSpaceDown = Down(0x20, 0x39), kSpaceUp = Up(0x20, 0x39);
const KeyEvent kRctrlDown = Down(0x11, 0x1D, true), kRctrlUp = Up(0x11, 0x1D, true);
const KeyEvent kADown = Down(0x41, 0x1E), kAUp = Up(0x41, 0x1E);
const KeyEvent kBDown = Down(0x42, 0x30), kBUp = Up(0x42, 0x30);
const KeyEvent kUpArrowDown = Down(0x26, 0x48, true), kUpArrowUp = Up(0x26, 0x48, true);

// A remap as the transcripts write it: the key's name as the key table spells
// it, or, for a code that no entry has, the code itself (WithoutEntry).
struct RemapKey {
  RemapKey(const char* name) : Name(name) {}
  std::string_view Name;
  std::uint8_t Code = 0;  // when Name is empty
};

RemapKey WithoutEntry(std::uint8_t code) {
  RemapKey key("");
  key.Code = code;
  return key;
}

// The code stored for it. A misspelt name would quietly be "nil", and a
// code given as one without an entry could have one: either fails the test.
std::uint8_t CodeOf(const RemapKey& key) {
  if (key.Name.empty()) {
    EXPECT_EQ(KeyNameFromCode(key.Code), "nil") << "code " << int{key.Code} << " has an entry";
    return key.Code;
  }
  const std::uint8_t code = KeyCodeFromName(key.Name);
  EXPECT_TRUE(code != 0 || key.Name == "nil") << "no key is named \"" << key.Name << '"';
  return code;
}

using RemapKeys = std::array<RemapKey, 6>;  // ButtonRemap1..6

struct Step {
  std::uint16_t Flags;
  std::vector<KeyEvent> Keys;
  std::uint8_t WheelHeldAfter;
  std::optional<RemapKeys> RemapsBefore = std::nullopt;  // stored before this report
};

struct Transcript {
  std::string Name;
  RemapKeys Remaps;
  std::uint8_t WheelHeldBefore;
  std::vector<Step> Steps;
};

void PrintTo(const Transcript& t, std::ostream* os) { *os << t.Name; }

void SetRemaps(GunDevice& adapter, const RemapKeys& remaps) {
  for (std::size_t i = 0; i < remaps.size(); ++i)
    adapter.Settings.*kButtonRemapFields[i] = CodeOf(remaps[i]);
}

class TranslatorTranscript : public testing::TestWithParam<Transcript> {};

TEST_P(TranslatorTranscript, SendsTheKeysInOrder) {
  const Transcript& t = GetParam();
  GunDevice adapter;
  SetRemaps(adapter, t.Remaps);
  adapter.WheelHeld = t.WheelHeldBefore;
  RecordingKeySink keys;
  ButtonTranslator translator(keys);
  for (std::size_t i = 0; i < t.Steps.size(); ++i) {
    if (t.Steps[i].RemapsBefore) SetRemaps(adapter, *t.Steps[i].RemapsBefore);
    keys.Events.clear();
    translator.TranslateButtons(t.Steps[i].Flags, adapter);
    EXPECT_THAT(keys.Events, testing::ElementsAreArray(t.Steps[i].Keys)) << "report " << i;
    EXPECT_EQ(adapter.WheelHeld, t.Steps[i].WheelHeldAfter) << "report " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, TranslatorTranscript,
    testing::Values(
        Transcript{"NilSendsNothing",
                   {"nil", "nil", "nil", "nil", "nil", "nil"},
                   0,
                   {{Button1Down, {}, 0}, {Button1Up, {}, 0}}},
        Transcript{"SpaceDownThenUp",
                   {"Space", "nil", "nil", "nil", "nil", "nil"},
                   0,
                   {{Button1Down, {kSpaceDown}, 0}, {kMove, {}, 0}, {Button1Up, {kSpaceUp}, 0}}},
        Transcript{"RightCtrlIsExtended",
                   {"nil", "nil", "Right ctrl", "nil", "nil", "nil"},
                   0,
                   {{Button3Down, {kRctrlDown}, 0}, {Button3Up, {kRctrlUp}, 0}}},
        Transcript{"ReleaseOfButton1BeforePressOfButton2",
                   {"a", "b", "nil", "nil", "nil", "nil"},
                   0,
                   {{Button1Down, {kADown}, 0}, {Button2Down | Button1Up, {kAUp, kBDown}, 0}}},
        Transcript{"PressBeforeReleaseInOneReport",
                   {"Space", "nil", "nil", "nil", "nil", "nil"},
                   0,
                   {{Button1Down | Button1Up, {kSpaceDown, kSpaceUp}, 0}}},
        Transcript{"SharedKeyReleasedByFirstUp",
                   {"a", "a", "nil", "nil", "nil", "nil"},
                   0,
                   {{Button1Down, {kADown}, 0},
                    {Button2Down, {kADown}, 0},
                    {Button1Up, {kAUp}, 0},
                    {Button2Up, {kAUp}, 0}}},
        Transcript{"AscendingButtonOrder",
                   {"Up arrow", "Space", "Right ctrl", "a", "b", "nil"},
                   0,
                   {{Button5Down | Button4Down | Button3Down | Button2Down | Button1Down,
                     {kUpArrowDown, kSpaceDown, kRctrlDown, kADown, kBDown},
                     0}}},
        Transcript{"CodesOutOfRangeOrWithoutEntrySendNothing",
                   {WithoutEntry(62), WithoutEntry(100), WithoutEntry(79), WithoutEntry(255),
                    WithoutEntry(66), "nil"},
                   0,
                   {{Button1Down | Button2Down | Button3Down | Button4Down | Button5Down, {}, 0},
                    {Button1Up | Button2Up | Button3Up | Button4Up | Button5Up, {}, 0}}},
        Transcript{"OtherBitsIgnored",
                   {"Space", "nil", "nil", "nil", "nil", "nil"},
                   0,
                   {{0xF800, {}, 0}}}),
    [](const auto& test) { return test.param.Name; });

INSTANTIATE_TEST_SUITE_P(
    Wheel, TranslatorTranscript,
    testing::Values(
        Transcript{"HeldUntilReportWithoutWheel",
                   {"nil", "nil", "nil", "nil", "nil", "Up arrow"},
                   0,
                   {{Wheel, {kUpArrowDown}, 1}, {Wheel, {}, 1}, {kMove, {kUpArrowUp}, 0}}},
        Transcript{"ButtonReportReleasesAfterItsButtons",
                   {"Space", "nil", "nil", "nil", "nil", "Up arrow"},
                   0,
                   {{Wheel, {kUpArrowDown}, 1}, {Button1Down, {kSpaceDown, kUpArrowUp}, 0}}},
        Transcript{"WheelWithButtonPress",
                   {"Space", "nil", "nil", "nil", "nil", "Up arrow"},
                   0,
                   {{Wheel | Button1Down, {kSpaceDown, kUpArrowDown}, 1}}},
        Transcript{"NilFollowsTheWheelSilently",
                   {"nil", "nil", "nil", "nil", "nil", "nil"},
                   0,
                   {{Wheel, {}, 1}, {Wheel, {}, 1}, {kMove, {}, 0}}},
        Transcript{"InRangeWithoutEntryFollowsSilently",
                   {"nil", "nil", "nil", "nil", "nil", WithoutEntry(62)},
                   0,
                   {{Wheel, {}, 1}, {kMove, {}, 0}}},
        Transcript{"AboveRangeLeavesWheelHeldAlone",
                   {"nil", "nil", "nil", "nil", "nil", WithoutEntry(100)},
                   0,
                   {{Wheel, {}, 0}, {kMove, {}, 0}}},
        Transcript{"AboveRangeKeepsAHeldWheel",
                   {"nil", "nil", "nil", "nil", "nil", WithoutEntry(100)},
                   1,
                   {{kMove, {}, 1}, {Wheel, {}, 1}}}),
    [](const auto& test) { return test.param.Name; });

// A press reads the remap as it is then; its release sends the key that
// went down, whatever was stored in between. Each of these left a key down
// (or sent a stray release) when releases read the remap afresh.
INSTANTIATE_TEST_SUITE_P(
    RemapChangedWhileHeld, TranslatorTranscript,
    testing::Values(
        Transcript{"ReleaseSendsThePressedKey",
                   {"Space", "nil", "nil", "nil", "nil", "nil"},
                   0,
                   {{Button1Down, {kSpaceDown}, 0},
                    {Button1Up, {kSpaceUp}, 0, RemapKeys{"a", "nil", "nil", "nil", "nil", "nil"}},
                    {Button1Down, {kADown}, 0},
                    {Button1Up, {kAUp}, 0}}},
        Transcript{
            "ChangedToNilStillReleases",
            {"nil", "nil", "Right ctrl", "nil", "nil", "nil"},
            0,
            {{Button3Down, {kRctrlDown}, 0},
             {Button3Up, {kRctrlUp}, 0, RemapKeys{"nil", "nil", "nil", "nil", "nil", "nil"}}}},
        Transcript{"ChangedOutOfRangeStillReleases",
                   {"nil", "nil", "nil", "nil", "b", "nil"},
                   0,
                   {{Button5Down, {kBDown}, 0},
                    {Button5Up,
                     {kBUp},
                     0,
                     RemapKeys{"nil", "nil", "nil", "nil", WithoutEntry(100), "nil"}}}},
        Transcript{"PressedOnNilReleasesNothing",
                   {"nil", "nil", "nil", "nil", "nil", "nil"},
                   0,
                   {{Button1Down, {}, 0},
                    {Button1Up, {}, 0, RemapKeys{"Space", "nil", "nil", "nil", "nil", "nil"}}}},
        Transcript{"PressInOneReportWithReleaseOfTheOldKey",
                   {"Space", "nil", "nil", "nil", "nil", "nil"},
                   0,
                   {{Button1Down, {kSpaceDown}, 0},
                    {Button1Up | Button2Down,
                     {kSpaceUp, kBDown},
                     0,
                     RemapKeys{"a", "b", "nil", "nil", "nil", "nil"}},
                    {Button2Up, {kBUp}, 0, RemapKeys{"nil", "nil", "nil", "nil", "nil", "nil"}}}},
        Transcript{"SharedKeyStillReleasedByFirstUp",
                   {"a", "a", "nil", "nil", "nil", "nil"},
                   0,
                   {{Button1Down, {kADown}, 0},
                    {Button2Down, {kADown}, 0},
                    {Button1Up, {kAUp}, 0, RemapKeys{"Space", "b", "nil", "nil", "nil", "nil"}},
                    {Button2Up, {kAUp}, 0}}},
        // A release lost on the way: the old key goes up before the new one
        // goes down, so that nothing is left to hold the old one.
        Transcript{"DownAgainWithoutUpReleasesTheOldKeyFirst",
                   {"Space", "nil", "nil", "nil", "nil", "nil"},
                   0,
                   {{Button1Down, {kSpaceDown}, 0},
                    {Button1Down,
                     {kSpaceUp, kADown},
                     0,
                     RemapKeys{"a", "nil", "nil", "nil", "nil", "nil"}},
                    {Button1Up, {kAUp}, 0}}},
        Transcript{"WheelReleasesThePressedKey",
                   {"nil", "nil", "nil", "nil", "nil", "Up arrow"},
                   0,
                   {{Wheel, {kUpArrowDown}, 1},
                    {Wheel, {}, 1, RemapKeys{"nil", "nil", "nil", "nil", "nil", "a"}},
                    {kMove, {kUpArrowUp}, 0},
                    {Wheel, {kADown}, 1}}},
        Transcript{"WheelChangedToNilStillReleases",
                   {"nil", "nil", "nil", "nil", "nil", "Up arrow"},
                   0,
                   {{Wheel, {kUpArrowDown}, 1},
                    {kMove, {kUpArrowUp}, 0, RemapKeys{"nil", "nil", "nil", "nil", "nil", "nil"}}}},
        // Above 78 WheelHeld keeps its value, but the key it pressed goes.
        Transcript{"WheelChangedAboveRangeStillReleases",
                   {"nil", "nil", "nil", "nil", "nil", "Up arrow"},
                   0,
                   {{Wheel, {kUpArrowDown}, 1},
                    {kMove,
                     {kUpArrowUp},
                     1,
                     RemapKeys{"nil", "nil", "nil", "nil", "nil", WithoutEntry(100)}},
                    {kMove, {}, 0, RemapKeys{"nil", "nil", "nil", "nil", "nil", "Up arrow"}}}},
        Transcript{"WheelStartedOnNilSendsNoStrayRelease",
                   {"nil", "nil", "nil", "nil", "nil", "nil"},
                   0,
                   {{Wheel, {}, 1},
                    {Wheel, {}, 1, RemapKeys{"nil", "nil", "nil", "nil", "nil", "Up arrow"}},
                    {kMove, {}, 0}}}),
    [](const auto& test) { return test.param.Name; });

// The remaps are read on every press: what was stored in between applies.
TEST(TranslatorTest, ReadsTheRemapsAfresh) {
  GunDevice adapter;
  RecordingKeySink keys;
  ButtonTranslator translator(keys);
  adapter.Settings.ButtonRemap2 = CodeOf("Space");
  translator.TranslateButtons(Button2Down | Button2Up, adapter);
  adapter.Settings.ButtonRemap2 = CodeOf("a");
  translator.TranslateButtons(Button2Down, adapter);
  EXPECT_THAT(keys.Events, testing::ElementsAre(kSpaceDown, kSpaceUp, kADown));
}

// Two adapters: one whose buttons 1 and 3 and wheel hold keys, one whose
// button 2 does.
class HeldKeysTest : public testing::Test {
 protected:
  void SetUp() override {
    SetRemaps(first, {"Space", "nil", "Right ctrl", "nil", "nil", "Up arrow"});
    SetRemaps(second, {"nil", "a", "nil", "nil", "nil", "nil"});
    translator.TranslateButtons(Button3Down | Button1Down | Wheel, first);
    translator.TranslateButtons(Button2Down, second);
    keys.Events.clear();
  }

  GunDevice first, second;
  RecordingKeySink keys;
  ButtonTranslator translator{keys};
};

TEST_F(HeldKeysTest, OneAdaptersEndReleasesItsButtonsThenItsWheel) {
  SetRemaps(first, {"nil", "nil", "nil", "nil", "nil", "nil"});  // what it says now does not matter
  translator.ReleaseHeldKeys(first);
  EXPECT_THAT(keys.Events, testing::ElementsAre(kSpaceUp, kRctrlUp, kUpArrowUp));
  EXPECT_EQ(first.WheelHeld, 0);
  EXPECT_EQ(keys.Held, (std::set<std::tuple<std::uint16_t, bool>>{{0x1E, false}}));

  keys.Events.clear();
  translator.ReleaseHeldKeys(first);
  translator.TranslateButtons(Button1Up | Button3Up, first);
  EXPECT_THAT(keys.Events, testing::IsEmpty()) << "released once only";
}

// What a profile switch waits for: any key of that adapter still down.
TEST_F(HeldKeysTest, SaysWhichAdapterHoldsKeysUntilTheyGoUp) {
  GunDevice idle;
  EXPECT_TRUE(translator.HoldsKeys(first));
  EXPECT_TRUE(translator.HoldsKeys(second));
  EXPECT_FALSE(translator.HoldsKeys(idle));
  translator.TranslateButtons(Button1Up | Button3Up | Wheel, first);
  EXPECT_TRUE(translator.HoldsKeys(first)) << "the wheel still holds its key";
  translator.TranslateButtons(0, first);
  EXPECT_FALSE(translator.HoldsKeys(first));
  translator.ReleaseHeldKeys(second);
  EXPECT_FALSE(translator.HoldsKeys(second));
}

TEST_F(HeldKeysTest, ReleasingAllNeedsNoEntry) {
  // Entries that go away first, as when the device table is freed: what
  // they held is no more (an entry cannot be copied, so it is cleared).
  for (GunDevice* gone : {&first, &second}) {
    gone->Settings = {};
    gone->WheelHeld = 0;
  }
  translator.ReleaseAllHeldKeys();
  EXPECT_THAT(keys.Events, testing::ElementsAre(kSpaceUp, kRctrlUp, kUpArrowUp, kAUp));
  EXPECT_TRUE(keys.Held.empty());
}

TEST_F(HeldKeysTest, TheTranslatorLetsGoAsItGoes) {
  {
    ButtonTranslator other(keys);
    other.TranslateButtons(Button2Down, second);
  }
  EXPECT_THAT(keys.Events, testing::ElementsAre(kADown, kAUp));
}

// Each device-table entry has its record; a press that could not be
// remembered is not made at all.
TEST(TranslatorTest, PressesOnlyWhatItCanRemember) {
  std::array<GunDevice, kMaxEntries + 1> adapters;
  RecordingKeySink keys;
  ButtonTranslator translator(keys);
  for (std::size_t i = 0; i < adapters.size(); ++i) {
    adapters[i].Settings.ButtonRemap1 = static_cast<std::uint8_t>(CodeOf("a") + i);  // a, b, c, ...
    translator.TranslateButtons(Button1Down, adapters[i]);
  }
  EXPECT_EQ(keys.Held.size(), kMaxEntries);
  translator.TranslateButtons(Button1Up, adapters[0]);
  translator.TranslateButtons(Button1Down, adapters[kMaxEntries]);
  EXPECT_EQ(keys.Held.size(), kMaxEntries) << "a record came free";
  translator.ReleaseAllHeldKeys();
  EXPECT_TRUE(keys.Held.empty());
}

}  // namespace
}  // namespace vantor
