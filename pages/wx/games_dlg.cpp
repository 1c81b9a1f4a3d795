/*
 * Fills the Games page with a list of program and profile, a per-game switching check box and a
 * one-line rule, all from GamesPageActions. Every change (the toggle, Add, Remove, rereading the
 * file) goes to the actions first. The page is then shown again through FillFromActions, which
 * clears the list before refilling it. Without actions the handlers do nothing and the list stays
 * empty.
 */
#include "pages/wx/games_dlg.h"

#include "pages/wx/add_game_dlg.h"
#include "pages/wx/wx_text.h"

namespace vantor {

void CGamesDlg::OnInitDialog() {
  m_layout.CreateControls(*this, kGamesTemplate);
  m_list = new wxListView(this, kIdGamesList, wxDefaultPosition, wxDefaultSize,
                          wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_SUNKEN);
  m_list->AppendColumn(WxText(games_text::kProgramColumn), wxLIST_FORMAT_LEFT, 200);
  m_list->AppendColumn(WxText(games_text::kProfileColumn), wxLIST_FORMAT_LEFT, 160);
  m_switching = new wxCheckBox(this, kIdGamesSwitching, WxText(games_text::kSwitching));
  // Its sentence is set later and must not widen the page beyond the others.
  m_rule = new wxStaticText(this, kIdGamesRule, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                            wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
  m_layout.Attach(kIdGamesRule, *m_rule);
  m_layout.Attach(kIdGamesList, *m_list);
  m_layout.Attach(kIdGamesSwitching, *m_switching);
  // The list scrolls: its template's room is enough, whatever it would
  // like (Windows' list asks for the width of its columns and more).
  m_layout.SetNeededSize(kIdGamesList, wxSize(0, 0));
  // The needed sizes are set before Place so that the layout uses them.
  m_layout.SetNeededSize(kIdGamesRule, wxSize(0, 0));
  m_layout.Place();
  Bind(wxEVT_BUTTON, &CGamesDlg::OnAdd, this, kIdGamesAdd);
  Bind(wxEVT_BUTTON, &CGamesDlg::OnRemove, this, kIdGamesRemove);
  m_switching->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
    if (!m_actions) return;
    m_actions->SetSwitching(event.IsChecked());
    ShowRule();
  });
  FillFromActions();
}

void CGamesDlg::FillFromActions() {
  // Before OnInitDialog has made the controls there is nothing to fill; OnInitDialog fills them
  // itself at its end.
  if (!m_list) return;
  m_list->DeleteAllItems();
  if (!m_actions) return;
  long row = 0;
  // Rows are appended at the end in GameRows' order; column 1 holds the profile.
  for (const GameRow& game : m_actions->GameRows()) {
    m_list->InsertItem(row, WxText(game.Program));
    m_list->SetItem(row, 1, WxText(game.Profile));
    ++row;
  }
  m_switching->SetValue(m_actions->Switching());
  ShowRule();
}

void CGamesDlg::ShowRule() {
  // m_actions is dereferenced here; both callers reach this only once they have checked it.
  m_rule->SetLabel(WxText(games_text::Rule(m_actions->Switching(), m_actions->SwitchingRule())));
}

void CGamesDlg::FillFromFile() {
  if (m_actions) m_actions->ReadGamesFile();
  FillFromActions();
}

void CGamesDlg::OnAdd(wxCommandEvent&) {
  if (!m_actions) return;
  const auto game = AskForGame(this, m_actions->ProgramsWithWindows(), m_actions->ProfileChoices());
  // The list is refilled only when the dialog returned a game and AddGame accepted it; a cancel or
  // a refused add leaves the list as it was.
  if (game && m_actions->AddGame(game->Program, game->Profile)) FillFromActions();
}

void CGamesDlg::OnRemove(wxCommandEvent&) {
  const long selected = m_list->GetFirstSelected();
  if (!m_actions || selected < 0) return;
  // The game is named by the text of column 0, the program, passed as UTF-8.
  m_actions->RemoveGame(m_list->GetItemText(selected, 0).utf8_string());
  FillFromActions();
}

}  // namespace vantor
