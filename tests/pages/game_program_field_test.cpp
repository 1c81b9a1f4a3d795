// The Add dialog's program field as transcripts: what the user did, then
// what the field holds.
#include "pages/game_program_field.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace vantor {
namespace {

// Each step is a verb, a space, then text. "type" replaces what is shown with the text, even when
// the text is empty. "move" shows what AfterListMoved returns for the shown text and the list's
// new program.
struct FieldCase {
  const char* name;
  // "type TEXT" (the field then holds TEXT), "move PROGRAM"
  std::vector<std::string> steps;
  std::string holds;
};

void PrintTo(const FieldCase& c, std::ostream* out) { *out << c.name; }

class ProgramFieldTranscript : public testing::TestWithParam<FieldCase> {};

TEST_P(ProgramFieldTranscript, HoldsWhatTheUserMeant) {
  GameProgramField field;
  // shown starts empty, as a new field does.
  std::string shown;
  for (const std::string& step : GetParam().steps) {
    std::istringstream words(step);
    std::string verb, text;
    words >> verb;
    // Skipping whitespace and then reading to the end of the line keeps spaces inside the text;
    // "type " yields an empty text.
    std::getline(words >> std::ws, text);
    if (verb == "type")
      shown = text;
    else if (verb == "move")
      shown = field.AfterListMoved(shown, text);
    else
      ADD_FAILURE() << "no step " << step;
  }
  EXPECT_EQ(shown, GetParam().holds);
}

// The field follows the list while it is empty or holds a name the list put there, even when typed
// back in. Other text stays: for "move hotd", "type hotd.exe", "move mame" the field keeps
// hotd.exe.
INSTANTIATE_TEST_SUITE_P(
    Steps, ProgramFieldTranscript,
    testing::Values(
        FieldCase{"TypedTextStaysWhenTheListMoves", {"type hotd4", "move VantorPanel"}, "hotd4"},
        FieldCase{"AnEmptyFieldFollowsTheList", {"move xlogo", "move mame"}, "mame"},
        FieldCase{"EmptiedByTheUserItFollowsAgain", {"type h", "type ", "move mame"}, "mame"},
        FieldCase{"TheListsOwnNameFollowsIt", {"move hotd", "type hotd", "move mame"}, "mame"},
        FieldCase{
            "ATakenNameEditedIsTheUsers", {"move hotd", "type hotd.exe", "move mame"}, "hotd.exe"},
        FieldCase{"TypedOverTheListsNameIsTheUsers",
                  {"move mame", "type hotd4", "move xlogo", "move mame"},
                  "hotd4"}),
    [](const testing::TestParamInfo<FieldCase>& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace vantor
