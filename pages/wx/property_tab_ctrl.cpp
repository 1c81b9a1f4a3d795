#include "pages/wx/property_tab_ctrl.h"

#include <algorithm>

#include "pages/wx/grid_page.h"

namespace vantor {

CPropertyTabCtrl::CPropertyTabCtrl(wxWindow* parent, DeviceTable& devices, wxWindowID id)
    : wxNotebook(parent, id),
      m_buttonsMap(*new CButtonsMapDlg(devices)),
      m_keysMap(*new CKeysMapDlg(devices)),
      m_driverOptions(*new CDriverOptionsDlg(devices)),
      m_info(*new CInfoDlg()),
      m_games(*new CGamesDlg()),
      m_pages{&m_buttonsMap, &m_keysMap, &m_driverOptions, &m_info, &m_games} {
  Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &CPropertyTabCtrl::OnSelchange, this);
}

CPropertyTabCtrl::~CPropertyTabCtrl() {
  if (m_pagesCreated) return;  // wx destroys them as our children
  for (CPageDlg* page : m_pages) delete page;
}

void CPropertyTabCtrl::CreatePages() {
  for (CPageDlg* page : m_pages) page->CreatePage(this);
  m_pagesCreated = true;
}

void CPropertyTabCtrl::InsertTabs() {
  for (std::size_t i = 0; i < kPageCount; ++i)
    InsertPage(i, m_pages[i], WxText(kPageCaptions[i]), /*bSelect=*/i == 0);
}

void CPropertyTabCtrl::ShowSelectedPage() {
  // The notebook maps the current page only and sizes every page to its
  // display area; a hidden page keeps its contents.
  const int selected = GetSelection();
  if (selected == wxNOT_FOUND) return;
  wxWindow* page = GetPage(static_cast<std::size_t>(selected));
  page->Show();
  page->Refresh();
}

void CPropertyTabCtrl::StorePagesToSettings() {
  if (!m_pagesCreated) return;
  m_buttonsMap.StoreToSettings();
  m_keysMap.StoreToSettings();
  m_driverOptions.StoreToSettings();
}

void CPropertyTabCtrl::ReadPagesInto(GunSettings& settings) const {
  if (!m_pagesCreated) return;
  m_buttonsMap.ReadInto(settings);
  m_keysMap.ReadInto(settings);
  m_driverOptions.ReadInto(settings);
}

void CPropertyTabCtrl::ShowRowsEnabled(bool enabled) {
  for (CPageGrid* grid : {&m_buttonsMap.Grid(), &m_keysMap.Grid(), &m_driverOptions.Grid()})
    vantor::ShowRowsEnabled(*grid, enabled);
}

void CPropertyTabCtrl::SetEditedCommand(const std::function<void()>& edited) {
  m_buttonsMap.SetEditedCommand(edited);
  m_keysMap.SetEditedCommand(edited);
  m_driverOptions.SetEditedCommand(edited);
}

wxSize CPropertyTabCtrl::DoGetBestSize() const {
  wxSize best = wxNotebook::DoGetBestSize();
#ifndef __WXMSW__
  // GTK's themes pad a tab by about a caption height on each side and
  // scroll the tabs that do not fit; Windows' narrow tabs fit as they are.
  constexpr double kPadding = 2.5;  // caption heights per tab
  int tabs = 0;
  for (std::size_t i = 0; i < GetPageCount(); ++i) {
    const wxSize caption = GetTextExtent(GetPageText(i));
    tabs += caption.x + static_cast<int>(kPadding * caption.y);
  }
  best.x = std::max(best.x, tabs);
#endif
  return best;
}

void CPropertyTabCtrl::OnSelchange(wxBookCtrlEvent& event) {
  ShowSelectedPage();
  if (GetSelection() == kGamesPage) m_games.FillFromFile();
  event.Skip();
}

}  // namespace vantor
