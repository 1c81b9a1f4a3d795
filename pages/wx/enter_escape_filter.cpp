#include "pages/wx/enter_escape_filter.h"

#include <wx/combo.h>
#include <wx/event.h>
#include <wx/propgrid/propgrid.h>

namespace vantor {

bool IsEnterOrEscape(int keyCode) {
  return keyCode == WXK_RETURN || keyCode == WXK_NUMPAD_ENTER || keyCode == WXK_ESCAPE;
}

bool IsInOpenEditor(const wxWindow* focused) {
  for (const wxWindow* window = focused; window; window = window->GetParent()) {
    if (const auto* combo = dynamic_cast<const wxComboCtrl*>(window))
      if (combo->IsPopupShown()) return true;
    if (const auto* grid = dynamic_cast<const wxPropertyGrid*>(window))
      return grid->IsEditorFocused() && grid->IsEditorsValueModified();
  }
  return false;
}

void SwallowEnterAndEscape(wxWindow& window) {
  // The char hook comes first, from the focused control up to the window,
  // before the control or the dialog sees the key; not skipping ends it.
  // An open editor is no part of the dialog: Enter chooses in a drop-down
  // list and takes a typed number, Escape closes the list or drops the typing.
  window.Bind(wxEVT_CHAR_HOOK, [](wxKeyEvent& event) {
    if (!IsEnterOrEscape(event.GetKeyCode()) || IsInOpenEditor(wxWindow::FindFocus())) event.Skip();
  });
}

}  // namespace vantor
