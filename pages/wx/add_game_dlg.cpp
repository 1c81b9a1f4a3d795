#include "pages/wx/add_game_dlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "pages/wx/fixed_size.h"
#include "pages/wx/wx_text.h"

namespace vantor {

std::optional<GameRow> AskForGame(wxWindow* parent, const std::vector<std::string>& programs,
                                  const std::vector<std::string>& profiles) {
  wxDialog dialog(parent, wxID_ANY, WxText(games_text::kAddTitle));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  wxArrayString programChoices, profileChoices;
  for (const std::string& program : programs) programChoices.Add(WxText(program));
  for (const std::string& profile : profiles) profileChoices.Add(WxText(profile));
  auto* program = new wxComboBox(&dialog, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                 wxSize(320, -1), programChoices, wxCB_DROPDOWN);
  auto* profile = new wxChoice(&dialog, wxID_ANY, wxDefaultPosition, wxDefaultSize, profileChoices);
  if (!profiles.empty()) profile->SetSelection(0);
  sizer->Add(new wxStaticText(&dialog, wxID_ANY, WxText(games_text::kProgramLabel)), 0, wxALL, 8);
  sizer->Add(program, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
  sizer->Add(new wxStaticText(&dialog, wxID_ANY, WxText(games_text::kProfileLabel)), 0, wxALL, 8);
  sizer->Add(profile, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
  sizer->Add(dialog.CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
  dialog.SetSizerAndFit(sizer);
  KeepSizeFixed(dialog);
  program->SetFocus();
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  const int chosen = profile->GetSelection();
  return GameRow{program->GetValue().Strip(wxString::both).utf8_string(),
                 chosen == wxNOT_FOUND
                     ? std::string()
                     : profile->GetString(static_cast<unsigned>(chosen)).utf8_string()};
}

}  // namespace vantor
