// The Tab ring in the panel: the keyboard focus goes round the window's
// controls, each property grid one stop, the way a dialog's controls take
// turns. A grid keeps Up and Down to move between its rows; an open
// drop-down list closes (unchanged) before the focus moves on.
#pragma once

#include <wx/window.h>

#include <functional>
#include <optional>
#include <vector>

namespace vantor {

using TabRingStops = std::function<std::vector<wxWindow*>()>;

// Takes Tab and Shift+Tab for the window and everything inside it; stops()
// gives the controls in their order, those out of sight included (they are
// passed over).
void FollowTabRing(wxWindow& window, TabRingStops stops);

// The stop that holds the focused window: the stop itself or a window inside
// it (a grid's editor, a combo's text field).
std::optional<std::size_t> StopHolding(const std::vector<wxWindow*>& stops,
                                       const wxWindow* focused);

// Gives a stop the keyboard focus; a grid selects a row (the one selected
// before, else its first) and scrolls it into sight.
void FocusTabStop(wxWindow& stop);

}  // namespace vantor
