// Where a window that goes with the panel (the "Simulated gun") opens:
// beside the panel, never over it, on the panel's display. Rectangles are
// the windows' outer frames in screen pixels, the display's without the
// desktop's own bars.
#pragma once

#include <optional>

#include "pages/template_layout.h"

namespace vantor {

// Under the panel, left edges lined up, when the display has room below it;
// else to its right, then to its left, tops lined up; else above it. Within
// the display. Where the display has room on no side, under the panel as far
// down as the display allows.
PixelRect PlaceBesidePanel(PixelRect panel, PixelSize window, PixelRect display);

// Where the panel goes so that the window fits under it when the display
// has room on no side of it (a small screen: the window would cover the
// panel's last lines): up by just as much as the window needs, as far as
// the display's top. Nothing when there is room beside it already, or when
// the display is too short for both.
std::optional<PixelRect> PanelRaisedForRoom(PixelRect panel, PixelSize window, PixelRect display);

}  // namespace vantor
