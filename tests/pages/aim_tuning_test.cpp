/*
 * Plays transcripts of key picks, arrow changes, clock steps and timer ticks through AimTuning. It
 * checks every settings write, the final state, and that Before() still returns the starting
 * settings. The clock is a lambda over a local time point, so time moves only on a Wait step. A
 * change is written at once when the last write is 250 ms or more behind; otherwise it waits, and
 * OnTimer writes the newest value once the 250 ms are over. Keep writes any waiting change and
 * Restore writes the starting settings. After a removed adapter nothing more is written; after a
 * failed write the starting settings go out once and then nothing.
 */
#include "pages/aim_tuning.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "device/settings_fields.h"
#include "tests/support/case_name.h"

namespace vantor {
namespace {

using namespace std::chrono_literals;

// Records every write; the next ones fail once told so.
class RecordingWriter final : public AimSettingsWriter {
 public:
  // Each call is recorded, failed ones too, so a failed attempt still counts among a case's
  // expected writes.
  bool WriteSettings(const GunSettings& settings) override {
    Writes.push_back(settings);
    return !Failing;
  }
  std::vector<GunSettings> Writes;
  bool Failing = false;
};

// The settings an adapter holds as the check starts: not the defaults, and
// with fields the check does not tune set, so that a write that lost them
// shows.
GunSettings Before() {
  // Starts from every field's default, then sets the values the cases lean on. LeftEdge sits at
  // its floor of 0, XCenter sits above the 10000 the page allows, and Sensitivity and ButtonRemap2
  // are never tuned, so each write must carry them through unchanged.
  GunSettings settings;
  for (const SettingsField& field : kSettingsFields) field.Set(settings, field.Default);
  SettingsFieldNamed("UpEdge").Set(settings, 40);
  SettingsFieldNamed("DownEdge").Set(settings, 9999);
  SettingsFieldNamed("LeftEdge").Set(settings, 0);
  SettingsFieldNamed("XCenter").Set(settings, 20000);  // beyond the page's limit
  SettingsFieldNamed("Sensitivity").Set(settings, 7);
  SettingsFieldNamed("ButtonRemap2").Set(settings, 12);
  return settings;
}

// One step of a transcript: a key, an arrow, time passing, the timer.
enum class Do { Pick, Change, Wait, Timer, Enter, Escape, Unplug, FailWrites };
struct Step {
  Do what;
  // Pick takes a character, Change a signed step and Wait milliseconds; the other steps ignore it.
  int arg = 0;  // the key, the delta, or milliseconds
};

// A write: the check's settings from before with these fields changed.
using Write = std::map<std::string_view, unsigned>;

struct TranscriptCase {
  const char* name;
  std::vector<Step> steps;
  std::vector<Write> writes;
  AimCheckState state;
  friend void PrintTo(const TranscriptCase& c, std::ostream* os) { *os << c.name; }
};

class AimTuningTranscript : public testing::TestWithParam<TranscriptCase> {};

TEST_P(AimTuningTranscript, ChangesBecomeRateLimitedWrites) {
  const TranscriptCase& c = GetParam();
  RecordingWriter writer;
  // Captured by reference, so each Wait step moves the time AimTuning reads, starting from the
  // clock's epoch.
  std::chrono::steady_clock::time_point now{};
  AimTuning tuning(Before(), writer, [&] { return now; });
  for (const Step& step : c.steps) {
    switch (step.what) {
      case Do::Pick:
        // PickKey returns false for a key that names no value, so every transcript picks only keys
        // that work.
        ASSERT_TRUE(tuning.PickKey(static_cast<char>(step.arg)));
        break;
      case Do::Change:
        tuning.Change(step.arg);
        break;
      case Do::Wait:
        now += std::chrono::milliseconds(step.arg);
        break;
      case Do::Timer:
        tuning.OnTimer();
        break;
      case Do::Enter:
        tuning.Keep();
        break;
      case Do::Escape:
        tuning.Restore();
        break;
      case Do::Unplug:
        tuning.AdapterGone();
        break;
      case Do::FailWrites:
        writer.Failing = true;
        break;
    }
  }
  ASSERT_EQ(writer.Writes.size(), c.writes.size());
  for (std::size_t i = 0; i < c.writes.size(); ++i) {
    GunSettings expected = Before();
    // Each expected write is Before() with the named fields set, so an empty map expects exactly
    // the starting settings, as a restore sends.
    for (const auto& [name, value] : c.writes[i])
      for (const SettingsField& field : kSettingsFields)
        if (field.Name == name) field.Set(expected, value);
    EXPECT_EQ(writer.Writes[i], expected) << "write " << i;
  }
  EXPECT_EQ(tuning.State(), c.state);
  // Nothing written during the run may alter the settings kept from the start.
  EXPECT_EQ(tuning.Before(), Before());
}

// T picks UpEdge, B DownEdge, R RightEdge, L LeftEdge, X XCenter, Y YCenter and C UseCentering, in
// either case. UseCentering goes to 1 on any positive step and to 0 on any negative one, and a
// step that leaves it unchanged writes nothing. In the failed-write case the write of 42 fails,
// the starting settings go out once, and Enter and Escape then write nothing. When the restore
// itself fails, the starting settings are still sent once more.
INSTANTIATE_TEST_SUITE_P(
    Transcripts, AimTuningTranscript,
    testing::Values(
        TranscriptCase{"FirstChangeWrittenAtOnce",
                       {{Do::Pick, 'T'}, {Do::Change, 1}},
                       {{{"UpEdge", 41}}},
                       AimCheckState::Open},
        TranscriptCase{"LowerCaseKeyPicksToo",
                       {{Do::Pick, 'b'}, {Do::Change, -10}},
                       {{{"DownEdge", 9989}}},
                       AimCheckState::Open},
        // Three arrows within 100 ms: one write at once, the last value when
        // the interval is over, none in between.
        TranscriptCase{"QuickChangesCoalesceLastValueWins",
                       {{Do::Pick, 'T'},
                        {Do::Change, 1},
                        {Do::Wait, 50},
                        {Do::Change, 1},
                        {Do::Wait, 50},
                        {Do::Change, 1},
                        {Do::Timer},
                        {Do::Wait, 149},
                        {Do::Timer},
                        {Do::Wait, 1},
                        {Do::Timer},
                        {Do::Timer}},
                       {{{"UpEdge", 41}}, {{"UpEdge", 43}}},
                       AimCheckState::Open},
        TranscriptCase{"ChangeAfterTheIntervalWrittenAtOnce",
                       {{Do::Pick, 'R'}, {Do::Change, 1}, {Do::Wait, 250}, {Do::Change, 1}},
                       {{{"RightEdge", 712}}, {{"RightEdge", 713}}},
                       AimCheckState::Open},
        TranscriptCase{"AtItsLimitNothingWritten",
                       {{Do::Pick, 'L'}, {Do::Change, -1}, {Do::Change, -10}},
                       {},
                       AimCheckState::Open},
        TranscriptCase{"BeyondTheLimitComesBackWithin",
                       {{Do::Pick, 'X'}, {Do::Change, 1}},
                       {{{"XCenter", 10000}}},
                       AimCheckState::Open},
        TranscriptCase{"UseCenteringIsOnOrOff",
                       {{Do::Pick, 'C'},
                        {Do::Change, 1},
                        {Do::Wait, 300},
                        {Do::Change, 1},
                        {Do::Change, 10},
                        {Do::Wait, 300},
                        {Do::Change, -1}},
                       {{{"UseCentering", 1}}, {{"UseCentering", 0}}},
                       AimCheckState::Open},
        TranscriptCase{"EnterWritesTheWaitingChangeAtOnce",
                       {{Do::Pick, 'Y'}, {Do::Change, 1}, {Do::Change, 1}, {Do::Enter}},
                       {{{"YCenter", 1}}, {{"YCenter", 2}}},
                       AimCheckState::Kept},
        TranscriptCase{"EnterWithoutChangesWritesNothing", {{Do::Enter}}, {}, AimCheckState::Kept},
        TranscriptCase{"EscapeWritesTheValuesFromBefore",
                       {{Do::Pick, 'T'},
                        {Do::Change, 5},
                        {Do::Wait, 300},
                        {Do::Pick, 'C'},
                        {Do::Change, 1},
                        {Do::Change, -1},
                        {Do::Escape},
                        {Do::Wait, 300},
                        {Do::Timer}},
                       {{{"UpEdge", 45}}, {{"UpEdge", 45}, {"UseCentering", 1}}, {}},
                       AimCheckState::Restored},
        TranscriptCase{"EscapeWithoutChangesWritesNothing",
                       {{Do::Pick, 'T'}, {Do::Escape}},
                       {},
                       AimCheckState::Restored},
        TranscriptCase{"UnplugDropsTheWaitingChangeAndWritesNoMore",
                       {{Do::Pick, 'T'},
                        {Do::Change, 1},
                        {Do::Change, 1},
                        {Do::Unplug},
                        {Do::Wait, 300},
                        {Do::Timer},
                        {Do::Change, 1},
                        {Do::Escape},
                        {Do::Enter}},
                       {{{"UpEdge", 41}}},
                       AimCheckState::Unplugged},
        TranscriptCase{"FailedWriteSendsTheValuesFromBeforeOnceAndCloses",
                       {{Do::Pick, 'T'},
                        {Do::Change, 1},
                        {Do::FailWrites},
                        {Do::Wait, 300},
                        {Do::Change, 1},
                        {Do::Change, 1},
                        {Do::Enter},
                        {Do::Escape}},
                       {{{"UpEdge", 41}}, {{"UpEdge", 42}}, {}},
                       AimCheckState::WriteFailed},
        TranscriptCase{"FailedRestoreSaysSo",
                       {{Do::Pick, 'T'}, {Do::Change, 1}, {Do::FailWrites}, {Do::Escape}},
                       {{{"UpEdge", 41}}, {}, {}},
                       AimCheckState::WriteFailed}),
    CaseName());

// What a kept check puts on the page: the values it changed, a change
// taken back too, and not those only picked or pushed against their limit.
TEST(AimTuning, NamesTheValuesItChanged) {
  RecordingWriter writer;
  AimTuning tuning(Before(), writer, [] { return std::chrono::steady_clock::time_point{}; });
  EXPECT_TRUE(tuning.ChangedOptions().empty());
  // Each comma runs the calls left to right: one pick and its changes per line.
  tuning.PickKey('T'), tuning.Change(1), tuning.Change(-1);
  tuning.PickKey('L'), tuning.Change(-1);  // at its limit already
  tuning.PickKey('B');
  tuning.PickKey('X'), tuning.Change(1);  // beyond its limit: comes back within
  tuning.PickKey('C'), tuning.Change(1);
  tuning.Keep();
  // Expected: UpEdge, though its change was taken back, then XCenter, pulled into range, then
  // UseCentering. Not LeftEdge, already at its limit, and not DownEdge, only picked.
  EXPECT_EQ(tuning.ChangedOptions(),
            (std::vector<std::size_t>{DriverOptionOf("UpEdge"), DriverOptionOf("XCenter"),
                                      DriverOptionOf("UseCentering")}));
}

TEST(AimTuning, AKeyThatPicksNothingKeepsThePick) {
  RecordingWriter writer;
  AimTuning tuning(Before(), writer, [] { return std::chrono::steady_clock::time_point{}; });
  ASSERT_TRUE(tuning.PickKey('y'));
  // 'q' names no value, so PickKey returns false and the earlier pick of YCenter by 'y' stays.
  EXPECT_FALSE(tuning.PickKey('q'));
  EXPECT_EQ(kAimTunedValues[tuning.Picked()].Option, DriverOptionOf("YCenter"));
}

TEST(AimTuning, WaitingWriteIsDueAfterTheInterval) {
  RecordingWriter writer;
  std::chrono::steady_clock::time_point now{};
  AimTuning tuning(Before(), writer, [&] { return now; });
  EXPECT_FALSE(tuning.WriteDueIn());
  tuning.Change(1);
  // With no write behind it, the first change goes out at once, so nothing waits and WriteDueIn
  // stays empty.
  EXPECT_FALSE(tuning.WriteDueIn());
  now += 100ms;
  tuning.Change(1);
  // The second change, 100 ms after the first write, waits the remaining 150 of the 250 ms; the
  // timer sends it once the clock reaches that point.
  EXPECT_EQ(tuning.WriteDueIn(), 150ms);
  EXPECT_EQ(tuning.Written(), 1u);
  now += 150ms;
  tuning.OnTimer();
  EXPECT_EQ(tuning.Written(), 2u);
  EXPECT_EQ(tuning.Value(tuning.Picked()), 42);
}

}  // namespace
}  // namespace vantor
