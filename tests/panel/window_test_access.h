// The handlers of the panel's windows, private as their events reach them,
// for tests that drive them as those events would.
#pragma once

#include "pages/wx/aim_check_window.h"
#include "panel/vantor_panel_dlg.h"

namespace vantor {

struct PanelDlgTestAccess {
  // A click on the notification-area icon.
  static void TrayToggle(CVantorPanelDlg& panel) { panel.OnTrayToggle(); }
};

struct AimCheckWindowTestAccess {
  // A key as the keyboard would give it, Shift held or not.
  static void Key(CAimCheckWindow& check, int keyCode, bool shift) { check.OnKey(keyCode, shift); }
};

}  // namespace vantor
