/*
 * Tests the state file that keeps one settings report per line. The writer writes each report as
 * lower-case hex, two digits a byte with leading zeros, ended by LF and never CR. It accepts at
 * most kMaxEntries (8) reports and replaces the whole file without leaving other files beside it.
 * On failure its error starts with "cannot write <path>: ". The reader returns one optional report
 * per line, with nullopt for any line that is not exactly what the writer writes. It reports
 * damage through an optional notice, treats a missing file as silent and empty, and reads
 * oversized files, folders and special nodes as no lines. Sample and Written build reports and
 * capture the writer's bytes for the tests to edit.
 */
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "device/settings_state_file.h"
#include "tests/support/temp_folder.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

// A report whose line holds every hex letter and a field with a leading 0.
SettingsReport Sample(std::uint8_t salt = 0) {
  SettingsReport report{};
  report[0] = kSettingsReportId;
  report[1] = 0x0b;
  report[2] = 0xcd;
  report[3] = 0xef;
  report[4] = 0xa9;
  for (std::size_t i = 5; i < report.size(); ++i)
    report[i] = static_cast<std::uint8_t>(i * 37 + salt);
  return report;
}

// The bytes the writer writes for these reports.
std::string Written(const fs::path& file, std::span<const SettingsReport> reports) {
  std::string error;
  EXPECT_TRUE(WriteSettingsStateFile(file, reports, error)) << error;
  return ReadFile(file);
}

TEST(SettingsStateFileTest, GivesBackWhatWasWrittenInOrder) {
  TempFolder folder;
  std::vector<SettingsReport> reports;
  for (std::uint8_t i = 0; i < kMaxEntries; ++i) reports.push_back(Sample(i));
  const std::string bytes = Written(folder / "state", reports);
  // Eight full lines reach exactly kMaxStateFileSize, which FileAtTheSizeLimitIsRead relies on.
  EXPECT_EQ(bytes.size(), kMaxStateFileSize);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 8);
  EXPECT_EQ(bytes.find('\r'), std::string::npos);
  const auto lines = ReadSettingsStateFile(folder / "state");
  ASSERT_EQ(lines.size(), reports.size());
  for (std::size_t i = 0; i < reports.size(); ++i) EXPECT_EQ(lines[i], reports[i]) << i;
}

TEST(SettingsStateFileTest, MissingFileIsNoLines) {
  TempFolder folder;
  std::string notice = "untouched";
  // The notice is written only on damage, so the "untouched" marker shows that a missing file said
  // nothing.
  EXPECT_TRUE(ReadSettingsStateFile(folder / "absent", &notice).empty());
  EXPECT_EQ(notice, "untouched") << "a file that is not there yet is no damage";
}

TEST(SettingsStateFileTest, WholeFileSaysNothing) {
  TempFolder folder;
  Written(folder / "state", std::vector{Sample(1), Sample(2)});
  std::string notice = "untouched";
  EXPECT_EQ(ReadSettingsStateFile(folder / "state", &notice).size(), 2u);
  EXPECT_EQ(notice, "untouched");
}

TEST(SettingsStateFileTest, DamagedLinesAreSaid) {
  TempFolder folder;
  const std::string line = Written(folder / "state", std::vector{Sample()});
  const fs::path file = folder / "state";
  std::string notice;
  WriteFile(file, line + "not hex\n" + line);
  ASSERT_EQ(ReadSettingsStateFile(file, &notice).size(), 3u);
  EXPECT_EQ(notice, "The state file " + file.string() +
                        " is damaged (line 2 is no adapter's settings); the simulated adapters it "
                        "gives no settings start with the defaults.");
  WriteFile(file, "x\n" + line + "y\nz");
  ASSERT_EQ(ReadSettingsStateFile(file, &notice).size(), 4u);
  EXPECT_NE(notice.find("(line 1 and 2 other lines are no adapter's settings)"), std::string::npos)
      << notice;
}

TEST(SettingsStateFileTest, WriterRefusesMoreAdaptersThanTheDeviceTableHolds) {
  TempFolder folder;
  // One report over the limit is refused before any file is created.
  const std::vector<SettingsReport> reports(kMaxEntries + 1, Sample());
  std::string error;
  EXPECT_FALSE(WriteSettingsStateFile(folder / "state", reports, error));
  EXPECT_NE(error.find("more than 8 adapters"), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(folder / "state"));
}

// A write that fails says which file and the system's words, and leaves
// nothing beside the file; one that succeeds replaces the file as a whole.
TEST(SettingsStateFileTest, AWriteThatFailsNamesTheFileAndTheSystemsReason) {
  TempFolder folder;
  // The parent folder does not exist, so opening the file fails and the system's reason follows
  // the fixed prefix.
  const fs::path file = folder / "no-such-folder" / "state";
  const SettingsReport report = Sample();
  std::string error;
  EXPECT_FALSE(WriteSettingsStateFile(file, std::span(&report, 1), error));
  const std::string named = "cannot write " + file.string() + ": ";
  EXPECT_EQ(error.substr(0, named.size()), named);
  EXPECT_GT(error.size(), named.size()) << "the system's reason follows";

  const std::vector<SettingsReport> two = {Sample(1), Sample(2)};
  Written(folder / "state", two);
  // Writing one report after two leaves one line's worth of bytes, so the old second line does not
  // survive.
  EXPECT_EQ(Written(folder / "state", std::span(&report, 1)).size(), kStateLineSize);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1)
      << "only the state file is left in its folder";
}

TEST(SettingsStateFileTest, DamagedLineIsNothingInItsPlace) {
  TempFolder folder;
  const std::vector<SettingsReport> reports = {Sample(1), Sample(2)};
  std::string bytes = Written(folder / "state", reports);
  // Splicing the bad line between the two written lines shows that the later report keeps its own
  // slot.
  WriteFile(folder / "state",
            bytes.substr(0, kStateLineSize) + "not hex\n" + bytes.substr(kStateLineSize));
  const auto lines = ReadSettingsStateFile(folder / "state");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], reports[0]);
  // The damaged line stays in the result as nullopt, so each later report keeps the index of its
  // line and adapter.
  EXPECT_EQ(lines[1], std::nullopt);
  EXPECT_EQ(lines[2], reports[1]);
}

// One line as the writer wrote it, changed; each change but the first
// makes it a line the writer never writes.
struct LineCase {
  const char* name;
  void (*change)(std::string& line);  // the line without its LF
  bool read;
  friend void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }
};

class StateLine : public testing::TestWithParam<LineCase> {};

TEST_P(StateLine, IsReadOnlyAsTheWriterWritesIt) {
  TempFolder folder;
  std::string line = Written(folder / "state", std::vector{Sample()});
  // The known prefix 02 0b cd ef a9 means the edits at indexes 1, 2, 5 and 7 below hit known hex
  // digits.
  ASSERT_EQ(line.substr(0, 10), "020bcdefa9");
  // The LF is dropped so each change applies to the hex digits only. It is added back when the
  // file is written.
  line.pop_back();
  GetParam().change(line);
  WriteFile(folder / "state", line + "\n");
  const auto lines = ReadSettingsStateFile(folder / "state");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], GetParam().read ? std::optional(Sample()) : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    SettingsStateFile, StateLine,
    testing::Values(
        LineCase{"as_written", [](std::string&) {}, true},
        LineCase{"blank_inside_a_field", [](std::string& l) { l[2] = ' '; }, false},
        LineCase{"tab_inside_a_field", [](std::string& l) { l[2] = '\t'; }, false},
        LineCase{"plus_sign_in_a_field", [](std::string& l) { l[2] = '+'; }, false},
        LineCase{"minus_sign_in_a_field", [](std::string& l) { l.replace(2, 2, "-1"); }, false},
        LineCase{"hex_prefix_in_a_field", [](std::string& l) { l.replace(2, 2, "0x"); }, false},
        LineCase{"upper_case_digits",
                 [](std::string& l) {
                   std::transform(l.begin(), l.end(), l.begin(),
                                  [](char c) { return static_cast<char>(std::toupper(c)); });
                 },
                 false},
        LineCase{"not_a_hex_digit", [](std::string& l) { l[5] = 'g'; }, false},
        LineCase{"leading_blank", [](std::string& l) { l.insert(0, " "); }, false},
        LineCase{"trailing_blank", [](std::string& l) { l += ' '; }, false},
        LineCase{"crlf", [](std::string& l) { l += '\r'; }, false},
        LineCase{"digit_short", [](std::string& l) { l.pop_back(); }, false},
        LineCase{"digit_over", [](std::string& l) { l += '0'; }, false},
        LineCase{"other_report_id", [](std::string& l) { l[1] = '3'; }, false},
        LineCase{"nul_byte", [](std::string& l) { l[7] = '\0'; }, false}));

// Only the LF after the last line may be missing. Every other way a line differs from the writer's
// is damage.
TEST(SettingsStateFileTest, LastLineNeedsNoLf) {
  TempFolder folder;
  std::string bytes = Written(folder / "state", std::vector{Sample()});
  bytes.pop_back();
  WriteFile(folder / "state", bytes);
  const auto lines = ReadSettingsStateFile(folder / "state");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], Sample());
}

// Files no state file is: each reads, in bounded time and memory, as none.
struct NoStateFile {
  const char* name;
  fs::path (*make)(const fs::path& folder);
  // Said to be damaged; what the system reports as not there is not.
  bool said = true;
  friend void PrintTo(const NoStateFile& n, std::ostream* os) { *os << n.name; }
};

class NotAStateFile : public testing::TestWithParam<NoStateFile> {};

TEST_P(NotAStateFile, IsNoLines) {
  TempFolder folder;
  // Every such file must give an empty result, with or without a notice pointer.
  EXPECT_TRUE(ReadSettingsStateFile(GetParam().make(folder.Path())).empty());
}

TEST_P(NotAStateFile, IsSaidToBeDamaged) {
  TempFolder folder;
  const fs::path file = GetParam().make(folder.Path());
  std::string notice;
  EXPECT_TRUE(ReadSettingsStateFile(file, &notice).empty());
  // rfind with position 0 checks only that the notice starts with the damage sentence for this
  // path.
  if (GetParam().said)
    EXPECT_EQ(notice.rfind("The state file " + file.string() + " is damaged (", 0), 0u) << notice;
  else
    EXPECT_EQ(notice, "");
}

// Writes eight reports through the writer, which is exactly the size limit, then appends more
// bytes after them.
fs::path EightLinesAnd(const fs::path& folder, std::string_view more) {
  const std::vector<SettingsReport> reports(kMaxEntries, Sample());
  const fs::path file = folder / "state";
  WriteFile(file, Written(file, reports) + std::string(more));
  return file;
}

INSTANTIATE_TEST_SUITE_P(SettingsStateFile, NotAStateFile,
                         testing::Values(NoStateFile{"one_byte_over_the_size_limit",
                                                     [](const fs::path& f) {
                                                       // One extra LF makes the file one byte over the
                                                       // limit, so none of its lines is read.
                                                       return EightLinesAnd(f, "\n");
                                                     }},
                                         NoStateFile{"fifty_megabytes",
                                                     [](const fs::path& f) {
                                                       const fs::path file = EightLinesAnd(f, "");
                                                       // Grows the file far past the limit. The added bytes
                                                       // read as zeros, so the reader must refuse on size
                                                       // rather than read it all.
                                                       fs::resize_file(file, 50u * 1024 * 1024);
                                                       return file;
                                                     }},
                                         NoStateFile{"folder", [](const fs::path& f) {
                                                       // A folder at the state path is reported as damage,
                                                       // not as a missing file.
                                                       fs::create_directory(f / "state");
                                                       return f / "state";
                                                     }}));

// Nodes that are no regular file, as each system has them.
const NoStateFile kNodeRows[] = {
#ifdef _WIN32
    // The file system finds no file there, as at a path that is missing.
    {"null_device", [](const fs::path&) { return fs::path("NUL"); }, false},
#else
    {"fifo_without_writer",
     [](const fs::path& f) {
       // Nobody ever opens this FIFO for writing. The test passes only if the reader returns
       // anyway.
       EXPECT_EQ(::mkfifo((f / "state").c_str(), 0600), 0);
       return f / "state";
     }},
    {"endless_device", [](const fs::path&) { return fs::path("/dev/zero"); }},
#endif
};
// These rows run through the same two NotAStateFile tests, on whichever system the build targets.
INSTANTIATE_TEST_SUITE_P(SettingsStateFileNodes, NotAStateFile, testing::ValuesIn(kNodeRows));

TEST(SettingsStateFileTest, FileAtTheSizeLimitIsRead) {
  TempFolder folder;
  const fs::path file = EightLinesAnd(folder.Path(), "");
  ASSERT_EQ(fs::file_size(file), kMaxStateFileSize);
  // A file of exactly kMaxStateFileSize bytes is not over the limit, so all eight reports come
  // back.
  EXPECT_EQ(ReadSettingsStateFile(file).size(), kMaxEntries);
}

}  // namespace
}  // namespace vantor
