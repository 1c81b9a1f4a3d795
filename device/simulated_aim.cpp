#include "device/simulated_aim.h"

#include <algorithm>
#include <cmath>

namespace vantor {
namespace {

// One axis: the screen position seen in camera units between the
// defaults' edges, moved by the offset, then mapped between the adapter's
// own edges back onto the screen.
int MapAxis(int aimed, int extent, unsigned seenLow, unsigned seenHigh, unsigned offset,
            unsigned low, unsigned high) {
  if (extent <= 0) return 0;
  const double seen = seenLow + static_cast<double>(aimed) * (seenHigh - seenLow) / extent + offset;
  // Edges that span nothing map everything onto one place rather than none.
  const double span = high > low ? static_cast<double>(high - low) : 1.0;
  const long placed = std::lround((seen - low) * extent / span);
  return static_cast<int>(std::clamp<long>(placed, 0, extent - 1));
}

}  // namespace

ScreenPoint SimulatedAim(ScreenPoint aimed, int width, int height, const GunSettings& settings) {
  static const GunSettings camera = ProfileDefaultSettings();
  const bool centring = settings.UseCentering != 0;
  return {MapAxis(aimed.X, width, camera.LeftEdge, camera.RightEdge,
                  centring ? settings.XCenter : 0u, settings.LeftEdge, settings.RightEdge),
          MapAxis(aimed.Y, height, camera.UpEdge, camera.DownEdge, centring ? settings.YCenter : 0u,
                  settings.UpEdge, settings.DownEdge)};
}

}  // namespace vantor
