/*
 * Routes the tray menu's commands, and a double click on the icon, to the callbacks the
 * constructor takes. Commands come as wxEVT_MENU events with the enum's ids.
 */
#include "panel/tray_icon.h"

#include "pages/wx/wx_text.h"
#include "panel/panel_messages.h"

namespace vantor {

CTrayIcon::CTrayIcon(std::function<void()> onToggle, std::function<void()> onShow,
                     std::function<void()> onExit, std::function<void()> onShowSimulatedGun)
    : m_onToggle(std::move(onToggle)),
      m_onShow(std::move(onShow)),
      m_onExit(std::move(onExit)),
      m_onShowSimulatedGun(std::move(onShowSimulatedGun)) {
  Bind(wxEVT_MENU, &CTrayIcon::OnToggle, this, ID_TRAY_TOGGLE);
  Bind(wxEVT_MENU, &CTrayIcon::OnExit, this, ID_TRAY_EXIT);
  Bind(
      wxEVT_MENU,
      [this](wxCommandEvent&) {
        // The id is bound even without the callback, whose item is then simply not offered.
        if (m_onShowSimulatedGun) m_onShowSimulatedGun();
      },
      ID_TRAY_SHOW_SIMULATED_GUN);
  Bind(wxEVT_TASKBAR_LEFT_DCLICK, &CTrayIcon::OnIconClick, this);
}

wxMenu* CTrayIcon::CreatePopupMenu() {
  // wx deletes the returned menu once it has been shown, so a new one is built on each call.
  auto* menu = new wxMenu;
  menu->Append(ID_TRAY_TOGGLE, WxText(panel_text::kTrayToggle));
  if (m_onShowSimulatedGun)
    menu->Append(ID_TRAY_SHOW_SIMULATED_GUN, WxText(panel_text::kShowSimulatedGun));
  menu->AppendSeparator();
  menu->Append(ID_TRAY_EXIT, WxText(panel_text::kTrayExit));
  return menu;
}

}  // namespace vantor
