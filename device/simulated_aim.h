// How a simulated adapter aims. The pointer stands for where its gun points;
// the adapter puts the cursor where its settings make of that:
//  - its camera sees the screen between the profile defaults' edges, in the
//    camera's own units: Left Edge 137 to Right Edge 711 across, Top Edge 31
//    to Bottom Edge 255 down;
//  - with Use Centering, the X and Y offsets are added to what it sees
//    (so they move the cursor right and down);
//  - it maps what it sees onto the screen between its own edges, and keeps
//    the cursor on the screen.
// With the defaults the cursor is where the pointer is; a higher Top Edge
// moves it up, a higher Left Edge to the left.
#pragma once

#include "device/gun_settings.h"

namespace vantor {

struct ScreenPoint {
  int X = 0, Y = 0;
  bool operator==(const ScreenPoint&) const = default;
};

// aimed: where the gun points, from the top left of a screen of width by
// height pixels.
ScreenPoint SimulatedAim(ScreenPoint aimed, int width, int height, const GunSettings& settings);

}  // namespace vantor
