/*
 * Moves the keyboard focus round a ring of stop windows on Tab and Shift+Tab, through a char hook
 * on the window. Each press asks for the stops afresh and finds the one holding the focus by
 * walking up from the focused window. NextTabStop picks the next stop that is shown and enabled.
 * Any open combo list is closed before FocusTabStop gives the focus on, and a grid with no row
 * selected gets its first row.
 */
#include "pages/wx/tab_ring.h"

#include <wx/combo.h>
#include <wx/propgrid/propgrid.h>

#include "pages/tab_ring.h"

namespace vantor {
namespace {

bool CanTakeFocus(const wxWindow& stop) { return stop.IsShownOnScreen() && stop.IsEnabled(); }

void CloseOpenList(wxWindow* focused) {
  for (wxWindow* window = focused; window; window = window->GetParent())
    if (auto* combo = dynamic_cast<wxComboCtrl*>(window))
      if (combo->IsPopupShown()) combo->Dismiss();
}

}  // namespace

std::optional<std::size_t> StopHolding(const std::vector<wxWindow*>& stops,
                                       const wxWindow* focused) {
  // Stops are checked against each window from the focused one outward, so the innermost stop
  // holding the focus wins. A null focus gives nothing.
  for (const wxWindow* window = focused; window; window = window->GetParent())
    for (std::size_t i = 0; i < stops.size(); ++i)
      if (stops[i] == window) return i;
  return std::nullopt;
}

void FocusTabStop(wxWindow& stop) {
  if (auto* grid = dynamic_cast<wxPropertyGrid*>(&stop)) {
    if (!grid->GetSelection()) {
      // Category rows are passed over, so the first visible property row is selected.
      for (wxPropertyGridIterator it = grid->GetIterator(wxPG_ITERATE_VISIBLE); !it.AtEnd(); ++it) {
        if ((*it)->IsCategory()) continue;
        grid->SelectProperty(*it);
        break;
      }
    }
    if (wxPGProperty* selected = grid->GetSelection()) grid->EnsureVisible(selected);
  }
  stop.SetFocusFromKbd();
}

void FollowTabRing(wxWindow& window, TabRingStops stops) {
  // The char hook reaches the window before the focused control sees the
  // key: a grid would keep Tab to itself.
  window.Bind(wxEVT_CHAR_HOOK, [stops = std::move(stops)](wxKeyEvent& event) {
    // Tab with Ctrl or Alt, and every other key, is skipped on to the usual handling.
    if (event.GetKeyCode() != WXK_TAB || event.ControlDown() || event.AltDown()) {
      event.Skip();
      return;
    }
    // The stops are asked for on each press, so the ring follows pages and controls shown or
    // hidden since.
    const std::vector<wxWindow*> ring = stops();
    wxWindow* focused = wxWindow::FindFocus();
    const std::optional<std::size_t> next =
        NextTabStop(ring.size(), StopHolding(ring, focused), !event.ShiftDown(),
                    [&ring](std::size_t i) { return CanTakeFocus(*ring[i]); });
    // With no stop able to take the focus, Tab goes on to the default handling.
    if (!next) {
      event.Skip();
      return;
    }
    CloseOpenList(focused);
    FocusTabStop(*ring[*next]);
  });
}

}  // namespace vantor
