/*
 * Builds the modal player choice and returns its answer. The choice lists players 1 to
 * kPlayerCount, so a selection index is the player number minus one. AskForPlayer shows the dialog
 * modally and gives nothing unless it ends with OK.
 */
#include "pages/wx/player_keys_dlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

#include "pages/player_keys.h"
#include "pages/wx/fixed_size.h"
#include "pages/wx/wx_text.h"

namespace vantor {

CPlayerKeysDlg::CPlayerKeysDlg(wxWindow* parent, int player)
    : wxDialog(parent, wxID_ANY, WxText(player_text::kTitle)) {
  wxArrayString players;
  for (int n = 1; n <= kPlayerCount; ++n) players.Add(WxText(player_text::PlayerName(n)));
  m_player = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, players);
  // Out-of-range players open on the nearer end: with four players, 0 shows player 1 and 7 shows
  // player 4.
  m_player->SetSelection(std::clamp(player, 1, kPlayerCount) - 1);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new wxStaticText(this, wxID_ANY, WxText(player_text::kQuestion)), 0, wxALL, 8);
  sizer->Add(m_player, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
  sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
  SetSizerAndFit(sizer);
  KeepSizeFixed(*this);
  CentreOnParent();
  Bind(wxEVT_CHAR_HOOK, &CPlayerKeysDlg::OnCharHook, this);
  m_player->SetFocus();
}

// Before the choice, which would keep Enter for itself; a focused button
// keeps it, so that Enter on Cancel cancels.
void CPlayerKeysDlg::OnCharHook(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  // Enter with any modifier, or with a button focused, is skipped on to the normal handling.
  if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && !event.HasAnyModifiers() &&
      !dynamic_cast<wxButton*>(FindFocus())) {
    EndDialog(wxID_OK);
    return;
  }
  event.Skip();
}

// The selection index plus one, the inverse of the clamp in the constructor.
int CPlayerKeysDlg::Player() const { return m_player->GetSelection() + 1; }

std::optional<int> AskForPlayer(wxWindow* parent, int player) {
  CPlayerKeysDlg dialog(parent, player);
  // Cancel, Escape or closing the window all end with something other than wxID_OK.
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  return dialog.Player();
}

}  // namespace vantor
