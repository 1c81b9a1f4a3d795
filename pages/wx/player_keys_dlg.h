// "Player keys": which player (1 to 4) a gun is, for the keys its Start and
// Select type. Enter takes the dialog from the choice too.
#pragma once

#include <wx/choice.h>
#include <wx/dialog.h>

#include <optional>

namespace vantor {

class CPlayerKeysDlg final : public wxDialog {
 public:
  // player: the one chosen when the dialog opens.
  CPlayerKeysDlg(wxWindow* parent, int player);

  // The player chosen now, 1 to kPlayerCount.
  int Player() const;
  wxChoice& PlayerChoice() { return *m_player; }

 private:
  void OnCharHook(wxKeyEvent& event);

  wxChoice* m_player = nullptr;
};

// The player chosen; nothing when cancelled.
std::optional<int> AskForPlayer(wxWindow* parent, int player);

}  // namespace vantor
