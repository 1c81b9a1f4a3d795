// The main panel's tab control with its five pages: Buttons Mapping, Keys
// Mapping, Drivers Options, Info and Games. It owns the pages, shows the page of
// the current tab and gathers the pages' edits into the current device.
#pragma once

#include <wx/notebook.h>

#include <array>
#include <functional>

#include "device/gun_device.h"
#include "pages/page_tabs.h"
#include "pages/wx/buttons_map_dlg.h"
#include "pages/wx/driver_options_dlg.h"
#include "pages/wx/games_dlg.h"
#include "pages/wx/info_dlg.h"
#include "pages/wx/keys_map_dlg.h"

namespace vantor {

class CPropertyTabCtrl : public wxNotebook {
 public:
  // Makes the tab control and the five page objects; their windows come
  // with CreatePages. The pages read the table's current device whenever
  // they fill or store.
  CPropertyTabCtrl(wxWindow* parent, DeviceTable& devices, wxWindowID id = kIdPageTabs);
  ~CPropertyTabCtrl() override;

  // The five page windows, each filled from the current device.
  void CreatePages();
  bool PagesCreated() const { return m_pagesCreated; }
  // The five tabs, "Buttons Mapping" first and current.
  void InsertTabs();
  // Shows the page of the current tab, filling the tab's display area.
  void ShowSelectedPage();
  // Buttons Mapping, Keys Mapping, then Driver Options into the current
  // device's settings; nothing without a current device.
  void StorePagesToSettings();
  // The three settings pages over settings, with the device left as it is.
  void ReadPagesInto(GunSettings& settings) const;
  // Every row of the three settings pages looks and is disabled, or
  // enabled again (the aim check holds the settings meanwhile).
  void ShowRowsEnabled(bool enabled);
  // Runs after every change the user makes on a settings page.
  void SetEditedCommand(const std::function<void()>& edited);

  CButtonsMapDlg& ButtonsMapPage() { return m_buttonsMap; }
  CKeysMapDlg& KeysMapPage() { return m_keysMap; }
  CDriverOptionsDlg& DriverOptionsPage() { return m_driverOptions; }
  CInfoDlg& InfoPage() { return m_info; }
  CGamesDlg& GamesPage() { return m_games; }
  CPageDlg& Page(std::size_t index) { return *m_pages[index]; }

 protected:
  // Wide enough for every tab's caption side by side: a toolkit whose tabs
  // do not fit scrolls them, and a tab out of sight is a page the user does
  // not know is there.
  wxSize DoGetBestSize() const override;

 private:
  void OnSelchange(wxBookCtrlEvent& event);

  // Owned through wx once their windows exist: wx destroys child windows
  // with their parent. Until CreatePages they are plain objects of ours.
  CButtonsMapDlg& m_buttonsMap;
  CKeysMapDlg& m_keysMap;
  CDriverOptionsDlg& m_driverOptions;
  CInfoDlg& m_info;
  CGamesDlg& m_games;
  std::array<CPageDlg*, kPageCount> m_pages;
  bool m_pagesCreated = false;
};

}  // namespace vantor
