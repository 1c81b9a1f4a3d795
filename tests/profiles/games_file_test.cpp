// The games file as a user leaves it after editing it by hand: what it
// assigns, and what every change keeps of it.
#include "profiles/games_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "files/file_lock.h"
#include "profiles/profile_folder.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_folder.h"

namespace vantor {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

using A = GameAssignment;

struct ReadCase {
  std::string name;
  std::string text;
  std::vector<GameAssignment> assignments;
  friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }
};

class GamesFileReads : public testing::TestWithParam<ReadCase> {};

TEST_P(GamesFileReads, FindsTheAssignments) {
  // Every read case is also text GamesTextProblem accepts, so skipped lines, duplicates and lines
  // before any section never count as damage that refuses the file.
  EXPECT_EQ(GamesTextProblem(GetParam().text), std::nullopt) << "a file a user may write";
  EXPECT_EQ(GamesFile(GetParam().text).Assignments(), GetParam().assignments);
}

// The cases trace the reading rules. Lines starting with ';' or '#', and blank lines, assign
// nothing. Names and values lose spaces and tabs around them. Keys and sections compare without
// regard to case; the first of a name wins and keeps its own spelling ("USB-1", not "usb-1").
// Lines before any section, lines with no name or no value, and a stray ']' are skipped. The UTF-8
// mark is no part of the first section's name. Bytes beyond ASCII pass through unchanged.
INSTANTIATE_TEST_SUITE_P(
    HandEdited, GamesFileReads,
    testing::Values(
        ReadCase{"Empty", "", {}},
        ReadCase{
            "CommentsAndBlanks",
            "; my games\r\n# also a comment\r\n\r\n[hotd.exe]\r\n; 1=off\r\n  usb-1-2 = hotd \r\n",
            {A{"hotd.exe", "usb-1-2", "hotd"}}},
        ReadCase{"TwoSectionsLfOnly",
                 "[a]\n1=x\n2=y\n[b]\n1=z",
                 {A{"a", "1", "x"}, A{"a", "2", "y"}, A{"b", "1", "z"}}},
        ReadCase{"LinesBeforeAnySectionAssignNothing", "1=x\n[a]\n1=y\n", {A{"a", "1", "y"}}},
        ReadCase{"FirstKeyOfANameWins", "[a]\n1=x\n1=y\n", {A{"a", "1", "x"}}},
        ReadCase{"KeysCompareRegardlessOfCase", "[a]\nUSB-1=x\nusb-1=y\n", {A{"a", "USB-1", "x"}}},
        ReadCase{"FirstSectionOfANameWins", "[a]\n1=x\n[A]\n2=y\n", {A{"a", "1", "x"}}},
        ReadCase{
            "LinesNotUnderstoodAreSkipped", "[a]\nnonsense\n=x\n1=\n]\n2=z\n", {A{"a", "2", "z"}}},
        ReadCase{"Utf8MarkIsNoPartOfTheName", "\xEF\xBB\xBF[a]\n1=x\n", {A{"a", "1", "x"}}},
        ReadCase{"TabsAndTheSystemsCodePage",
                 "[sp\xE4l.exe]\t; ANSI\n\t1\t=\tx\n",
                 {A{"sp\xE4l.exe", "1", "x"}}}),
    CaseName{});

// One edit and the exact text expected afterwards, so a case fails on any byte moved, dropped or
// added outside the lines the edit touches.
struct ChangeCase {
  std::string name;
  std::string before;
  std::string program, adapter, profile;  // an empty profile removes
  std::string after;
  friend void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }
};

class GamesFileChanges : public testing::TestWithParam<ChangeCase> {};

TEST_P(GamesFileChanges, KeepEveryOtherByte) {
  const ChangeCase& c = GetParam();
  GamesFile games(c.before);
  // An empty profile makes the case a Remove. An empty adapter as well, as in
  // RemovesEveryAdapterOfTheProgram, removes every adapter of the program. A section left with
  // neither key nor comment goes, together with its blank lines and the blank line above it; one
  // still holding a comment stays. Removing what is not there leaves the text as it was.
  if (c.profile.empty())
    games.Remove(c.program, c.adapter);
  else
    games.Set(c.program, c.adapter, c.profile);
  EXPECT_EQ(games.Text(), c.after);
}

// A first section in an empty file ends its lines with "\n". A new section in a non-empty file
// follows one blank line and uses the file's line ending. A replaced line keeps its indent and the
// key's spelling, but not the spacing around '=' or a trailing comment. A new key goes right after
// the section's last non-blank line, below a comment there and above the blank before the next
// section. A last line without break gets one first.
INSTANTIATE_TEST_SUITE_P(
    HandEdited, GamesFileChanges,
    testing::Values(
        ChangeCase{"NewFile", "", "hotd.exe", "usb-1", "hotd", "[hotd.exe]\nusb-1=hotd\n"},
        ChangeCase{"NewSectionAfterCommentsWithTheirLineEnding", "; mine\r\n[a]\r\n1=x\r\n", "b",
                   "2", "y", "; mine\r\n[a]\r\n1=x\r\n\r\n[b]\r\n2=y\r\n"},
        ChangeCase{"ReplacesInPlaceKeepingSpellingAndBlanks", "[A]\n  USB-1 = old ; n\n[b]\n", "a",
                   "usb-1", "new", "[A]\n  USB-1=new\n[b]\n"},
        ChangeCase{"AddsAfterTheSectionsLastLineNotAtTheEnd", "[a]\n1=x\n; note\n\n[b]\n1=y\n", "a",
                   "2", "z", "[a]\n1=x\n; note\n2=z\n\n[b]\n1=y\n"},
        ChangeCase{"AddsToALastLineWithoutBreak", "[a]\n1=x", "a", "2", "z", "[a]\n1=x\n2=z\n"},
        ChangeCase{"RemovesOneAdapter", "[a]\n1=x\n2=y\n", "a", "1", "", "[a]\n2=y\n"},
        ChangeCase{"RemovesTheSectionLeftEmptyAndItsBlankLine", "; c\n\n[a]\n1=x\n\n[b]\n1=y\n",
                   "A", "1", "", "; c\n[b]\n1=y\n"},
        ChangeCase{"KeepsASectionThatStillHasAComment", "[a]\n; why\n1=x\n", "a", "", "",
                   "[a]\n; why\n"},
        ChangeCase{"RemovesEveryAdapterOfTheProgram", "[a]\n1=x\n2=y\n[b]\n1=z\n", "a", "", "",
                   "[b]\n1=z\n"},
        ChangeCase{"RemovingWhatIsNotThereChangesNothing", "[a]\r\n1=x\r\n", "a", "2", "",
                   "[a]\r\n1=x\r\n"},
        ChangeCase{"KeepsTheUtf8Mark", "\xEF\xBB\xBF[a]\n1=x\n", "a", "1", "", "\xEF\xBB\xBF"}),
    CaseName{});

// A program name must read back as the same header. Refused are: empty names, outer blanks, any
// ']', a leading ';', '#' or '[', and breaks or tabs. Inner spaces and '=' are allowed. An adapter
// name containing '=' would split into another key and value, while colons and dots pass.
TEST(GamesFileNames, RefuseWhatWouldNotReadBack) {
  EXPECT_TRUE(IsValidGameProgram("hotd.exe"));
  EXPECT_TRUE(IsValidGameProgram("Big Game=2.exe"));
  for (const std::string bad : {"", " x", "x ", "a]b", ";x", "#x", "[x", "a\nb", "a\tb"})
    EXPECT_FALSE(IsValidGameProgram(bad)) << bad;
  EXPECT_TRUE(IsValidGameName("usb-0000:00:14.0-2"));
  EXPECT_FALSE(IsValidGameName("a=b"));
}

// What a profile's file name cannot hold, on Windows or in this file.
TEST(GamesFileNames, ProfileNamesAreThoseOfProfileFiles) {
  // '#1' and '[x' are allowed because a profile name only ever stands as a value. Refused are:
  // ';', '=', both slashes, a drive colon, '*', '?', '|', angle brackets, quotes, tabs and outer
  // blanks.
  for (const std::string good : {"hotd", "hotd.ini", "Big Game (2)", "#1", "[x", "sp\xE4l"})
    EXPECT_TRUE(IsProfileName(good)) << good;
  for (const std::string bad : {"", " x", "x ", "fast ; typed by hand", "a=b", "a/b", "a\\b", "c:x",
                                "a*", "a?", "a|b", "<a>", "\"a\"", "a\tb"})
    EXPECT_FALSE(IsProfileName(bad)) << bad;
  // The message names the offending character: a printable one in quotes, a control character as
  // two-digit hex. A name refused only for its outer blanks gets the message with nothing after
  // it.
  EXPECT_EQ(NotAProfileName("fast ; typed by hand"),
            "'fast ; typed by hand' is no profile's name: it holds ';'");
  EXPECT_EQ(NotAProfileName("a\x01"),
            "'a\x01' is no profile's name: it holds the control "
            "character 0x01");
  EXPECT_EQ(NotAProfileName(" x"), "' x' is no profile's name");
}

TEST(GamesFileOnDisk, MissingIsEmptyAndASaveReadsBackWithTheHandEditsKept) {
  TempFolder folder;
  const auto path = GamesFilePath(folder.Path());
  // Starting from the text "x" shows that a load replaces the object's whole text rather than
  // adding to it.
  GamesFile games("x");
  // A file that does not exist loads as success, with empty text and no assignments.
  ASSERT_TRUE(LoadGamesFile(path, games));
  EXPECT_THAT(games.Assignments(), IsEmpty());
  EXPECT_EQ(games.Text(), "");

  // "unknown line" survives load, Set and save, and the added line takes the file's "\r\n" ending.
  WriteFile(path, "; by hand\r\n[hotd.exe]\r\nunknown line\r\n1=hotd\r\n");
  ASSERT_TRUE(LoadGamesFile(path, games));
  games.Set("hotd.exe", "2", "arcade");
  std::string reason;
  ASSERT_TRUE(SaveGamesFile(path, games, &reason)) << reason;
  EXPECT_EQ(ReadFile(path), "; by hand\r\n[hotd.exe]\r\nunknown line\r\n1=hotd\r\n2=arcade\r\n");
  ASSERT_TRUE(LoadGamesFile(path, games));
  EXPECT_THAT(games.Assignments(),
              ElementsAre(A{"hotd.exe", "1", "hotd"}, A{"hotd.exe", "2", "arcade"}));
}

TEST(GamesFileOnDisk, IsNoProfileOfTheFolder) {
  TempFolder folder;
  WriteFile(folder / "hotd.ini", "[GunProfile]\n");
  GamesFile games;
  games.Set("hotd.exe", "1", "hotd");
  ASSERT_TRUE(SaveGamesFile(GamesFilePath(folder.Path()), games));
  // The games file is saved inside the profile folder, yet only hotd.ini is listed as a profile.
  EXPECT_THAT(ListProfiles(folder.Path()), ElementsAre("hotd.ini"));
}

// bytes are written to disk as they are; reason is the whole expected message, line number
// included.
struct DamagedCase {
  std::string name;
  std::string bytes;
  std::string reason;
  friend void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }
};

class DamagedGamesFile : public testing::TestWithParam<DamagedCase> {};

// Said with its line, and never written over: a change refused leaves
// every byte as it was.
TEST_P(DamagedGamesFile, IsSaidWithItsLineAndNeverWritten) {
  TempFolder folder;
  const auto path = GamesFilePath(folder.Path());
  WriteFile(path, GetParam().bytes);
  GamesFile games;
  std::string reason;
  EXPECT_FALSE(LoadGamesFile(path, games, &reason));
  EXPECT_EQ(reason, GetParam().reason);
  bool asked = false;
  // An unreadable file stops the update before the change is called. The result is NotRead with
  // the load's reason, asked stays false, Games stays empty, and the file keeps every byte.
  const GamesFileUpdate update = UpdateGamesFile(path, [&](GamesFile& g) {
    asked = true;
    g.Set("mame", "1", "hotd");
    return true;
  });
  EXPECT_EQ(update.Result, GamesFileUpdate::Outcome::NotRead);
  EXPECT_EQ(update.Reason, GetParam().reason);
  EXPECT_FALSE(asked);
  EXPECT_THAT(update.Games.Assignments(), IsEmpty());
  EXPECT_EQ(ReadFile(path), GetParam().bytes);
  // GamesFileNotRead wraps the reason into one sentence with the path and a closing period.
  EXPECT_EQ(GamesFileNotRead(path, reason),
            "The games file " + path.string() + " could not be read: " + GetParam().reason + ".");
}

INSTANTIATE_TEST_SUITE_P(
    Refused, DamagedGamesFile,
    testing::Values(
        DamagedCase{"Binary",
                    std::string("\x7F"
                                "ELF\x02\x01\x01\0\0\0",
                                10),
                    "line 1: the control character 0x7F, which no text holds"},
        DamagedCase{"NulBytes", std::string("[a]\r\n1=x\r\n2=y\0\0\r\n", 17),
                    "line 3: a NUL byte, which no text holds"},
        DamagedCase{"Utf16", std::string("\xFF\xFE[\0a\0]\0", 8),
                    "line 1: a NUL byte, which no text holds"},
        DamagedCase{"ControlCharacter", "[a]\n1=\x1B[0m\n",
                    "line 2: the control character 0x1B, which no text holds"},
        DamagedCase{"UnclosedSection", "; mine\n[a]\n1=x\n  [hotd\n2=y\n",
                    "line 4: the section '[hotd' has no ']'"},
        DamagedCase{"UnclosedSectionWithEquals", "[a=b\r\n",
                    "line 1: the section '[a=b' has no ']'"},
        DamagedCase{"LongUnclosedSectionIsCut", "[" + std::string(60, 'x') + "\n",
                    "line 1: the section '[" + std::string(39, 'x') + "...' has no ']'"},
        DamagedCase{"CommentAfterAProfile", "[hotd4]\r\nsim-port-1=fast ; typed by hand\r\n",
                    "line 2: 'fast ; typed by hand' is no profile's name: it holds ';'"},
        DamagedCase{"ProfileOutOfTheFolder", "; mine\n[a]\n1=hotd\n2=../x\n",
                    "line 4: '../x' is no profile's name: it holds '/'"},
        DamagedCase{"OverTheSizeLimit", std::string(kMaxGamesFileSize + 1, ';'),
                    std::string(kGamesFileTooLarge)}),
    CaseName{});

// Each change is made on the file as it is at that moment, under the lock
// every writer takes: two writers at once lose none of each other's lines.
TEST(GamesFileOnDisk, TwoWritersAtOnceLoseNoLine) {
  TempFolder folder;
  const auto path = GamesFilePath(folder.Path());
  WriteFile(path, "; by hand\n[xlogo]\n1=hotd\n");
  constexpr int kEach = 50;
  const auto writer = [&](const std::string& side) {
    for (int i = 0; i < kEach; ++i) {
      const GamesFileUpdate update = UpdateGamesFile(path, [&](GamesFile& games) {
        games.Set(side + std::to_string(i) + ".exe", "1", "hotd");
        return true;
      });
      EXPECT_EQ(update.Result, GamesFileUpdate::Outcome::Written) << update.Reason;
    }
  };
  // Thread "b" runs alongside this thread's "a" loop; each change adds a program no other change
  // adds.
  std::thread other(writer, "b");
  writer("a");
  other.join();
  GamesFile games;
  ASSERT_TRUE(LoadGamesFile(path, games));
  // 50 programs from each writer plus the hand-written xlogo line: 2 * 50 + 1 = 101. A lost update
  // would show as fewer.
  EXPECT_EQ(games.Assignments().size(), 2u * kEach + 1);
  // The hand-written lines stay first, since every new section goes at the end.
  EXPECT_THAT(ReadFile(path), testing::StartsWith("; by hand\n[xlogo]\n1=hotd\n"));
  EXPECT_THAT(ListProfiles(folder.Path()), IsEmpty()) << "the lock file is no profile";
}

TEST(GamesFileOnDisk, AFolderInItsPlaceIsSaidAndLeftAlone) {
  TempFolder folder;
  const auto path = GamesFilePath(folder.Path());
  // A directory takes the file's path. Load and save both fail with a reason, and the directory is
  // neither removed nor replaced.
  std::filesystem::create_directory(path);
  GamesFile games;
  std::string reason;
  EXPECT_FALSE(LoadGamesFile(path, games, &reason));
  EXPECT_FALSE(reason.empty());
  reason.clear();
  EXPECT_FALSE(SaveGamesFile(path, games, &reason));
  EXPECT_FALSE(reason.empty());
  EXPECT_TRUE(std::filesystem::is_directory(path));
}

// While another writer holds the lock, a change that would write is
// refused and the file left as it is; one that writes nothing is not.
TEST(FileLock, AChangeWaitsForNoHolderForever) {
  using namespace std::chrono_literals;
  TempFolder folder;
  const auto path = GamesFilePath(folder.Path());
  WriteFile(path, "[a]\n1=x\n");
  FileLock holder;
  // The lock is held here for the whole test, so every update below finds it taken.
  ASSERT_TRUE(holder.Take(GamesLockPath(path), nullptr));
  const GamesFileUpdate set = UpdateGamesFile(
      path,
      [](GamesFile& games) {
        games.Set("b", "1", "y");
        return true;
      },
      100ms);
  EXPECT_EQ(set.Result, GamesFileUpdate::Outcome::NotSaved);
  EXPECT_EQ(set.Reason, kFileLockTimedOut);
  EXPECT_EQ(ReadFile(path), "[a]\n1=x\n");
  const GamesFileUpdate none = UpdateGamesFile(
      path, [](GamesFile& games) { return games.Remove("c") > 0; }, 100ms);
  EXPECT_EQ(none.Result, GamesFileUpdate::Outcome::Unchanged);
}

}  // namespace
}  // namespace vantor
