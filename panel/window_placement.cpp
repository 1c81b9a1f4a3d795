#include "panel/window_placement.h"

#include <algorithm>

namespace vantor {
namespace {

// A start that keeps a window of the given extent within [low, high), or at
// low when it is larger.
int Within(int start, int extent, int low, int high) {
  return std::max(low, std::min(start, high - extent));
}

bool HasRoomBeside(PixelRect panel, PixelSize window, PixelRect display) {
  const PixelRect placed = PlaceBesidePanel(panel, window, display);
  return placed.X >= panel.Right() || placed.Right() <= panel.X || placed.Y >= panel.Bottom() ||
         placed.Bottom() <= panel.Y;
}

}  // namespace

PixelRect PlaceBesidePanel(PixelRect panel, PixelSize window, PixelRect display) {
  const int w = window.Width, h = window.Height;
  const int alignedX = Within(panel.X, w, display.X, display.Right());
  const int alignedY = Within(panel.Y, h, display.Y, display.Bottom());
  // A panel partly off the display has the window's side start at the
  // display's edge.
  const int below = std::max(panel.Bottom(), display.Y), right = std::max(panel.Right(), display.X);
  const int left = std::min(panel.X, display.Right()) - w,
            above = std::min(panel.Y, display.Bottom()) - h;
  if (below + h <= display.Bottom()) return {alignedX, below, w, h};
  if (right + w <= display.Right()) return {right, alignedY, w, h};
  if (left >= display.X) return {left, alignedY, w, h};
  if (above >= display.Y) return {alignedX, above, w, h};
  return {alignedX, Within(below, h, display.Y, display.Bottom()), w, h};
}

std::optional<PixelRect> PanelRaisedForRoom(PixelRect panel, PixelSize window, PixelRect display) {
  if (HasRoomBeside(panel, window, display)) return std::nullopt;
  if (panel.Height + window.Height > display.Height) return std::nullopt;
  panel.Y = display.Bottom() - window.Height - panel.Height;
  return panel;
}

}  // namespace vantor
