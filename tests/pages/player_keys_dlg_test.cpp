// The "Player keys" dialog: the question, Player 1 to 4, starting where it
// is told.
#include "pages/wx/player_keys_dlg.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/stattext.h>

#include "tests/support/gui/wx_test_support.h"

namespace vantor {
namespace {

TEST(PlayerKeysDialog, OffersPlayerOneToFourStartingAtTheGivenOne) {
  auto* owner = new wxFrame(nullptr, wxID_ANY, "owner");
  owner->Show();
  // Each pair gives the starting player and the one shown: 0 shows 1 and 9 shows 4, so starts
  // outside 1 to 4 move to the nearer end.
  for (const auto& [given, shown] : {std::pair{1, 1}, {3, 3}, {4, 4}, {0, 1}, {9, 4}}) {
    CPlayerKeysDlg dialog(owner, given);
    EXPECT_EQ(dialog.GetTitle(), "Player keys");
    wxChoice& choice = dialog.PlayerChoice();
    ASSERT_EQ(choice.GetCount(), 4u);
    for (unsigned i = 0; i < 4; ++i)
      EXPECT_EQ(choice.GetString(i), wxString::Format("Player %u", i + 1));
    EXPECT_EQ(dialog.Player(), shown) << given;
    // Player() follows the selection index plus one: selecting index 1 gives player 2.
    choice.SetSelection(1);
    EXPECT_EQ(dialog.Player(), 2);
    bool asked = false;
    // The question is looked for among the dialog's static text children by its exact label.
    for (wxWindow* child : dialog.GetChildren())
      if (dynamic_cast<wxStaticText*>(child) &&
          child->GetLabel() == "Which player is this gun? Start and Select get that player's keys.")
        asked = true;
    EXPECT_TRUE(asked);
    // Equal minimum and maximum sizes leave the dialog only one size.
    EXPECT_EQ(dialog.GetMinSize(), dialog.GetMaxSize()) << "one size: no maximise box";
  }
  // Destroy on a top-level window waits for idle time, so events are pumped to finish the
  // deletion.
  owner->Destroy();
  PumpEvents();
}

}  // namespace
}  // namespace vantor
