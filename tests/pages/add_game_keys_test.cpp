// The "Add a game" dialog by keyboard alone, keys typed through the X
// server as a user types them: a key that moves in a list never replaces
// the program typed, and Enter takes the dialog from every field.
#include <gtest/gtest.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <functional>
#include <string>
#include <vector>

#include "pages/wx/add_game_dlg.h"
#include "tests/support/gui/wx_test_support.h"

namespace vantor {
namespace {

const std::vector<std::string> kPrograms = {"VantorPanel", "mame", "xlogo"};
const std::vector<std::string> kProfiles = {"arcade", "hotd"};

// Shows the dialog modally, runs keys once it is up, and gives what
// ShowModal gave. A dialog the keys did not end is cancelled after a few
// seconds.
int RunWithKeys(CAddGameDlg& dialog, const std::function<void(wxUIActionSimulator&)>& keys) {
  wxTimer giveUp;
  giveUp.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (dialog.IsModal()) dialog.EndModal(wxID_ABORT);
  });
  const auto watch = WhenModal([&](wxWindow& w) { return &w == &dialog; },
                               [&](wxWindow&) {
                                 dialog.Raise();
                                 wxUIActionSimulator keyboard;
                                 keys(keyboard);
                                 giveUp.StartOnce(4000);
                               });
  return dialog.ShowModal();
}

TEST(AddGameKeys, DownAfterTheTypedProgramKeepsIt) {
  CAddGameDlg dialog(nullptr, kPrograms, kProfiles);
  const int ended = RunWithKeys(dialog, [&](wxUIActionSimulator& keyboard) {
    dialog.ProgramField().SetFocus();
    keyboard.Text("hotd4");
    keyboard.Char(WXK_DOWN);  // in the field
    keyboard.Char(WXK_TAB);   // to the list of programs
    keyboard.Char(WXK_DOWN);
    keyboard.Char(WXK_DOWN);
    keyboard.Char(WXK_RETURN);
  });
  EXPECT_EQ(ended, wxID_OK);
  EXPECT_EQ(dialog.Game().Program, "hotd4");
  EXPECT_NE(dialog.ProgramList().GetSelection(), wxNOT_FOUND) << "Down did not reach the list";
}

TEST(AddGameKeys, DownInTheListFillsAnEmptyField) {
  CAddGameDlg dialog(nullptr, kPrograms, kProfiles);
  const int ended = RunWithKeys(dialog, [&](wxUIActionSimulator& keyboard) {
    dialog.ProgramList().SetFocus();
    keyboard.Char(WXK_DOWN);
    keyboard.Char(WXK_DOWN);
    keyboard.Char(WXK_RETURN);
  });
  EXPECT_EQ(ended, wxID_OK);
  const int selected = dialog.ProgramList().GetSelection();
  ASSERT_NE(selected, wxNOT_FOUND);
  EXPECT_EQ(dialog.Game().Program, kPrograms[static_cast<std::size_t>(selected)]);
}

enum class Field { Program, List, Profile };

class EnterIn : public testing::TestWithParam<Field> {};

TEST_P(EnterIn, TakesTheDialog) {
  CAddGameDlg dialog(nullptr, kPrograms, kProfiles);
  dialog.ProgramField().ChangeValue("hotd4");
  dialog.ProfileChoice().SetSelection(1);
  wxWindow* field = GetParam() == Field::Program ? static_cast<wxWindow*>(&dialog.ProgramField())
                    : GetParam() == Field::List  ? static_cast<wxWindow*>(&dialog.ProgramList())
                                                 : static_cast<wxWindow*>(&dialog.ProfileChoice());
  const int ended = RunWithKeys(dialog, [&](wxUIActionSimulator& keyboard) {
    field->SetFocus();
    keyboard.Char(WXK_RETURN);
  });
  EXPECT_EQ(ended, wxID_OK);
  EXPECT_EQ(dialog.Game(), (GameRow{"hotd4", "hotd"}));
}

INSTANTIATE_TEST_SUITE_P(Fields, EnterIn,
                         testing::Values(Field::Program, Field::List, Field::Profile),
                         [](const testing::TestParamInfo<Field>& test) {
                           return std::string(test.param == Field::Program ? "Program"
                                              : test.param == Field::List  ? "ProgramList"
                                                                           : "Profile");
                         });

}  // namespace
}  // namespace vantor
