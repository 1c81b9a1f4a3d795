/*
 * Builds the Add a game dialog with wx sizers: a program text field above a list of program names,
 * a profile choice, and OK and Cancel. Picking a list entry rewrites the field through
 * GameProgramField. A char hook ends the dialog with OK on Enter unless a button has the focus.
 * Game reads the trimmed program and the selected profile, and AskForGame returns them only when
 * the dialog ends with OK.
 */
#include "pages/wx/add_game_dlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "pages/wx/fixed_size.h"
#include "pages/wx/wx_text.h"

namespace vantor {

CAddGameDlg::CAddGameDlg(wxWindow* parent, const std::vector<std::string>& programs,
                         const std::vector<std::string>& profiles)
    : wxDialog(parent, wxID_ANY, WxText(games_text::kAddTitle)) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  wxArrayString programChoices, profileChoices;
  for (const std::string& program : programs) programChoices.Add(WxText(program));
  for (const std::string& profile : profiles) profileChoices.Add(WxText(profile));
  m_program = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(320, -1));
  m_programs = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(320, 120), programChoices,
                             wxLB_SINGLE);
  m_profile = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, profileChoices);
  // With no profiles nothing is selected, and Game then gives an empty profile.
  if (!profiles.empty()) m_profile->SetSelection(0);
  sizer->Add(new wxStaticText(this, wxID_ANY, WxText(games_text::kProgramLabel)), 0, wxALL, 8);
  sizer->Add(m_program, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
  sizer->Add(m_programs, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
  sizer->Add(new wxStaticText(this, wxID_ANY, WxText(games_text::kProfileLabel)), 0, wxALL, 8);
  sizer->Add(m_profile, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
  sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
  SetSizerAndFit(sizer);
  KeepSizeFixed(*this);
  m_programs->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& event) {
    // The new text comes from the field's current text and the picked entry together, not from the
    // entry alone. ChangeValue sends no text event.
    m_program->ChangeValue(WxText(m_field.AfterListMoved(m_program->GetValue().utf8_string(),
                                                         event.GetString().utf8_string())));
  });
  Bind(wxEVT_CHAR_HOOK, &CAddGameDlg::OnCharHook, this);
  m_program->SetFocus();
}

// Before any control: the choice and the list would keep Enter for
// themselves. A focused button keeps it, so that Enter on Cancel cancels.
void CAddGameDlg::OnCharHook(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && !event.HasAnyModifiers() &&
      !dynamic_cast<wxButton*>(FindFocus())) {
    EndDialog(wxID_OK);
    return;
  }
  // Any other key goes on to the focused control.
  event.Skip();
}

GameRow CAddGameDlg::Game() const {
  const int chosen = m_profile->GetSelection();
  return GameRow{m_program->GetValue().Strip(wxString::both).utf8_string(),
                 chosen == wxNOT_FOUND
                     ? std::string()
                     : m_profile->GetString(static_cast<unsigned>(chosen)).utf8_string()};
}

std::optional<GameRow> AskForGame(wxWindow* parent, const std::vector<std::string>& programs,
                                  const std::vector<std::string>& profiles) {
  CAddGameDlg dialog(parent, programs, profiles);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  return dialog.Game();
}

}  // namespace vantor
