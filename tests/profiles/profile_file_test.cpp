/*
 * Tests loading and saving a gun-settings profile file. A load refuses any file that is no
 * profile, fills every value the file lacks with its default, judges the section header exactly as
 * the private-profile reader does, and can keep each value within the pages' limits while listing
 * what it changed. A save writes a fixed text for a new file and round-trips every field. It edits
 * an existing file in place, keeping foreign sections, line endings, permissions and links. A
 * failed save leaves the old file whole and no temporary file behind. Most cases start from
 * Garbage() settings, so a test can tell whether a load touched a field.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <array>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "device/settings_fields.h"
#include "profiles/private_profile.h"
#include "profiles/profile_file.h"
#include "tests/profiles/utf16_bytes.h"
#include "tests/support/skip_outside_ci.h"
#include "tests/support/temp_folder.h"
#ifdef _WIN32
#include "files/windows/system_message.h"
#endif

namespace vantor {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::IsEmpty;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

// Folder of fixed input files, given by the build as the VANTOR_TEST_DATA macro;
// windows_written.ini is read from here.
const fs::path kData = VANTOR_TEST_DATA;

// Why a file call failed, in the system's own words.
#ifdef _WIN32
const std::string kNoSuchFile = SystemMessage(ERROR_FILE_NOT_FOUND);
// A missing folder in a path gives this message on Windows.
const std::string kNoSuchFolder = SystemMessage(ERROR_PATH_NOT_FOUND);
// Windows reports a file standing in place of a folder as a missing path, so the two reasons are
// the same text.
const std::string kNotAFolder = kNoSuchFolder;      // a file where the folder should be
const std::string kIsAFolder = SystemMessage(336);  // ERROR_DIRECTORY_NOT_SUPPORTED
// Expected for a single name of 300 characters and more.
const std::string kNameTooLong = SystemMessage(ERROR_FILENAME_EXCED_RANGE);
#else
// The POSIX texts for ENOENT, ENOTDIR, EISDIR and ENAMETOOLONG, as strerror gives them.
const std::string kNoSuchFile = "No such file or directory";
// POSIX gives ENOENT whether the file or a folder on its way is missing, so both reasons read
// alike.
const std::string kNoSuchFolder = kNoSuchFile;
const std::string kNotAFolder = "Not a directory";
const std::string kIsAFolder = "Is a directory";
const std::string kNameTooLong = "File name too long";
#endif

// The defaults as the profile table gives them, spelled out rather than
// taken from the code under test.
constexpr GunSettings kDefaults{.ButtonMap1 = 1,
                                .ButtonMap2 = 4,
                                .ButtonMap3 = 2,
                                .ButtonMap4 = 6,
                                .ButtonMap5 = 5,
                                .ButtonMap6 = 3,
                                .ButtonMap7 = 8,
                                .ButtonMap8 = 8,
                                .ButtonMap9 = 8,
                                .ButtonMap10 = 8,
                                .FreeMouseCursor = 1,
                                .UpEdge = 31,
                                .DownEdge = 255,
                                .LeftEdge = 137,
                                .RightEdge = 711};

// A new profile of the defaults, byte for byte.
constexpr std::string_view kDefaultProfileText =
    "[GunProfile]\r\n"
    "ButtonMap1=1\r\nButtonMap2=4\r\nButtonMap3=2\r\nButtonMap4=6\r\nButtonMap5=5\r\n"
    "ButtonMap6=3\r\nButtonMap7=8\r\nButtonMap8=8\r\nButtonMap9=8\r\nButtonMap10=8\r\n"
    "AutoFire1=0\r\nAutoFire2=0\r\nAutoFire3=0\r\nAutoFire4=0\r\nAutoFire5=0\r\n"
    "AutoFire6=0\r\nAutoFire7=0\r\nAutoFire8=0\r\nAutoFire9=0\r\nAutoFire10=0\r\n"
    "SetOffScreenAs=0\r\n"
    "ButtonRemap1=0\r\nButtonRemap2=0\r\nButtonRemap3=0\r\nButtonRemap4=0\r\n"
    "ButtonRemap5=0\r\nButtonRemap6=0\r\n"
    "FreeMouseCursor=1\r\nSensitivity=0\r\n"
    "UpEdge=31\r\nDownEdge=255\r\nLeftEdge=137\r\nRightEdge=711\r\n"
    "UseCentering=0\r\nXCenter=0\r\nYCenter=0\r\n";

// What tests/profiles/data/windows_written.ini holds.
constexpr GunSettings kWindowsWritten{.ButtonMap1 = 2,
                                      .ButtonMap2 = 3,
                                      .ButtonMap3 = 1,
                                      .ButtonMap4 = 7,
                                      .ButtonMap5 = 6,
                                      .ButtonMap6 = 9,
                                      .ButtonMap7 = 10,
                                      .ButtonMap8 = 8,
                                      .ButtonMap9 = 4,
                                      .ButtonMap10 = 5,
                                      .AutoFire1 = 0,
                                      .AutoFire2 = 5,
                                      .AutoFire3 = 10,
                                      .AutoFire4 = 25,
                                      .AutoFire5 = 1,
                                      .AutoFire6 = 2,
                                      .AutoFire7 = 3,
                                      .AutoFire8 = 4,
                                      .AutoFire9 = 0,
                                      .AutoFire10 = 0,
                                      .SetOffScreenAs = 3,
                                      .ButtonRemap1 = 4,
                                      .ButtonRemap2 = 17,
                                      .ButtonRemap3 = 30,
                                      .ButtonRemap4 = 44,
                                      .ButtonRemap5 = 0,
                                      .ButtonRemap6 = 68,
                                      .FreeMouseCursor = 0,
                                      .Sensitivity = 7,
                                      .UpEdge = 120,
                                      .DownEdge = 9800,
                                      .LeftEdge = 65535,
                                      .RightEdge = 10000,
                                      .UseCentering = 1,
                                      .XCenter = 5000,
                                      .YCenter = 4999};

// Every field set, as far as its width allows, to value(i) for field i.
template <typename Value>
GunSettings EveryField(Value value) {
  // Every field is then set by the loop below.
  GunSettings s;
  // Field i gets value(i), so a lambda of i can give each field its own value; Set cuts a value
  // wider than the field.
  for (std::size_t i = 0; i < kSettingsFields.size(); ++i) kSettingsFields[i].Set(s, value(i));
  return s;
}

// One fill value in every field, unlike any default, so a test can see whether a load wrote any
// field or left it alone.
GunSettings Garbage() {
  return EveryField([](std::size_t) { return 0xA5A5u; });
}

// Names only, sorted, so two listings compare equal whatever order the directory iterator yields
// them in; a stray temporary file shows up as an extra name.
std::vector<fs::path> FilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path().filename());
  std::sort(files.begin(), files.end());
  return files;
}

// Files that are no profile: each load refuses them, says why, and leaves
// the settings as they were.
struct NoProfile {
  // Shown as the test's parameter name through PrintTo.
  const char* name;
  // Builds the file or folder inside the given temporary folder and returns the path to load.
  fs::path (*make)(const fs::path& folder);
  // The exact text the load must put into its reason.
  std::string reason;
  friend void PrintTo(const NoProfile& n, std::ostream* os) { *os << n.name; }
};

// Writes the bytes and hands the path back, so a row's make lambda can be one expression.
fs::path Written(const fs::path& path, std::string_view bytes) {
  WriteFile(path, bytes);
  return path;
}

// Runs each NoProfile row through both load functions.
class Refused : public testing::TestWithParam<NoProfile> {};

// Both loads must fail with the row's reason and leave every field as the Garbage fill value.
TEST_P(Refused, SaysWhyAndChangesNothing) {
  TempFolder folder;
  const fs::path path = GetParam().make(folder.Path());
  GunSettings settings = Garbage();
  std::string reason;
  EXPECT_FALSE(LoadProfile(path, settings, &reason));
  EXPECT_EQ(reason, GetParam().reason);
  EXPECT_EQ(settings, Garbage());

  // A stale entry put in first shows that a failed load still empties the list of limited values
  // and does not merely leave it as it was.
  std::vector<LimitedValue> limited{{&kSettingsFields[0], "stale", 0}};
  // Cleared so the second reason is checked on its own, not on text left by the first load.
  reason.clear();
  EXPECT_FALSE(LoadProfileWithinLimits(path, settings, limited, &reason));
  EXPECT_EQ(reason, GetParam().reason);
  EXPECT_EQ(settings, Garbage());
  EXPECT_THAT(limited, IsEmpty());
}

// The file rows' sizes and contents are chosen so each one fails for a different reason.
INSTANTIATE_TEST_SUITE_P(
    ProfileFile, Refused,
    testing::Values(
        NoProfile{"missing", [](const fs::path& f) { return f / "absent.ini"; }, kNoSuchFile},
        NoProfile{"folder",
                  [](const fs::path& f) {
                    // A folder under a profile's name fails on the open, with the system's own
                    // reason.
                    fs::create_directory(f / "p.ini");
                    return f / "p.ini";
                  },
                  kIsAFolder},
        NoProfile{"two_megabytes_with_the_section",
                  [](const fs::path& f) {
                    // The section and a value are present, so only the size can make this load
                    // fail.
                    const fs::path path = Written(f / "p.ini", "[GunProfile]\r\nUpEdge=40\r\n");
                    // resize_file pads with zero bytes to 2 MB, which must be refused for size
                    // before any reading.
                    fs::resize_file(path, 2u * 1024 * 1024);
                    return path;
                  },
                  std::string(kProfileTooLarge)},
        NoProfile{"empty", [](const fs::path& f) { return Written(f / "p.ini", ""); },
                  std::string(kNoProfileSection)},
        NoProfile{"random_bytes",
                  [](const fs::path& f) {
                    // Fixed seed, so the same 4096 bytes come every run and the expected reason
                    // stays stable.
                    std::mt19937 random(11);
                    std::string bytes(4096, '\0');
                    for (char& c : bytes) c = static_cast<char>(random());
                    return Written(f / "p.ini", bytes);
                  },
                  std::string(kNoProfileSection)},
        NoProfile{"other_sections_only",
                  [](const fs::path& f) {
                    // The key before any header, the key under [Other], and a name that only
                    // begins with GunProfile are none of them the profile's section.
                    return Written(f / "p.ini",
                                   "UpEdge=1\r\n[Other]\r\nUpEdge=40\r\n[GunProfile2]\r\n");
                  },
                  std::string(kNoProfileSection)},
        NoProfile{
            "section_line_without_bracket",
            [](const fs::path& f) { return Written(f / "p.ini", "[GunProfile\nUpEdge=40\n"); },
            std::string(kNoProfileSection)},
        NoProfile{"utf16_without_the_section",
                  [](const fs::path& f) {
                    // The UTF-16LE form of a file without the section is refused like the byte
                    // form.
                    return Written(f / "p.ini",
                                   testing_support::Utf16Le(u"[Other]\r\nUpEdge=4\r\n"));
                  },
                  std::string(kNoProfileSection)}));

// Rows are whole file texts that hold the section but no usable value.
class LoadWithoutValues : public testing::TestWithParam<std::string_view> {};

// An empty value, a key without '=', or a section of other case with no keys: each loads and gives
// kDefaults exactly, overwriting the Garbage fill.
TEST_P(LoadWithoutValues, GivesExactlyTheDefaults) {
  TempFolder folder;
  WriteFile(folder / "p.ini", GetParam());
  GunSettings settings = Garbage();
  EXPECT_TRUE(LoadProfile(folder / "p.ini", settings));
  EXPECT_EQ(settings, kDefaults);
}

// The last row's header is in lower case yet is taken as the section, and its UpEdge under [Other]
// is not used.
INSTANTIATE_TEST_SUITE_P(ProfileFile, LoadWithoutValues,
                         testing::Values("[GunProfile]\r\n",
                                         "[GunProfile]\r\nUpEdge=\r\nDownEdge\r\n",
                                         "[Other]\r\nUpEdge=40\r\n[gunprofile]\r\n"));

// A header line spelled in many ways, then "UpEdge=40": a load takes the
// file exactly when the reader takes UpEdge from its GunProfile section,
// and then with the reader's value; the column says what the reader makes
// of each spelling by its rules (private_profile.h).
struct HeaderCase {
  // Names the row when the test is printed.
  const char* name;
  // The header line, written before "\nUpEdge=40\n".
  std::string header;
  // The reader's verdict, written out by hand; the test also checks it against GetProfileStrings
  // itself.
  bool isTheSection;
  friend void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }
};

class HeaderSpelling : public testing::TestWithParam<HeaderCase> {};

// The load must agree with the reader. It succeeds exactly when the reader finds UpEdge in the
// section, with UpEdge becoming 40, and otherwise fails with kNoProfileSection.
TEST_P(HeaderSpelling, IsJudgedAsTheReaderReadsIt) {
  const std::string text = GetParam().header + "\nUpEdge=40\n";
  constexpr std::array<std::string_view, 1> kUpEdge = {"UpEdge"};
  // Asks the reader for one key of the section; index 0 is UpEdge's value, or nothing when the
  // reader takes no such section.
  const std::optional<std::string> read = GetProfileStrings(text, kProfileSection, kUpEdge)[0];
  EXPECT_EQ(read.has_value(), GetParam().isTheSection) << "the reader's own rule";
  TempFolder folder;
  WriteFile(folder / "p.ini", text);
  GunSettings settings = Garbage();
  std::string reason;
  const bool loaded = LoadProfile(folder / "p.ini", settings, &reason);
  EXPECT_EQ(loaded, read.has_value()) << reason;
  // One comparison covers both outcomes: the value 40 when loaded, the refusal reason when not.
  EXPECT_EQ(loaded ? std::to_string(settings.UpEdge) : reason,
            loaded ? "40" : std::string(kNoProfileSection));
  // A UTF-16 file of the same text is judged alike.
  WriteFile(folder / "w.ini", testing_support::Utf16Le(testing_support::Widened(text)));
  // Widened turns the byte text into UTF-16 before encoding; the same verdict is expected from the
  // wide file.
  EXPECT_EQ(LoadProfile(folder / "w.ini", settings), read.has_value()) << "UTF-16";
}

// By the reader's rules as these rows state them, the name ends at the first ']', blanks around it
// and case do not count, and anything after the bracket is ignored. "[GunProfile]x]" is therefore
// the section, and "[[GunProfile]]" is not.
INSTANTIATE_TEST_SUITE_P(
    ProfileFile, HeaderSpelling,
    testing::Values(HeaderCase{"closed", "[GunProfile]", true},
                    HeaderCase{"unclosed", "[GunProfile", false},
                    HeaderCase{"unclosed_with_blanks", "  [ GunProfile  ", false},
                    HeaderCase{"unclosed_with_a_comment", "[GunProfile ; mine", false},
                    HeaderCase{"closed_on_the_next_line", "[GunProfile\n]", false},
                    HeaderCase{"blanks_inside", "[ GunProfile\t]", true},
                    HeaderCase{"blanks_around", " \t[GunProfile] \t", true},
                    HeaderCase{"blank_in_the_name", "[Gun Profile]", false},
                    HeaderCase{"lower_case", "[gunprofile]", true},
                    HeaderCase{"upper_case", "[GUNPROFILE]", true},
                    HeaderCase{"text_after_the_bracket", "[GunProfile]x", true},
                    HeaderCase{"comment_after_the_bracket", "[GunProfile] ; ours", true},
                    HeaderCase{"second_bracket_after", "[GunProfile]]", true},
                    HeaderCase{"name_ends_at_the_first_bracket", "[GunProfile]x]", true},
                    HeaderCase{"double_brackets", "[[GunProfile]]", false},
                    HeaderCase{"longer_name", "[GunProfile2]", false},
                    HeaderCase{"empty_name", "[]", false},
                    HeaderCase{"commented_out", "; [GunProfile]", false},
                    HeaderCase{"without_brackets", "GunProfile", false}));

// One key of the profile against the limits the pages keep it in: the
// value used, and what the load says of it.
struct LimitCase {
  // Test name, also used as the gtest parameter suffix by the name generator below.
  const char* name;
  // The whole key line, e.g. "UpEdge=99999999".
  std::string line;  // in section GunProfile
  // The one field the line sets; every other field must keep its default.
  const SettingsField* field;
  // The value the field ends with after limiting, whether or not it was changed.
  unsigned used;
  // The file's value as the load reports it, possibly shortened or with bytes replaced.
  std::optional<std::string> saidInFile;  // nothing when the value stands
  // Defaulted so most rows, which are simple out-of-range cases, need not state it.
  LimitReason reason = LimitReason::OutOfRange;
  friend void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }
};

// Runs LimitCase rows through LoadProfileWithinLimits.
class WithinLimits : public testing::TestWithParam<LimitCase> {};

// Expects defaults plus the single field at the row's used value. A changed value must appear as
// exactly one LimitedValue naming that field, with the file's text, the used value and the reason.
TEST_P(WithinLimits, KeepsTheValueWithinThePagesLimitsAndSaysSo) {
  TempFolder folder;
  WriteFile(folder / "p.ini", "[GunProfile]\r\n" + GetParam().line + "\r\n");
  GunSettings settings = Garbage();
  std::vector<LimitedValue> limited;
  std::string reason;
  ASSERT_TRUE(LoadProfileWithinLimits(folder / "p.ini", settings, limited, &reason)) << reason;
  GunSettings expected = kDefaults;
  // Set through the field descriptor, so the row can name any field without a switch over member
  // names.
  GetParam().field->Set(expected, GetParam().used);
  EXPECT_EQ(settings, expected);
  // A value within limits must produce no entry at all.
  if (!GetParam().saidInFile) {
    EXPECT_THAT(limited, IsEmpty());
    return;
  }
  ASSERT_EQ(limited.size(), 1u);
  EXPECT_EQ(limited[0].Field, GetParam().field);
  EXPECT_EQ(limited[0].InFile, *GetParam().saidInFile);
  EXPECT_EQ(limited[0].Used, GetParam().used);
  EXPECT_EQ(limited[0].Reason, GetParam().reason);
}

// consteval fixes each row's field pointer at compile time from its name.
consteval const SettingsField* Field(std::string_view name) { return &SettingsFieldNamed(name); }

// Examples from the rows: UpEdge=99999999 is held at 10000 and DownEdge=-5 at 0. "0x" alone has no
// digits and gives 0 with NoNumber. "1e3" reads as 1 with NotPlain. A 30-digit YCenter is reported
// as 24 nines and "...". The escape byte in "99999\x1b[2J" is reported as '?'. Unknown actions and
// keys fall back to Disabled, 0, or the flag 1.
INSTANTIATE_TEST_SUITE_P(
    ProfileFile, WithinLimits,
    testing::Values(
        LimitCase{"edge_far_above", "UpEdge=99999999", Field("UpEdge"), 10000, "99999999"},
        LimitCase{"negative_edge", "DownEdge=-5", Field("DownEdge"), 0, "-5"},
        LimitCase{"negative_sensitivity", "Sensitivity=-5", Field("Sensitivity"), 0, "-5"},
        LimitCase{"edge_over_its_width", "UpEdge=70000", Field("UpEdge"), 10000, "70000"},
        LimitCase{"edge_far_below", "RightEdge=-0x7fffffffffff", Field("RightEdge"), 0,
                  "-0x7fffffffffff"},
        LimitCase{"no_number", "Sensitivity=abc", Field("Sensitivity"), 0, "abc",
                  LimitReason::NoNumber},
        LimitCase{"prefix_without_digits", "UpEdge=0x", Field("UpEdge"), 0, "0x",
                  LimitReason::NoNumber},
        LimitCase{"number_and_more", "DownEdge=1e3", Field("DownEdge"), 1, "1e3",
                  LimitReason::NotPlain},
        LimitCase{"flag_that_is_no_number", "UseCentering=yes", Field("UseCentering"), 0, "yes",
                  LimitReason::NoNumber},
        LimitCase{"edge_at_its_limit", "LeftEdge=10000", Field("LeftEdge"), 10000, std::nullopt},
        LimitCase{"edge_in_hex", "XCenter=0x10", Field("XCenter"), 16, std::nullopt},
        LimitCase{"sensitivity_over_the_byte", "Sensitivity=300", Field("Sensitivity"), 10, "300"},
        LimitCase{"sensitivity_over_its_slider", "Sensitivity=11", Field("Sensitivity"), 10, "11"},
        LimitCase{"unknown_action", "ButtonMap2=99", Field("ButtonMap2"), MouseAction::Disabled,
                  "99"},
        LimitCase{"action_zero", "ButtonMap7=0", Field("ButtonMap7"), MouseAction::Disabled, "0"},
        LimitCase{"action_over_its_byte", "ButtonMap1=257", Field("ButtonMap1"),
                  MouseAction::Disabled, "257"},
        LimitCase{"last_action", "ButtonMap3=10", Field("ButtonMap3"), MouseAction::Reload,
                  std::nullopt},
        LimitCase{"repeat_rate_past_the_slider", "AutoFire4=26", Field("AutoFire4"), 25, "26"},
        LimitCase{"unknown_off_screen_button", "SetOffScreenAs=6", Field("SetOffScreenAs"), 0, "6"},
        LimitCase{"key_past_the_table", "ButtonRemap1=79", Field("ButtonRemap1"), 0, "79"},
        LimitCase{"last_key", "ButtonRemap6=78", Field("ButtonRemap6"), 78, std::nullopt},
        LimitCase{"flag_of_another_value", "FreeMouseCursor=5", Field("FreeMouseCursor"), 1, "5"},
        LimitCase{"text_is_no_action", "ButtonMap4=off", Field("ButtonMap4"), MouseAction::Disabled,
                  "off", LimitReason::NoNumber},
        LimitCase{"long_value_is_cut_for_the_line", "YCenter=" + std::string(30, '9'),
                  Field("YCenter"), 10000, std::string(24, '9') + "..."},
        LimitCase{"control_bytes_are_not_passed_on", "RightEdge=99999\x1b[2J", Field("RightEdge"),
                  10000, "99999?[2J", LimitReason::NotPlain}),
    [](const auto& tc) { return std::string(tc.param.name); });

// UpEdge, DownEdge, Sensitivity and ButtonMap2 are out of limits, in that order in the file.
TEST(LoadProfileTest, WithinLimitsListsEveryLimitedValueInTableOrder) {
  TempFolder folder;
  WriteFile(folder / "p.ini",
            "[GunProfile]\r\nUpEdge=99999999\r\nDownEdge=-5\r\nSensitivity=300\r\n"
            "ButtonMap2=99\r\nLeftEdge=500\r\n");
  GunSettings settings;
  std::vector<LimitedValue> limited;
  ASSERT_TRUE(LoadProfileWithinLimits(folder / "p.ini", settings, limited));
  std::vector<std::string_view> names;
  for (const LimitedValue& value : limited) names.push_back(value.Field->Name);
  // The list follows the settings table, not the file: ButtonMap2 comes first though it is written
  // last.
  EXPECT_THAT(names, testing::ElementsAre("ButtonMap2", "Sensitivity", "UpEdge", "DownEdge"));
  // LeftEdge=500 is within limits, so it is used unchanged and not listed.
  EXPECT_EQ(settings.LeftEdge, 500);
}

// Starting from all fields at 0xFFFF shows the load writes a default into every field the file
// does not name.
TEST(LoadProfileTest, OnlyUpEdgeGivesItAndTheDefaultsForEveryOtherField) {
  TempFolder folder;
  WriteFile(folder / "p.ini", "[GunProfile]\r\nUpEdge=40\r\n");
  GunSettings settings = EveryField([](std::size_t) { return 0xFFFFu; });
  ASSERT_TRUE(LoadProfile(folder / "p.ini", settings));
  GunSettings expected = kDefaults;
  expected.UpEdge = 40;
  EXPECT_EQ(settings, expected);
}

// Without limits each value is only cut to its field width. 257 in an 8-bit field gives 1, 65537
// in a 16-bit field gives 1, and -1 gives 255 or 65535. "300abc" reads its leading 300, and the
// quoted "9" gives 9.
TEST(LoadProfileTest, CutsValuesToTheFieldWidthAndChecksNoRange) {
  TempFolder folder;
  WriteFile(folder / "p.ini",
            "[GunProfile]\nButtonMap1=257\nUpEdge=65537\nButtonMap2=42\nAutoFire1=-1\n"
            "DownEdge=-1\nLeftEdge=300abc\nSensitivity=\"9\"\n");
  GunSettings settings;
  ASSERT_TRUE(LoadProfile(folder / "p.ini", settings));
  EXPECT_EQ(settings.ButtonMap1, 1);
  EXPECT_EQ(settings.UpEdge, 1);
  EXPECT_EQ(settings.ButtonMap2, 42);
  EXPECT_EQ(settings.AutoFire1, 255);
  EXPECT_EQ(settings.DownEdge, 65535);
  EXPECT_EQ(settings.LeftEdge, 300);
  EXPECT_EQ(settings.Sensitivity, 9);
}

// The whole new file, header included, must match kDefaultProfileText byte for byte, with CRLF
// after every line.
TEST(SaveProfileTest, NewFileIsTheSectionAndThe36KeysInOrderWithCrlf) {
  TempFolder folder;
  std::string reason;
  ASSERT_TRUE(SaveProfile(folder / "p.ini", kDefaults, &reason)) << reason;
  EXPECT_EQ(ReadFile(folder / "p.ini"), kDefaultProfileText);
}

// One settings value that must survive a save and a load.
struct Extreme {
  const char* name;
  GunSettings settings;
  friend void PrintTo(const Extreme& e, std::ostream* os) { *os << e.name; }
};

class RoundTrip : public testing::TestWithParam<Extreme> {};

// Loads into the Garbage fill, so a field the save left out would show as a mismatch.
TEST_P(RoundTrip, GivesBackEveryField) {
  TempFolder folder;
  ASSERT_TRUE(SaveProfile(folder / "p.ini", GetParam().settings));
  GunSettings loaded = Garbage();
  ASSERT_TRUE(LoadProfile(folder / "p.ini", loaded));
  EXPECT_EQ(loaded, GetParam().settings);
}

// Each row is a different value profile for every field.
INSTANTIATE_TEST_SUITE_P(
    ProfileFile, RoundTrip,
    testing::Values(Extreme{"all_zero", EveryField([](std::size_t) { return 0u; })},
                    Extreme{"all_at_their_width", EveryField([](std::size_t) { return 0xFFFFu; })},
                    Extreme{"top_bit_only", EveryField([](std::size_t i) {
                              // Only the top bit set, for each field's width: 0x80 for 8-bit
                              // fields, 0x8000 for the rest.
                              return kSettingsFields[i].Bits() == 8 ? 0x80u : 0x8000u;
                            })},
                    Extreme{"each_its_own", EveryField([](std::size_t i) {
                              // A different value per field, e.g. field 0 gets 1 and field 1 gets
                              // 8; the 16-bit fields are scaled by 1001, and EveryField cuts any
                              // result that overflows.
                              return static_cast<unsigned>(i * 7 + 1) *
                                     (kSettingsFields[i].Bits() == 8 ? 1u : 1001u);
                            })},
                    Extreme{"windows_written", kWindowsWritten}));

// 0xFFFF in every field must be written as 255 or 65535, never as -1 or with leading zeros.
TEST(SaveProfileTest, WritesUnsignedDecimalsWithoutSignOrPadding) {
  TempFolder folder;
  ASSERT_TRUE(SaveProfile(folder / "p.ini", EveryField([](std::size_t) { return 0xFFFFu; })));
  const std::string text = ReadFile(folder / "p.ini");
  EXPECT_THAT(text, HasSubstr("\r\nButtonMap1=255\r\n"));
  EXPECT_THAT(text, HasSubstr("\r\nUpEdge=65535\r\n"));
  EXPECT_THAT(text, testing::Not(HasSubstr("-")));
}

// A file written on Windows must load into exactly kWindowsWritten.
TEST(WindowsProfileTest, LoadsExactly) {
  GunSettings settings;
  ASSERT_TRUE(LoadProfile(kData / "windows_written.ini", settings));
  EXPECT_EQ(settings, kWindowsWritten);
}

// Saving the values a file already holds must reproduce it exactly, so a save edits values in
// place and rewrites nothing else.
TEST(WindowsProfileTest, SavingTheSameSettingsChangesNoByte) {
  TempFolder folder;
  const std::string original = ReadFile(kData / "windows_written.ini");
  WriteFile(folder / "p.ini", original);
  ASSERT_TRUE(SaveProfile(folder / "p.ini", kWindowsWritten));
  EXPECT_EQ(ReadFile(folder / "p.ini"), original);
}

// A comment, a foreign section before, and an UpEdge inside a later section all must stay as they
// are.
TEST(WindowsProfileTest, KeepsForeignSectionsThroughASave) {
  TempFolder folder;
  constexpr std::string_view before = "; set up by the arcade\r\n[Notes]\r\nOwner=Hall 3\r\n\r\n";
  constexpr std::string_view after = "[Display]\r\nScale=2\r\nUpEdge=77\r\n";
  WriteFile(folder / "p.ini",
            std::string(before) + ReadFile(kData / "windows_written.ini") + std::string(after));
  // Only the GunProfile section's values may change; the expected text is before, then the default
  // profile, then after.
  ASSERT_TRUE(SaveProfile(folder / "p.ini", kDefaults));
  // Values change in place; the section keeps its order and its neighbours.
  EXPECT_EQ(ReadFile(folder / "p.ini"),
            std::string(before) + std::string(kDefaultProfileText) + std::string(after));
}

// The file uses LF only and holds one key in lower case with blanks around '='.
TEST(SaveProfileTest, FileWithLfKeepsLfAndGetsTheMissingKeys) {
  TempFolder folder;
  WriteFile(folder / "p.ini", "[Other]\nA=1\n[GunProfile]\nupedge = 40\n");
  // kWindowsWritten gives UpEdge 120, ButtonMap1 2 and YCenter 4999.
  ASSERT_TRUE(SaveProfile(folder / "p.ini", kWindowsWritten));
  const std::string text = ReadFile(folder / "p.ini");
  EXPECT_THAT(text, testing::Not(HasSubstr("\r")));
  // The existing key keeps its spelling and spacing with the new value. The missing keys follow
  // it, in table order, with LF.
  EXPECT_THAT(text,
              testing::StartsWith("[Other]\nA=1\n[GunProfile]\nupedge = 120\nButtonMap1=2\n"));
  EXPECT_THAT(text, testing::EndsWith("\nYCenter=4999\n"));
  GunSettings loaded;
  ASSERT_TRUE(LoadProfile(folder / "p.ini", loaded));
  EXPECT_EQ(loaded, kWindowsWritten);
}

// Six 50-character folders and a 204-character file name give a path far past 260 characters,
// while each single name stays short.
TEST(SaveProfileTest, PathsLongerThan260CharactersWork) {
  TempFolder folder;
  fs::path deep = folder.Path();
  for (int i = 0; i < 6; ++i) deep /= std::string(50, static_cast<char>('a' + i));
  fs::create_directories(deep);
  const fs::path path = deep / (std::string(200, 'p') + ".ini");
  // Checks the path really is long, so the test cannot pass on a short path.
  ASSERT_GT(path.string().size(), 500u);
  std::string reason;
  ASSERT_TRUE(SaveProfile(path, kWindowsWritten, &reason)) << reason;
  GunSettings loaded;
  ASSERT_TRUE(LoadProfile(path, loaded));
  EXPECT_EQ(loaded, kWindowsWritten);
}

#ifdef _WIN32
// Windows keeps no permission bits; what a file has of its own are its
// attributes.
TEST(SaveProfileTest, KeepsTheAttributesOfAnExistingFile) {
  // Hidden is an attribute the save must carry over to the file it writes.
  TempFolder folder;
  WriteFile(folder / "p.ini", "[GunProfile]\r\n");
  const std::wstring path = (folder / "p.ini").wstring();
  ASSERT_TRUE(::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(SaveProfile(folder / "p.ini", kDefaults));
  EXPECT_EQ(::GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_HIDDEN,
            DWORD{FILE_ATTRIBUTE_HIDDEN});
  EXPECT_EQ(ReadFile(folder / "p.ini"), kDefaultProfileText);
}

// A read-only file must refuse the save with ERROR_ACCESS_DENIED's own message.
TEST(SaveProfileTest, ReadOnlyFileIsRefusedAndKept) {
  TempFolder folder;
  WriteFile(folder / "p.ini", kDefaultProfileText);
  const std::wstring path = (folder / "p.ini").wstring();
  ASSERT_TRUE(::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
  std::string reason;
  EXPECT_FALSE(SaveProfile(folder / "p.ini", kWindowsWritten, &reason));
  EXPECT_EQ(reason, SystemMessage(ERROR_ACCESS_DENIED));
  ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  // The old content is untouched, and the listing shows no temporary file left behind.
  EXPECT_EQ(ReadFile(folder / "p.ini"), kDefaultProfileText);
  EXPECT_EQ(FilesIn(folder.Path()), std::vector<fs::path>{"p.ini"});
}
#else
// Owner read-write plus group read is not what a new file would get here, so a save that rewrote
// the file without copying them would show.
TEST(SaveProfileTest, KeepsThePermissionsOfAnExistingFile) {
  TempFolder folder;
  WriteFile(folder / "p.ini", "[GunProfile]\r\n");
  fs::permissions(folder / "p.ini",
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(SaveProfile(folder / "p.ini", kDefaults));
  EXPECT_EQ(fs::status(folder / "p.ini").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}
#endif

#ifndef _WIN32  // links: mingw's std::filesystem makes none, wine 8 keeps none
// The save must write into the file the link points to, not replace the link with a regular file.
TEST(SaveProfileTest, WritesThroughALinkAndKeepsIt) {
  TempFolder folder;
  fs::create_directory(folder / "real");
  WriteFile(folder / "real" / "p.ini", "[Notes]\r\nA=1\r\n");
  fs::create_symlink(folder / "real" / "p.ini", folder / "link.ini");
  ASSERT_TRUE(SaveProfile(folder / "link.ini", kDefaults));
  EXPECT_TRUE(fs::is_symlink(folder / "link.ini"));
  EXPECT_EQ(ReadFile(folder / "real" / "p.ini"),
            "[Notes]\r\nA=1\r\n" + std::string(kDefaultProfileText));
  // No temporary file may be left beside the real file either.
  EXPECT_EQ(FilesIn(folder / "real"), std::vector<fs::path>{"p.ini"});
}
#endif

// Ways a save cannot happen; each leaves what was there as it was and no
// temporary file behind.
struct WriteFailure {
  // Shown in the test's name.
  const char* name;
  // Prepares the folder; returns the path to save to.
  fs::path (*prepare)(const fs::path& folder);
  // Exact reason text the save must give.
  std::string reason;
  friend void PrintTo(const WriteFailure& f, std::ostream* os) { *os << f.name; }
};

// Runs each WriteFailure row.
class SaveFailure : public testing::TestWithParam<WriteFailure> {};

// old.ini sits in the folder in every row, so a row that aims at it, or any stray write, would
// show as changed content.
TEST_P(SaveFailure, ReturnsFalseAndTouchesNothing) {
  TempFolder folder;
  WriteFile(folder / "old.ini", kDefaultProfileText);
  const fs::path path = GetParam().prepare(folder.Path());
  // Taken after prepare, so only files the save itself leaves behind count as a difference.
  std::vector<fs::path> filesBefore = FilesIn(folder.Path());
  std::string reason;
  EXPECT_FALSE(SaveProfile(path, kWindowsWritten, &reason));
  EXPECT_EQ(reason, GetParam().reason);
  EXPECT_EQ(FilesIn(folder.Path()), filesBefore);
  EXPECT_EQ(ReadFile(folder / "old.ini"), kDefaultProfileText);
}

INSTANTIATE_TEST_SUITE_P(
    ProfileFile, SaveFailure,
    testing::Values(
        WriteFailure{"folder_replaced_by_a_file",
                     [](const fs::path& f) {
                       // An empty file named Profiles stands where a folder is expected.
                       WriteFile(f / "Profiles", "");
                       // This path passes through the file, so the save fails on a component that
                       // is no folder.
                       return f / "Profiles" / "old.ini";
                     },
                     kNotAFolder},
        WriteFailure{"folder_missing", [](const fs::path& f) { return f / "gone" / "p.ini"; },
                     kNoSuchFolder},
        WriteFailure{"target_is_a_folder",
                     [](const fs::path& f) {
                       // A folder with a profile's name is the save target.
                       fs::create_directory(f / "dir.ini");
                       return f / "dir.ini";
                     },
                     kIsAFolder},
        WriteFailure{"name_too_long_for_the_system",
                     [](const fs::path& f) { return f / (std::string(300, 'n') + ".ini"); },
                     kNameTooLong},
        WriteFailure{"existing_file_too_large_to_be_a_profile",
                     [](const fs::path& f) {
                       // One byte over the limit makes an existing file no profile, so the save
                       // refuses to rewrite it.
                       WriteFile(f / "big.ini", std::string(kMaxProfileFileSize + 1, ';'));
                       return f / "big.ini";
                     },
                     "File too large for a profile (over 1 MB)"}));

// The section is present, but the file is twice the size limit, so the save must refuse it and
// keep every byte.
TEST(SaveProfileTest, TooLargeFileIsLeftAsItWas) {
  TempFolder folder;
  const std::string big = "[GunProfile]\n" + std::string(2 * kMaxProfileFileSize, ';');
  WriteFile(folder / "big.ini", big);
  EXPECT_FALSE(SaveProfile(folder / "big.ini", kDefaults));
  EXPECT_EQ(ReadFile(folder / "big.ini"), big);
}

#ifndef _WIN32
// Permission bits bind only an unprivileged user: when the tests run as
// root, the save runs in a child that has become "nobody".
constexpr int kSaved = 0, kRefused = 1, kCannotDropRoot = 77;

// Runs one save in a forked child and returns its exit code, or -1 if the child did not exit
// normally. The group is dropped before the user, since after setuid the child could no longer
// change it. _exit ends the child without running the parent's exit handlers.
int SaveAsUnprivilegedUser(const fs::path& path) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
      ::_exit(kCannotDropRoot);
    ::_exit(SaveProfile(path, kWindowsWritten) ? kSaved : kRefused);
  }
  // Stays 0 if waitpid fails, which then reads as a normal exit with code 0.
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child killed by a signal gives -1, which matches neither kSaved nor kRefused.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Permissions for the folder and for the file; only one of the two is read-only in each row.
struct ReadOnlyCase {
  const char* name;
  fs::perms folder;
  fs::perms file;
  friend void PrintTo(const ReadOnlyCase& c, std::ostream* os) { *os << c.name; }
};

class ReadOnly : public testing::TestWithParam<ReadOnlyCase> {};

// The unprivileged child must be refused, and the old file and the folder listing must stay as
// they were.
TEST_P(ReadOnly, SaveReturnsFalseAndKeepsTheOldFile) {
  TempFolder folder;
  // The child may be another user, so the folder must first let others in.
  fs::permissions(folder.Path(), fs::perms::all);  // others may reach it
  // Written while the folder is still writable; the read-only permissions come after.
  WriteFile(folder / "p.ini", kDefaultProfileText);
  fs::permissions(folder / "p.ini", GetParam().file);
  // The folder's own permissions are set last, so the file could still be created and changed
  // first.
  fs::permissions(folder.Path(), GetParam().folder);
  const int result = SaveAsUnprivilegedUser(folder / "p.ini");
  // Dropping root failed, so the permission test cannot be run here.
  if (result == kCannotDropRoot)
    SKIP_OUTSIDE_CI() << "root cannot become an unprivileged user here";
  EXPECT_EQ(result, kRefused);
  EXPECT_EQ(ReadFile(folder / "p.ini"), kDefaultProfileText);
  EXPECT_EQ(FilesIn(folder.Path()), std::vector<fs::path>{"p.ini"});
}

// Read for owner, group and others.
constexpr fs::perms kReadable =
    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
// Search (execute) for all three, so a folder can still be entered and its file opened.
constexpr fs::perms kEnterable =
    fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;

// A read-only folder leaves the file writable but allows no new files in the folder. A read-only
// file leaves the folder writable.
INSTANTIATE_TEST_SUITE_P(
    ProfileFile, ReadOnly,
    testing::Values(ReadOnlyCase{"read_only_folder", kReadable | kEnterable, fs::perms::all},
                    ReadOnlyCase{"read_only_file", fs::perms::all, kReadable}));

// Holds the process's file size limit low, so a write fails as on a full
// disk, for root too.
class FileSizeLimit {
 public:
  // Lowers the soft limit only and keeps the old limits to restore. A write past the limit then
  // fails as on a full disk, even as root.
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &m_old);
    // With SIGXFSZ ignored, a write past the limit returns EFBIG instead of ending the process.
    m_oldHandler = ::signal(SIGXFSZ, SIG_IGN);  // EFBIG instead of a signal
    rlimit limit = m_old;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Restores the limit and the old handler, so later tests can write files of any size.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &m_old);
    ::signal(SIGXFSZ, m_oldHandler);
  }

 private:
  // Both limits as they were before.
  rlimit m_old{};
  // The handler that was in place before, put back by the destructor.
  sighandler_t m_oldHandler;
};

// The save must fail partway through writing, yet the old file must stay whole and no temporary
// file may remain.
TEST(SaveProfileTest, FullDiskLeavesTheOldFileWholeAndNoTemporaryFile) {
  TempFolder folder;
  WriteFile(folder / "p.ini", kDefaultProfileText);
  std::string reason;
  bool saved = true;
  {
    // Scoped to this block, so the limit is lifted before the checks read files.
    FileSizeLimit limit(100);  // well below a profile's size
    saved = SaveProfile(folder / "p.ini", kWindowsWritten, &reason);
  }
  EXPECT_FALSE(saved);
  // strerror's text for EFBIG.
  EXPECT_EQ(reason, "File too large");
  EXPECT_EQ(ReadFile(folder / "p.ini"), kDefaultProfileText);
  EXPECT_EQ(FilesIn(folder.Path()), std::vector<fs::path>{"p.ini"});
}
#endif

// Files no profile should be; each loads or is refused in bounded time and
// memory: a loaded one gives the defaults wherever it holds no usable
// value, a refused one changes nothing.
struct HostileFile {
  // Shown in the test's name.
  const char* name;
  // Makes the hostile path in the given folder, or returns a system path.
  fs::path (*make)(const fs::path& folder);
  // Whether the load must succeed.
  bool loads;
  // The other fields must be defaults; for a refused row this value is unused, since Garbage is
  // expected.
  std::uint16_t upEdge;  // what it gives UpEdge when it loads
  friend void PrintTo(const HostileFile& h, std::ostream* os) { *os << h.name; }
};

class Hostile : public testing::TestWithParam<HostileFile> {};

// A loaded file must give kDefaults with the row's UpEdge, and a refused one must leave the
// Garbage fill.
TEST_P(Hostile, LoadsWithoutHarm) {
  TempFolder folder;
  const fs::path path = GetParam().make(folder.Path());
  GunSettings settings = Garbage();
  std::string reason;
  EXPECT_EQ(LoadProfile(path, settings, &reason), GetParam().loads) << reason;
  GunSettings expected = kDefaults;
  expected.UpEdge = GetParam().upEdge;
  EXPECT_EQ(settings, GetParam().loads ? expected : Garbage());
}

// A file that has no end without a writer, and a device, on each platform.
#ifdef _WIN32
const HostileFile kNoWriterRow{"pipe_without_writer",
                               [](const fs::path&) {
                                 // Lives until the test program ends; no one ever writes.
                                 static const HANDLE server = ::CreateNamedPipeW(
                                     L"\\\\.\\pipe\\vantor-profile-test", PIPE_ACCESS_DUPLEX,
                                     PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr);
                                 // Checked inside the lambda, since the handle is made once for
                                 // the whole test program.
                                 EXPECT_NE(server, INVALID_HANDLE_VALUE);
                                 // Opening a pipe that no one writes to would wait forever, so the
                                 // load must refuse it without reading.
                                 return fs::path(L"\\\\.\\pipe\\vantor-profile-test");
                               },
                               false, 31};
// NUL is a device, not a file, and must be refused.
const HostileFile kDeviceRow{"device", [](const fs::path&) { return fs::path("\\\\.\\NUL"); },
                             false, 31};
#else
// A FIFO without a writer would block on open or read; the load must refuse it instead.
const HostileFile kNoWriterRow{"fifo_without_writer",
                               [](const fs::path& f) {
                                 ::mkfifo((f / "p.ini").c_str(), 0600);
                                 // 0600: read and write for the owner only.
                                 return f / "p.ini";
                               },
                               false, 31};
// /dev/zero never ends, so only refusing it keeps the load bounded.
const HostileFile kDeviceRow{"device", [](const fs::path&) { return fs::path("/dev/zero"); }, false,
                             31};
#endif

// Each row pairs a hostile file with the outcome the load must give.
INSTANTIATE_TEST_SUITE_P(
    ProfileFile, Hostile,
    testing::Values(
        HostileFile{"binary",
                    [](const fs::path& f) {
                      // Fixed seed, so the same 64 KB come every run.
                      std::mt19937 random(7);
                      // 64 KB of random bytes.
                      std::string bytes(64 * 1024, '\0');
                      for (char& c : bytes) c = static_cast<char>(random());
                      return Written(f / "p.ini", bytes);
                    },
                    false, 31},
        HostileFile{"nul_bytes",
                    [](const fs::path& f) {
                      using namespace std::string_view_literals;
                      // The sv literal keeps the embedded NUL bytes, which a plain C string would
                      // end at. "Up\0Edge=9" must not count as UpEdge, and "UpEdge=4\0" followed
                      // by "0" gives 4, not 40.
                      return Written(f / "p.ini",
                                     "\0[Other]\n[GunProfile]\n\0\nUp\0Edge=9\nUpEdge=4\0"
                                     "0\n"sv);
                    },
                    true, 4},
        HostileFile{"ten_thousand_sections",
                    [](const fs::path& f) {
                      // Ten thousand sections, each with its own UpEdge=1, come before the real
                      // one; only the GunProfile section's 40 may be used.
                      std::string text;
                      for (int i = 0; i < 10000; ++i)
                        text += "[S" + std::to_string(i) + "]\nUpEdge=1\n";
                      return Written(f / "p.ini", text + "[GunProfile]\nUpEdge=40\n");
                    },
                    true, 40},
        HostileFile{"one_megabyte_line",  // 10^n - 1 keeps its low 16 bits set
                    [](const fs::path& f) {
                      // 10^1000000 - 1 is divisible by no power of two, and 10^n is divisible by
                      // 2^16 once n is 16 or more. The million nines therefore keep 0xFFFF in
                      // their low 16 bits and give 65535.
                      return Written(f / "p.ini",
                                     "[GunProfile]\nUpEdge=" + std::string(1000000, '9'));
                    },
                    true, 65535},
        HostileFile{"exactly_the_size_limit",
                    [](const fs::path& f) {
                      // Padded with ';' to exactly kMaxProfileFileSize bytes, which must still
                      // load.
                      std::string text = "[GunProfile]\nUpEdge=40\n";
                      return Written(f / "p.ini",
                                     text + std::string(kMaxProfileFileSize - text.size(), ';'));
                    },
                    true, 40},
        HostileFile{"one_byte_over_the_size_limit",
                    [](const fs::path& f) {
                      // One more ';' than the row above, so the size limit's edge is pinned from
                      // both sides.
                      std::string text = "[GunProfile]\nUpEdge=40\n";
                      return Written(
                          f / "p.ini",
                          text + std::string(kMaxProfileFileSize + 1 - text.size(), ';'));
                    },
                    false, 31},
        HostileFile{"fifty_megabytes",
                    [](const fs::path& f) {
                      // Zero-padded to 50 MB after a valid section, so only the size check can
                      // refuse it.
                      const fs::path path = Written(f / "p.ini", "[GunProfile]\nUpEdge=40\n");
                      fs::resize_file(path, 50u * 1024 * 1024);
                      return path;
                    },
                    false, 31},
        kNoWriterRow, kDeviceRow,
        HostileFile{"folder",
                    [](const fs::path& f) {
                      // A folder named like the profile, refused here as a load target.
                      fs::create_directory(f / "p.ini");
                      return f / "p.ini";
                    },
                    false, 31}));

}  // namespace
}  // namespace vantor
