// The Games page: the current adapter's programs and their profiles, Add...
// and Remove, and whether profiles switch per game. A thin window over
// GamesPageActions, which does the work.
#pragma once

#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>

#include "pages/games_page.h"
#include "pages/wx/page_dlg.h"

namespace vantor {

class CGamesDlg : public CPageDlg {
 public:
  // Nothing is shown or done until the panel gives its actions.
  void SetActions(GamesPageActions* actions) { m_actions = actions; }
  // The current adapter's assignments into the list, the switch and the rule.
  void FillFromActions();
  // As the page comes into view: the games file is read again first, as
  // vantorctl or a hand may have changed it.
  void FillFromFile();

  wxListView& List() { return *m_list; }
  wxCheckBox& SwitchingBox() { return *m_switching; }
  wxStaticText& RuleText() { return *m_rule; }

 protected:
  void OnInitDialog() override;

 private:
  void OnAdd(wxCommandEvent& event);
  void OnRemove(wxCommandEvent& event);
  // The sentence under the switch, as the switch now is.
  void ShowRule();

  GamesPageActions* m_actions = nullptr;
  wxListView* m_list = nullptr;
  wxCheckBox* m_switching = nullptr;
  wxStaticText* m_rule = nullptr;
};

}  // namespace vantor
