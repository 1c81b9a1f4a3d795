// The record of settings from before on disk: entries kept and taken out
// by adapter, the earliest settings kept, the file gone when empty, a
// damaged file said and never written over, a running program's entries
// left to it, and no entry lost when two programs change the file at once.
#include "profiles/restore_record.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "device/settings_report.h"
#include "tests/support/case_name.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"

namespace vantor {
namespace {

using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

// Default settings except UpEdge, so entries differ and each can be told apart by that one number.
GunSettings Marked(std::uint16_t upEdge) {
  GunSettings settings;
  settings.UpEdge = upEdge;
  return settings;
}

// Writes the encoded settings report as text, two lowercase hex digits per byte, as the record
// holds it; byte has room for the two digits and the terminator snprintf adds.
std::string Hex(const GunSettings& settings) {
  std::string text;
  char byte[3];
  for (std::uint8_t b : EncodeSettingsReport(settings)) {
    std::snprintf(byte, sizeof byte, "%02x", b);
    text += byte;
  }
  return text;
}

// Each test gets its own temporary folder, so the record file starts absent and no test sees
// another's entries.
class RestoreRecordTest : public testing::Test {
 protected:
  TempFolder folder;
  // In a folder not made yet: the first entry makes it.
  std::filesystem::path file = folder / "state" / "vantorpanel" / std::string(kRestoreRecordName);
  RestoreRecord record{file};
  // Filled by Find, Forget and Read when something is wrong; on a good file the tests expect it to
  // stay empty.
  std::string problem;
};

TEST_F(RestoreRecordTest, KeepsTwoAdaptersEachWithItsEarliestSettingsAndGoesWhenEmpty) {
  std::string reason;
  // Keep answers Added for a new adapter, AlreadyThere when the adapter already has an entry, and
  // Failed with reason filled; the reason is printed only if the check fails.
  EXPECT_EQ(record.Keep("usb-1", Marked(31), reason), RestoreRecord::Kept::Added) << reason;
  EXPECT_EQ(record.Keep("#2", Marked(32), reason), RestoreRecord::Kept::Added) << reason;
  // A second switch finds the first settings there and leaves them.
  EXPECT_EQ(record.Keep("usb-1", Marked(40), reason), RestoreRecord::Kept::AlreadyThere);

  // Another process (the next start) reads what this one kept.
  const RestoreRecord nextStart(file);
  // A second RestoreRecord on the same path sees the entries, so Keep has written them to the file
  // by the time it returns.
  EXPECT_EQ(nextStart.Find("usb-1", problem), Marked(31));
  EXPECT_EQ(nextStart.Find("#2", problem), Marked(32));
  // An adapter with no entry gives nullopt and is not a problem.
  EXPECT_EQ(nextStart.Find("usb-3", problem), std::nullopt);
  EXPECT_EQ(problem, "");
  // Ours holds the adapters this object added and has not taken out; the second Keep for usb-1
  // adds nothing to it.
  EXPECT_EQ(record.Ours(), (std::set<std::string>{"#2", "usb-1"}));

  EXPECT_TRUE(record.Forget("usb-1", problem)) << problem;
  EXPECT_EQ(nextStart.Find("usb-1", problem), std::nullopt);
  EXPECT_EQ(nextStart.Find("#2", problem), Marked(32));
  EXPECT_TRUE(record.Forget("#2", problem)) << problem;
  // Taking out the last entry removes the file itself.
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_TRUE(record.Ours().empty());
  // Nothing to take out is no fault.
  EXPECT_TRUE(record.Forget("#2", problem)) << problem;
}

// The owner field of an entry line: the process id, a colon, its start, then the space that
// separates it from the settings hex.
std::string OwnerWord(const ProcessOwner& owner) {
  return std::to_string(owner.Id) + ":" + owner.Started + " ";
}

TEST_F(RestoreRecordTest, TheFileIsReadableTextWithTheOwnerTheSettingsAndTheAdapter) {
  std::string reason;
  record.Keep("sim-port-1", Marked(31), reason);
  const std::string text = ReadFile(file);
  EXPECT_EQ(text.substr(0, 1), "#") << "no comment says what the file is";
  // The leading line break puts the entry after the comment line, and the owner is this process,
  // as Keep writes it.
  EXPECT_NE(text.find("\n" + OwnerWord(ThisProcessOwner()) + Hex(Marked(31)) + " sim-port-1\n"),
            std::string::npos)
      << text;
}

// The ways an entry line can name its owner: this test process, another process that is running,
// one that has ended, or no owner field at all.
enum class Holder { ThisProcess, RunningProgram, EndedProgram, OlderFormNoOwner };
struct OwnerCase {
  std::string name;
  Holder holder;
  bool putBack;  // and taken out
  friend void PrintTo(const OwnerCase& c, std::ostream* os) { *os << c.name; }
};

// The fixture, with its record and file, run once for each OwnerCase.
class RecordOwners : public RestoreRecordTest, public testing::WithParamInterface<OwnerCase> {};

TEST_P(RecordOwners, ARunningProgramsEntryIsLeftToIt) {
  ::testing_support::ChildProcess other;
  // Id 0 means the child never started, and every case needs a real process.
  ASSERT_NE(other.Id(), 0u);
  // Taken while the child still runs, so every case, including the ended one, has the other
  // program's owner to write.
  const std::optional<ProcessOwner> otherOwner = RunningProcessOwner(other.Id());
  ASSERT_TRUE(otherOwner);
  std::string owner;
  switch (GetParam().holder) {
    case Holder::ThisProcess:
      owner = OwnerWord(ThisProcessOwner());
      break;
    case Holder::RunningProgram:
      owner = OwnerWord(*otherOwner);
      break;
    // The owner is read before End, so the line names a process that is gone by the time the
    // record reads it.
    case Holder::EndedProgram:
      owner = OwnerWord(*otherOwner);
      other.End();
      break;
    // owner stays empty, so the line starts with the hex, as in the older form.
    case Holder::OlderFormNoOwner:
      break;
  }
  // The record's folder does not exist yet, and the file is written here by hand rather than
  // through Keep.
  std::filesystem::create_directories(file.parent_path());
  // The adapter name holds a space: the adapter is the rest of the line after the hex and its
  // space.
  const std::string kept = owner + Hex(Marked(31)) + " usb 1\n";
  // A second entry, always owned by the other program, must survive every change made to usb 1.
  WriteFile(file, kept + OwnerWord(*otherOwner) + Hex(Marked(32)) + " usb-2\n");

  // Find gives the settings no matter who owns the entry.
  EXPECT_EQ(record.Find("usb 1", problem), Marked(31));
  // FindToPutBack gives them only when the owner is this process, has ended, or is not named; a
  // running program's entry is left to it.
  EXPECT_EQ(record.FindToPutBack("usb 1", problem),
            GetParam().putBack ? std::optional(Marked(31)) : std::nullopt);
  EXPECT_EQ(problem, "");
  // Forget returns true in every case, yet it leaves a running program's entry in the file.
  EXPECT_TRUE(record.Forget("usb 1", problem)) << problem;
  EXPECT_EQ(RestoreRecord(file).Find("usb 1", problem),
            GetParam().putBack ? std::nullopt : std::optional(Marked(31)));
  EXPECT_EQ(RestoreRecord(file).Find("usb-2", problem), Marked(32)) << "another entry went";
  // The older form has no owner to compare, so the remaining checks are skipped for it.
  if (GetParam().holder == Holder::OlderFormNoOwner) return;
  // What the running program holds, or held, stays its own until it goes.
  EXPECT_EQ(record.Keep("usb 1", Marked(40), problem),
            GetParam().putBack ? RestoreRecord::Kept::Added : RestoreRecord::Kept::AlreadyThere);
  // The hand-written line is still in the file only in the RunningProgram case.
  EXPECT_EQ(ReadFile(file).find(kept) != std::string::npos, !GetParam().putBack);
}

// putBack is true for every case except RunningProgram; CaseName gives each run the name of its
// case.
INSTANTIATE_TEST_SUITE_P(Holders, RecordOwners,
                         testing::Values(OwnerCase{"ThisProcess", Holder::ThisProcess, true},
                                         OwnerCase{"RunningProgram", Holder::RunningProgram, false},
                                         OwnerCase{"EndedProgram", Holder::EndedProgram, true},
                                         OwnerCase{"OlderFormNoOwner", Holder::OlderFormNoOwner,
                                                   true}),
                         CaseName{});

// Each writer keeps and takes out entries of its own adapters while the
// other does the same: without the lock one's change is written over by
// the other's.
TEST_F(RestoreRecordTest, TwoWritersAtOnceLoseNoEntry) {
  // Each writer runs 40 rounds: a Keep in every round, and a Forget in odd rounds.
  constexpr int kEach = 40;
  // Failures are counted per writer, and each thread touches only its own slot.
  std::array<int, 2> failed{};
  const auto writer = [&](std::size_t who) {
    // Each thread has its own RestoreRecord on the one file, as two programs would.
    RestoreRecord mine(file);
    std::string reason;
    for (int i = 0; i < kEach; ++i) {
      // Names such as w0-0 and w1-39 never clash between the writers, so every Keep must answer
      // Added.
      const std::string adapter = "w" + std::to_string(who) + "-" + std::to_string(i);
      if (mine.Keep(adapter, Marked(static_cast<std::uint16_t>(i)), reason) !=
          RestoreRecord::Kept::Added)
        ++failed[who];
      // Every other entry goes again: a lost removal is a lost change too.
      if (i % 2 && !mine.Forget(adapter, reason)) ++failed[who];
    }
  };
  // who is passed as an unsigned value and widened to size_t.
  std::thread first(writer, 0u), second(writer, 1u);
  first.join();
  second.join();
  EXPECT_EQ(failed, (std::array<int, 2>{0, 0}));
  // Read through the fixture's own record, which took no part in the writing.
  const std::vector<RestoreEntry> entries = record.Read(problem);
  EXPECT_EQ(problem, "");
  std::set<std::string> left;
  for (const RestoreEntry& entry : entries) left.insert(entry.Adapter);
  std::set<std::string> expected;
  // Even rounds are the ones kept: 20 adapters per writer, 40 in all.
  for (int who = 0; who < 2; ++who)
    for (int i = 0; i < kEach; i += 2)
      expected.insert("w" + std::to_string(who) + "-" + std::to_string(i));
  EXPECT_EQ(left, expected);
}

// One damaged file: its exact bytes and the line number the message must name.
struct DamagedCase {
  std::string name;
  std::string bytes;
  std::size_t line;  // 0: too large
  friend void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }
};

class DamagedRecord : public RestoreRecordTest, public testing::WithParamInterface<DamagedCase> {};

// For each damaged file, checks the message word for word and checks that neither Keep nor Forget
// changes the file.
TEST_P(DamagedRecord, IsSaidWithItsLineAndNeverWrittenOver) {
  std::filesystem::create_directories(file.parent_path());
  WriteFile(file, GetParam().bytes);
  const std::vector<RestoreEntry> entries = record.Read(problem);
  EXPECT_TRUE(entries.empty()) << "a damaged record puts nothing back";
  const std::string what = GetParam().line
                               ? " is damaged at line " + std::to_string(GetParam().line)
                               : std::string(" is larger than a record can be");
  EXPECT_EQ(problem, "The record of settings from before " + file.string() + what +
                         "; it is left as it is, and nothing is put back from it.");
  std::string reason;
  // Keep refuses, with a shorter reason naming the file and what is wrong with it.
  EXPECT_EQ(record.Keep("usb-9", Marked(31), reason), RestoreRecord::Kept::Failed);
  EXPECT_EQ(reason, "the record " + file.string() + what);
  // Forget answers false here, not the true it gives for a missing entry on a good file.
  EXPECT_FALSE(record.Forget("usb-1", problem));
  // The file is still, byte for byte, what was written.
  EXPECT_EQ(ReadFile(file), GetParam().bytes);
}

// An entry line with no owner, valid on its own; the cases below spoil a copy of it.
const std::string kGood = Hex(Marked(31)) + " usb-1\n";

// BinaryBytes and NulInALine pass explicit lengths so their NUL bytes stay in the string;
// OverTheSizeLimit is too large whatever its bytes hold, so no line is named.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedRecord,
    testing::Values(
        DamagedCase{"BinaryBytes",
                    std::string("\x7f"
                                "ELF\0\x01\x02",
                                7),
                    1},
        DamagedCase{"NulInALine", kGood + Hex(Marked(32)) + std::string(" usb-2\0x\n", 9), 2},
        DamagedCase{"ShortLine", "# comment\n" + kGood + "0203\n", 3},
        DamagedCase{"NoAdapter", Hex(Marked(31)) + "\n", 1},
        DamagedCase{"NoSpace", Hex(Marked(31)) + "usb-1\n", 1},
        DamagedCase{"NoHexDigit", "zz" + kGood.substr(2), 1},
        DamagedCase{"NotReport2", "05" + kGood.substr(2), 1},
        DamagedCase{"OwnerNotANumber", "# c\np7:1 " + kGood, 2},
        DamagedCase{"OwnerWithoutStart", "7: " + kGood, 1},
        DamagedCase{"OwnerAlone", "7:123@b-1\n", 1},
        DamagedCase{"OverTheSizeLimit", kGood + std::string(kMaxRestoreRecordSize, '#'), 0}),
    CaseName{});

// A comment line, a blank line, CRLF endings and a last line with no line break all read; of the
// two entries for usb-1, only the first is returned.
TEST_F(RestoreRecordTest, WindowsLineEndsBlankLinesAndRepeatsRead) {
  std::filesystem::create_directories(file.parent_path());
  WriteFile(file, "# kept\r\n\r\n" + Hex(Marked(31)) + " usb-1\r\n" + Hex(Marked(40)) + " usb-1");
  const auto entries = record.Read(problem);
  EXPECT_EQ(problem, "");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].Before, Marked(31)) << "of one adapter's entries the first counts";
}

// With no path the record has no file, so Keep fails and says why.
TEST_F(RestoreRecordTest, WithoutAStateFolderNothingIsKeptAndSaysWhy) {
  RestoreRecord none(std::nullopt);
  std::string reason;
  EXPECT_EQ(none.Keep("usb-1", Marked(31), reason), RestoreRecord::Kept::Failed);
  EXPECT_EQ(reason, "there is no folder to keep it in");
}

TEST(RestoreRecordPlace, StateFolderAndSimulatedAdapters) {
  SimulationOptions simulated;
  simulated.Simulate = 1;
  // A simulated run with no state file gets no record at all.
  EXPECT_EQ(MakeRestoreRecord(simulated), nullptr) << "simulated settings end with the program";
  simulated.StateFile = "/t/adapters.state";
  // With a state file, the record sits beside it, named after it with .before added.
  EXPECT_EQ(MakeRestoreRecord(simulated)->File(),
            std::filesystem::path("/t/adapters.state.before"));
  EXPECT_EQ(RestoreRecordKey("usb-1", 3), "usb-1");
  // An adapter with an empty name is keyed by # and its number instead.
  EXPECT_EQ(RestoreRecordKey("", 3), "#3");
}

}  // namespace
}  // namespace vantor
