// Which program is in front, by the rules that need no system: a process's
// program from what the system tells of it, and the programs that run
// where no window is known to be in front.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "front/program_name.h"
#include "front/running_programs_front.h"
#include "tests/support/case_name.h"

namespace vantor {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// One process as the system describes it, by its executable's path, the first word of its command
// line and its short name, with the program name expected from these.
struct NameCase {
  std::string name;
  std::string executable, commandWord, shortName;
  std::string program;
  friend void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }
};

class ProgramNames : public testing::TestWithParam<NameCase> {};

TEST_P(ProgramNames, AreTheExecutableFilesName) {
  const NameCase& c = GetParam();
  EXPECT_EQ(ProgramName(c.executable, c.commandWord, c.shortName), c.program);
}

// By these cases the executable's file name wins over a link's name and loses its " (deleted)"
// mark. Under wine, the command word's file name is taken whether the path is in Windows or Unix
// form, and wine itself is named when the command line is empty. The short name serves when
// nothing else is known.
INSTANTIATE_TEST_SUITE_P(
    Processes, ProgramNames,
    testing::Values(
        NameCase{"Native", "/usr/games/supertux2", "supertux2", "supertux2", "supertux2"},
        NameCase{"StartedByALink", "/opt/mame/mame", "/usr/bin/arcade", "mame", "mame"},
        NameCase{"DeletedSinceItStarted", "/opt/game/run (deleted)", "./run", "run", "run"},
        NameCase{"UnderWine", "/usr/lib/wine/wine64-preloader", "C:\\Games\\HOTD\\hotd.exe",
                 "hotd.exe", "hotd.exe"},
        NameCase{"UnderWineByAUnixPath", "/usr/bin/wine", "/home/me/games/hotd.exe", "hotd.exe",
                 "hotd.exe"},
        NameCase{"WineWithoutACommandLine", "/usr/bin/wine", "", "", "wine"},
        NameCase{"AnotherUsersProcessHasOnlyItsShortName", "", "", "Xorg", "Xorg"},
        NameCase{"NothingKnown", "", "", "", ""}),
    CaseName{});

// What the process list rule tells a handler, in order.
struct Told final : FrontHandler {
  void OnFront(const std::string& program) override { events.push_back("front " + program); }
  void OnEnded(const std::string& program) override { events.push_back("ended " + program); }
  std::vector<std::string> events;
};

// MAME matches the watched "mame" whatever the case, and is reported as the list spells it.
// hotd.exe, appearing later, takes the front. When its last copy goes, MAME is in front again and
// hotd.exe is ended, and with neither left "front " comes before "ended MAME".
TEST(RunningProgramsFront, TheLastStartedWatchedProgramIsInFrontWhileItRuns) {
  RunningProgramsFront front;
  Told told;
  front.Watch({"hotd.exe", "mame"});
  front.Update({"bash", "Xorg"}, told);
  EXPECT_THAT(told.events, IsEmpty());
  front.Update({"bash", "MAME", "Xorg"}, told);
  front.Update({"bash", "MAME", "hotd.exe", "hotd.exe"}, told);
  // No event here: hotd.exe still runs in its other process.
  front.Update({"bash", "MAME", "hotd.exe"}, told);  // one of its processes ended
  front.Update({"bash", "MAME"}, told);
  front.Update({"bash"}, told);
  EXPECT_THAT(told.events, ElementsAre("front MAME", "front hotd.exe", "front MAME",
                                       "ended hotd.exe", "front ", "ended MAME"));
  EXPECT_EQ(front.Front(), "");
}

TEST(RunningProgramsFront, AProgramNoLongerWatchedLeavesTheFront) {
  RunningProgramsFront front;
  Told told;
  front.Watch({"mame"});
  front.Update({"mame"}, told);
  // Watching nothing drops mame from the front and reports it ended, though it still runs.
  front.Watch({});
  front.Update({"mame"}, told);
  EXPECT_THAT(told.events, ElementsAre("front mame", "front ", "ended mame"));
}

}  // namespace
}  // namespace vantor
