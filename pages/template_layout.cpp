/*
 * Grows a template's pixel rectangles to their needed sizes while keeping their relations. Each
 * control's shift comes from the growth of controls above it, left of it in its rows, or starting
 * at its x, and a framing control stretches around what it frames. GrowToFit repeats this until
 * nothing changes and sizes the window to keep the margins. FollowWindowSize then applies a later
 * window size through each control's anchor.
 */
#include "pages/template_layout.h"

#include <algorithm>
#include <cassert>

namespace vantor {
namespace {

// Containment with equality excluded, so a control never frames itself or an identical rectangle.
bool Frames(const PixelRect& outer, const PixelRect& inner) {
  return outer.X <= inner.X && outer.Y <= inner.Y && inner.Right() <= outer.Right() &&
         inner.Bottom() <= outer.Bottom() && !(outer == inner);
}

// Half-open vertical overlap: rectangles that only touch do not share rows.
bool SharesRows(const PixelRect& a, const PixelRect& b) {
  return a.Y < b.Bottom() && b.Y < a.Bottom();
}

}  // namespace

GrownLayout GrowToFit(std::span<const PixelRect> places, std::span<const PixelSize> needed,
                      PixelSize window) {
  assert(places.size() == needed.size());
  const std::size_t n = places.size();
  std::vector<PixelRect> grown(places.begin(), places.end());

  // Growth only ever increases, so repeating the pass until nothing moves
  // settles after at most one pass per control.
  for (std::size_t pass = 0; pass <= n; ++pass) {
    bool changed = false;
    for (std::size_t i = 0; i < n; ++i) {
      const PixelRect& place = places[i];
      int down = 0, right = 0;
      for (std::size_t j = 0; j < n; ++j) {
        // A frame around this control is skipped, since its growth follows this control rather
        // than pushing it.
        if (j == i || Frames(places[j], place)) continue;
        if (places[j].Bottom() <= place.Y)
          down = std::max(down, grown[j].Bottom() - places[j].Bottom());
        if (places[j].Right() <= place.X && SharesRows(places[j], place))
          right = std::max(right, grown[j].Right() - places[j].Right());
        // Controls that start at one x (a column of links or buttons) keep
        // starting at one x when one of them is pushed right.
        if (places[j].X == place.X) right = std::max(right, grown[j].X - places[j].X);
      }
      PixelRect next{place.X + right, place.Y + down, std::max(place.Width, needed[i].Width),
                     std::max(place.Height, needed[i].Height)};
      for (std::size_t c = 0; c < n; ++c) {
        if (c == i || !Frames(place, places[c])) continue;
        // The frame keeps its template right and bottom margin around each framed control's grown
        // edge.
        next.Width =
            std::max(next.Width, grown[c].Right() + (place.Right() - places[c].Right()) - next.X);
        next.Height = std::max(next.Height,
                               grown[c].Bottom() + (place.Bottom() - places[c].Bottom()) - next.Y);
      }
      if (!(next == grown[i])) {
        grown[i] = next;
        changed = true;
      }
    }
    if (!changed) break;
  }

  PixelSize size = window;
  for (std::size_t i = 0; i < n; ++i) {
    size.Width =
        std::max(size.Width, grown[i].Right() + std::max(0, window.Width - places[i].Right()));
    size.Height =
        std::max(size.Height, grown[i].Bottom() + std::max(0, window.Height - places[i].Bottom()));
  }
  return {std::move(grown), size};
}

std::vector<PixelRect> FollowWindowSize(const GrownLayout& layout, std::span<const Anchor> anchors,
                                        PixelSize window) {
  assert(anchors.size() == layout.Controls.size());
  // A window smaller than the layout gives zero here, which leaves the layout as grown.
  const int dx = std::max(0, window.Width - layout.Window.Width);
  const int dy = std::max(0, window.Height - layout.Window.Height);
  std::vector<PixelRect> placed = layout.Controls;
  for (std::size_t i = 0; i < placed.size(); ++i) {
    switch (anchors[i]) {
      case Anchor::Fixed:
        break;
      case Anchor::Stretch:
        placed[i].Width += dx;
        placed[i].Height += dy;
        break;
      case Anchor::FollowBottom:
        placed[i].Y += dy;
        break;
    }
  }
  return placed;
}

}  // namespace vantor
