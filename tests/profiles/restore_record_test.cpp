// The record of settings from before on disk: entries kept and taken out
// by adapter, the earliest settings kept, the file gone when empty, and a
// damaged file said and never written over.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "device/settings_report.h"
#include "profiles/restore_record.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_folder.h"

namespace vantor {
namespace {

using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

GunSettings Marked(std::uint16_t upEdge) {
  GunSettings settings;
  settings.UpEdge = upEdge;
  return settings;
}

std::string Hex(const GunSettings& settings) {
  std::string text;
  char byte[3];
  for (std::uint8_t b : EncodeSettingsReport(settings)) {
    std::snprintf(byte, sizeof byte, "%02x", b);
    text += byte;
  }
  return text;
}

class RestoreRecordTest : public testing::Test {
 protected:
  TempFolder folder;
  // In a folder not made yet: the first entry makes it.
  std::filesystem::path file = folder / "state" / "vantorpanel" / std::string(kRestoreRecordName);
  RestoreRecord record{file};
  std::string problem;
};

TEST_F(RestoreRecordTest, KeepsTwoAdaptersEachWithItsEarliestSettingsAndGoesWhenEmpty) {
  std::string reason;
  EXPECT_EQ(record.Keep("usb-1", Marked(31), reason), RestoreRecord::Kept::Added) << reason;
  EXPECT_EQ(record.Keep("#2", Marked(32), reason), RestoreRecord::Kept::Added) << reason;
  // A second switch finds the first settings there and leaves them.
  EXPECT_EQ(record.Keep("usb-1", Marked(40), reason), RestoreRecord::Kept::AlreadyThere);

  // Another process (the next start) reads what this one kept.
  const RestoreRecord nextStart(file);
  EXPECT_EQ(nextStart.Find("usb-1", problem), Marked(31));
  EXPECT_EQ(nextStart.Find("#2", problem), Marked(32));
  EXPECT_EQ(nextStart.Find("usb-3", problem), std::nullopt);
  EXPECT_EQ(problem, "");
  EXPECT_EQ(record.Ours(), (std::set<std::string>{"#2", "usb-1"}));

  EXPECT_TRUE(record.Forget("usb-1", problem)) << problem;
  EXPECT_EQ(nextStart.Find("usb-1", problem), std::nullopt);
  EXPECT_EQ(nextStart.Find("#2", problem), Marked(32));
  EXPECT_TRUE(record.Forget("#2", problem)) << problem;
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_TRUE(record.Ours().empty());
  // Nothing to take out is no fault.
  EXPECT_TRUE(record.Forget("#2", problem)) << problem;
}

TEST_F(RestoreRecordTest, TheFileIsReadableTextWithTheAdapterAfterItsSettings) {
  std::string reason;
  record.Keep("sim-port-1", Marked(31), reason);
  const std::string text = ReadFile(file);
  EXPECT_EQ(text.substr(0, 1), "#") << "no comment says what the file is";
  EXPECT_NE(text.find("\n" + Hex(Marked(31)) + " sim-port-1\n"), std::string::npos) << text;
}

struct DamagedCase {
  std::string name;
  std::string bytes;
  std::size_t line;  // 0: too large
  friend void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }
};

class DamagedRecord : public RestoreRecordTest, public testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedRecord, IsSaidWithItsLineAndNeverWrittenOver) {
  std::filesystem::create_directories(file.parent_path());
  WriteFile(file, GetParam().bytes);
  const std::vector<RestoreEntry> entries = record.Read(problem);
  EXPECT_TRUE(entries.empty()) << "a damaged record puts nothing back";
  const std::string what =
      GetParam().line ? " is damaged at line " + std::to_string(GetParam().line)
                      : std::string(" is larger than a record can be");
  EXPECT_EQ(problem, "The record of settings from before " + file.string() + what +
                         "; it is left as it is, and nothing is put back from it.");
  std::string reason;
  EXPECT_EQ(record.Keep("usb-9", Marked(31), reason), RestoreRecord::Kept::Failed);
  EXPECT_EQ(reason, "the record " + file.string() + what);
  EXPECT_FALSE(record.Forget("usb-1", problem));
  EXPECT_EQ(ReadFile(file), GetParam().bytes);
}

const std::string kGood = Hex(Marked(31)) + " usb-1\n";

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedRecord,
    testing::Values(
        DamagedCase{"BinaryBytes", std::string("\x7f" "ELF\0\x01\x02", 7), 1},
        DamagedCase{"NulInALine", kGood + Hex(Marked(32)) + std::string(" usb-2\0x\n", 9), 2},
        DamagedCase{"ShortLine", "# comment\n" + kGood + "0203\n", 3},
        DamagedCase{"NoAdapter", Hex(Marked(31)) + "\n", 1},
        DamagedCase{"NoSpace", Hex(Marked(31)) + "usb-1\n", 1},
        DamagedCase{"NoHexDigit", "zz" + kGood.substr(2), 1},
        DamagedCase{"NotReport2", "05" + kGood.substr(2), 1},
        DamagedCase{"OverTheSizeLimit", kGood + std::string(kMaxRestoreRecordSize, '#'), 0}),
    CaseName{});

TEST_F(RestoreRecordTest, WindowsLineEndsBlankLinesAndRepeatsRead) {
  std::filesystem::create_directories(file.parent_path());
  WriteFile(file, "# kept\r\n\r\n" + Hex(Marked(31)) + " usb-1\r\n" + Hex(Marked(40)) + " usb-1");
  const auto entries = record.Read(problem);
  EXPECT_EQ(problem, "");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].Before, Marked(31)) << "of one adapter's entries the first counts";
}

TEST_F(RestoreRecordTest, WithoutAStateFolderNothingIsKeptAndSaysWhy) {
  RestoreRecord none(std::nullopt);
  std::string reason;
  EXPECT_EQ(none.Keep("usb-1", Marked(31), reason), RestoreRecord::Kept::Failed);
  EXPECT_EQ(reason, "there is no folder to keep it in");
}

TEST(RestoreRecordPlace, StateFolderAndSimulatedAdapters) {
  SimulationOptions simulated;
  simulated.Simulate = 1;
  EXPECT_EQ(MakeRestoreRecord(simulated), nullptr) << "simulated settings end with the program";
  simulated.StateFile = "/t/adapters.state";
  EXPECT_EQ(MakeRestoreRecord(simulated)->File(),
            std::filesystem::path("/t/adapters.state.before"));
  EXPECT_EQ(RestoreRecordKey("usb-1", 3), "usb-1");
  EXPECT_EQ(RestoreRecordKey("", 3), "#3");
}

}  // namespace
}  // namespace vantor
