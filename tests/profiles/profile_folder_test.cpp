/*
 * Checks how the profiles folder is chosen and how the files in it are found and named.
 * ChooseProfilesFolder is fed explicit places (override, program folder, XDG data home, home, and
 * sometimes a beside-the-program-only flag), so each step of the rule is tested without touching
 * the real environment. GetProfilesFolder and GetProgramFolder are tested live, through the
 * VANTOR_PROFILES_DIR variable and the test binary's own location. ProfilesFolderExists,
 * CreateProfilesFolder, ListProfiles, ListedProfilePath and ProfileDisplayName are checked against
 * real files made in a fresh TempFolder per test. The two tests that set VANTOR_PROFILES_DIR clear
 * it again, so other tests see no override.
 */
#include "profiles/profile_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <random>

#include "files/program_folder.h"
#include "tests/support/temp_folder.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;
using testing_support::TempFolder;
using testing_support::WriteFile;

// A null value removes the variable. On Windows _putenv_s removes a variable given an empty value,
// so null is passed there as "". On POSIX, setenv's third argument of 1 replaces any value already
// set.
void SetEnvironment(const char* name, const char* value) {
#ifdef _WIN32
  ::_putenv_s(name, value ? value : "");  // an empty value removes it
#else
  if (value)
    ::setenv(name, value, 1);
  else
    ::unsetenv(name);
#endif
}

// What lies beside the program in a case of the folder rule.
enum class Beside { Nothing, ProfilesFolder, ProfilesFile };

// One row of the folder rule: the places handed to ChooseProfilesFolder, what the temp program
// folder holds, and the folder expected back, where nullopt means none is chosen.
struct FolderCase {
  const char* name;
  // An empty string means no override: the rows with "" fall through to the next step of the rule.
  std::string override;
  Beside beside;
  std::string xdgDataHome;
  std::string home;
  std::optional<std::string> expected;  // "<program>/..." is below the program folder
  // gtest prints the row's name in test names and failures instead of dumping the struct.
  friend void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }
};

class FolderRule : public testing::TestWithParam<FolderCase> {};

// The table's absolute paths ("/xdg") are absolute on this platform too:
// Windows wants a drive for that.
std::string Absolute(const std::string& path) {
#ifdef _WIN32
  // "/xdg" becomes "C:/xdg". Only paths starting with '/' change, so the relative "xdg", the empty
  // strings and "<program>/..." keep their meaning on both platforms.
  if (path.starts_with('/')) return "C:" + path;
#endif
  return path;
}

// Every path in the row, the expected one too, is made absolute the same way, so they compare
// equal on Windows.
TEST_P(FolderRule, ChoosesTheFolder) {
  FolderCase c = GetParam();
  c.override = Absolute(c.override);
  c.xdgDataHome = Absolute(c.xdgDataHome);
  c.home = Absolute(c.home);
  if (c.expected) c.expected = Absolute(*c.expected);
  // A fresh folder stands in for the program folder, so the beside-the-program check sees only
  // what this row puts there.
  TempFolder program;
  if (c.beside == Beside::ProfilesFolder) fs::create_directory(program / "Profiles");
  // A regular file named Profiles, to show that only a directory counts as the folder beside the
  // program.
  if (c.beside == Beside::ProfilesFile) WriteFile(program / "Profiles", "");
  // Fields in order: override, program folder, XDG data home, home; the beside-only flag is left
  // at its default.
  const auto chosen = ChooseProfilesFolder({c.override, program.Path(), c.xdgDataHome, c.home});
  if (!c.expected) {
    EXPECT_EQ(chosen, std::nullopt);
    return;
  }
  // "<program>/Profiles" is rebuilt as program.Path() / "Profiles"; every other expected value is
  // compared as a plain path.
  constexpr std::string_view kProgram = "<program>/";
  const std::string_view expected = *c.expected;
  EXPECT_EQ(chosen, expected.starts_with(kProgram)
                        ? program.Path() / expected.substr(kProgram.size())
                        : fs::path(expected));
}

// The rows give the order of precedence: the override beats a Profiles folder beside the program,
// which beats XDG data home + "/VantorPanel/Profiles", which beats home +
// "/.local/share/VantorPanel/Profiles". A relative XDG data home is skipped for home, and with
// nothing set no folder is chosen.
INSTANTIATE_TEST_SUITE_P(
    ProfilesFolder, FolderRule,
    testing::Values(FolderCase{"override_wins", "/kiosk/profiles", Beside::ProfilesFolder, "/xdg",
                               "/home/u", "/kiosk/profiles"},
                    FolderCase{"beside_the_program", "", Beside::ProfilesFolder, "/xdg", "/home/u",
                               "<program>/Profiles"},
                    FolderCase{"plain_file_beside_the_program_is_not_it", "", Beside::ProfilesFile,
                               "/xdg", "/home/u", "/xdg/VantorPanel/Profiles"},
                    FolderCase{"xdg_data_home", "", Beside::Nothing, "/xdg", "/home/u",
                               "/xdg/VantorPanel/Profiles"},
                    FolderCase{"relative_xdg_data_home_is_ignored", "", Beside::Nothing, "xdg",
                               "/home/u", "/home/u/.local/share/VantorPanel/Profiles"},
                    FolderCase{"home", "", Beside::Nothing, "", "/home/u",
                               "/home/u/.local/share/VantorPanel/Profiles"},
                    FolderCase{"nowhere", "", Beside::Nothing, "", "", std::nullopt}));

// The override goes through the real environment into the live rule, and is removed afterwards so
// it cannot leak into later tests. The EXPECT_NE shows the folder changes once it is gone.
TEST(ProfilesFolderTest, EnvironmentOverrideReachesTheLiveRule) {
  SetEnvironment("VANTOR_PROFILES_DIR", "/kiosk/profiles");
  EXPECT_EQ(GetProfilesFolder(), fs::path("/kiosk/profiles"));
  SetEnvironment("VANTOR_PROFILES_DIR", nullptr);
  EXPECT_NE(GetProfilesFolder(), fs::path("/kiosk/profiles"));
}

// The program folder is the one holding the running executable, here the profiles_tests binary
// itself.
TEST(ProfilesFolderTest, ProgramFolderHoldsThisTest) {
  const auto folder = GetProgramFolder();
  ASSERT_TRUE(folder);
#ifdef _WIN32
  EXPECT_TRUE(fs::is_regular_file(*folder / "profiles_tests.exe"));
#else
  EXPECT_TRUE(fs::is_regular_file(*folder / "profiles_tests"));
#endif
}

// Where profiles live beside the program alone (Windows), that folder is
// chosen before it exists, and no desktop folder ever is.
TEST(ProfilesFolderTest, BesideProgramOnlyChoosesThatFolderExistingOrNot) {
  TempFolder program;
  // The fifth field true selects the rule where profiles live beside the program only.
  const ProfilesFolderPlaces places{"", program.Path(), "/xdg", "/home/u", true};
  // The folder is chosen before it exists and again after it is made, with no fallback to /xdg or
  // home.
  EXPECT_EQ(ChooseProfilesFolder(places), program / "Profiles");
  fs::create_directory(program / "Profiles");
  EXPECT_EQ(ChooseProfilesFolder(places), program / "Profiles");
  // The override still wins under this rule.
  EXPECT_EQ(ChooseProfilesFolder({"/kiosk", program.Path(), "", "", true}), fs::path("/kiosk"));
  // With no program folder nothing is chosen, even though /xdg and home are given.
  EXPECT_EQ(ChooseProfilesFolder({"", std::nullopt, "/xdg", "/home/u", true}), std::nullopt);
}

// With the override cleared, the platform's own rule decides. Only the beside-only rule gives a
// folder known in advance; elsewhere it depends on the machine's environment, so the test asks
// only that some folder is found.
TEST(ProfilesFolderTest, LiveRuleOfThisPlatform) {
  SetEnvironment("VANTOR_PROFILES_DIR", nullptr);
  const auto program = GetProgramFolder();
  ASSERT_TRUE(program);
  if (ProfilesOnlyBesideProgram())
    EXPECT_EQ(GetProfilesFolder(), *program / "Profiles");
  else
    EXPECT_NE(GetProfilesFolder(), std::nullopt);
}

TEST(ProfilesFolderTest, PlainFileNamedProfilesIsNoFolder) {
  TempFolder program;
  WriteFile(program / "Profiles", "");
  // A regular file of that name does not count as the folder. Creating fails and gives a reason,
  // and the file is left in place.
  EXPECT_FALSE(ProfilesFolderExists(program / "Profiles"));
  std::string reason;
  EXPECT_FALSE(CreateProfilesFolder(program / "Profiles", &reason));
  EXPECT_FALSE(reason.empty());
  EXPECT_TRUE(fs::is_regular_file(program / "Profiles"));
}

TEST(ProfilesFolderTest, CreateMakesMissingParentsAndAcceptsAnExistingFolder) {
  TempFolder home;
  // None of .local/share/VantorPanel exists yet under the temp folder, so creating must make every
  // missing parent.
  const fs::path folder = home / ".local/share/VantorPanel/Profiles";
  EXPECT_FALSE(ProfilesFolderExists(folder));
  EXPECT_TRUE(CreateProfilesFolder(folder));
  EXPECT_TRUE(ProfilesFolderExists(folder));
  // A folder that already exists is accepted, and the reason argument can be left out.
  EXPECT_TRUE(CreateProfilesFolder(folder));
}

// The 1000 offset gives every name four digits, so name order matches number order: i = 5 gives
// "p1005.ini" and i = 149 gives "p1149.ini", which with its terminator fits the 16-byte buffer.
std::string NumberedName(std::size_t i) {
  char name[16];
  std::snprintf(name, sizeof name, "p%zu.ini", 1000 + i);
  return name;
}

TEST(ListProfilesTest, OfOneHundredAndFiftyListsTheFirstHundredByName) {
  TempFolder folder;
  std::vector<std::string> names;
  for (std::size_t i = 0; i < 150; ++i) names.push_back(NumberedName(i));
  // A fixed seed makes creation order differ from name order while staying the same on every run.
  std::shuffle(names.begin(), names.end(), std::mt19937(3));
  for (const std::string& name : names) WriteFile(folder / name, "");
  const std::vector<std::string> listed = ListProfiles(folder.Path());
  // The listing is cut at kMaxListedProfiles, and the names kept are the first by name, p1000.ini
  // onward, not the first created.
  ASSERT_EQ(listed.size(), kMaxListedProfiles);
  for (std::size_t i = 0; i < listed.size(); ++i) EXPECT_EQ(listed[i], NumberedName(i));
}

TEST(ListProfilesTest, ListsRegularIniFilesInAnyCase) {
  TempFolder folder;
  // Only "a.ini", "B.INI" and "c.Ini" should list: a regular file ending in .ini in any case and
  // with something before it. ".ini", "f.in", "d.txt" and "e.ini.bak" are not listed.
  for (const char* name : {"a.ini", "B.INI", "c.Ini", "d.txt", "e.ini.bak", ".ini", "f.in"})
    WriteFile(folder / name, "");
  // A directory with an .ini name is not listed.
  fs::create_directory(folder / "folder.ini");
#ifndef _WIN32  // links: mingw's std::filesystem makes none, wine 8 keeps none
  // Links are left out whether they point outside the folder or at a profile inside it.
  fs::create_symlink("/etc/passwd", folder / "link.ini");
  fs::create_symlink(folder / "a.ini", folder / "inside.ini");
#endif
  // Names holding a newline or a backslash are left out even though the files are real.
  WriteFile(folder / "new\nline.ini", "");
  WriteFile(folder / "back\\slash.ini", "");
  EXPECT_THAT(ListProfiles(folder.Path()), ElementsAre("a.ini", "B.INI", "c.Ini"));
}

// Letters compare without case, but folded to upper case. "Z.ini" comes before "_x.ini" because
// '_' (0x5F) lies after 'Z' (0x5A), though it would lie before 'z'. "a1.ini" comes before
// "A10.ini" because '.' (0x2E) is below '0' (0x30).
TEST(ListProfilesTest, SortsAsAWindowsFolderListing) {
  TempFolder folder;
  for (const char* name : {"b.ini", "_x.ini", "A.ini", "Z.ini", "a.ini", "a1.ini", "A10.ini"})
    WriteFile(folder / name, "");
#ifdef _WIN32
  // Names that differ in case only are one file there: "a.ini" opened "A.ini".
  EXPECT_THAT(ListProfiles(folder.Path()),
              ElementsAre("A.ini", "a1.ini", "A10.ini", "b.ini", "Z.ini", "_x.ini"));
#else
  // Where two names differ in case only, the upper-case one comes first.
  EXPECT_THAT(ListProfiles(folder.Path()),
              ElementsAre("A.ini", "a.ini", "a1.ini", "A10.ini", "b.ini", "Z.ini", "_x.ini"));
#endif
}

TEST(ListProfilesTest, MissingFolderListsNothing) {
  TempFolder folder;
  // A missing folder, and a plain file in its place, both list nothing instead of failing.
  EXPECT_THAT(ListProfiles(folder / "Profiles"), IsEmpty());
  WriteFile(folder / "Profiles", "");
  EXPECT_THAT(ListProfiles(folder / "Profiles"), IsEmpty());
}

// Parameterized by the name handed to ListedProfilePath.
class UnsafeName : public testing::TestWithParam<std::string_view> {};

TEST_P(UnsafeName, IsNeverFollowed) {
  // Each of these names yields no path: empty, "." and "..", either separator, an absolute path,
  // and control characters.
  EXPECT_EQ(ListedProfilePath("/profiles", GetParam()), std::nullopt);
}

// The explicit length of 6 keeps the embedded NUL in the name instead of ending it after "x".
INSTANTIATE_TEST_SUITE_P(ProfilesFolder, UnsafeName,
                         testing::Values("", ".", "..", "../x.ini", "..\\x.ini", "a/b.ini",
                                         "/etc/passwd", "a\\b.ini", "x\n.ini", "x\r.ini",
                                         "x\x7f.ini", std::string_view("x\0.ini", 6)));

TEST(ListedProfilePathTest, JoinsAPlainNameAndRefusesALink) {
  TempFolder folder;
  // Dots at the start or inside a name are accepted as long as the name is a plain file name; it
  // is joined to the folder.
  EXPECT_EQ(ListedProfilePath(folder.Path(), "..Arcade..ini"), folder / "..Arcade..ini");
#ifndef _WIN32  // links: mingw's std::filesystem makes none, wine 8 keeps none
  fs::create_symlink("/etc/passwd", folder / "link.ini");
  // The link is refused by looking at the file system: its name alone would pass.
  EXPECT_EQ(ListedProfilePath(folder.Path(), "link.ini"), std::nullopt);
#endif
}

TEST(ProfileDisplayNameTest, CutsAtTheLastDot) {
  // Only the last dot counts, in any case of extension: "v1.2.INI" gives "v1.2", and a name
  // without a dot stays whole.
  EXPECT_EQ(ProfileDisplayName("Arcade.ini"), "Arcade");
  EXPECT_EQ(ProfileDisplayName("v1.2.INI"), "v1.2");
  EXPECT_EQ(ProfileDisplayName("plain"), "plain");
}

}  // namespace
}  // namespace vantor
