/*
 * Places the five targets and scores shots against them. AimShots keeps each shot with its nearest
 * target and distance, MarkOld sets aside the shots so far, and MeanError averages only the rest
 * per target.
 */
#include "pages/aim_targets.h"

#include <cmath>

namespace vantor {

std::array<AimPoint, kAimTargetCount> AimTargets(AimRect screen) {
  // Integer division: on a 1920 by 1080 screen at 0,0 the corners lie at x 240 and 1680, y 135 and
  // 945, and the centre at 960, 540.
  const int left = screen.X + screen.Width / 8, right = screen.X + screen.Width - screen.Width / 8;
  const int top = screen.Y + screen.Height / 8,
            bottom = screen.Y + screen.Height - screen.Height / 8;
  return {{{left, top},
           {right, top},
           {left, bottom},
           {right, bottom},
           {screen.X + screen.Width / 2, screen.Y + screen.Height / 2}}};
}

const AimShot& AimShots::Add(AimPoint at) {
  AimShot shot{at, 0, 0, false};
  for (std::size_t i = 0; i < m_targets.size(); ++i) {
    const double distance = std::hypot(at.X - m_targets[i].X, at.Y - m_targets[i].Y);
    if (i == 0 || distance < shot.Distance) {
      shot.Target = i;
      shot.Distance = distance;
    }
  }
  m_shots.push_back(shot);
  return m_shots.back();
}

void AimShots::MarkOld() {
  for (AimShot& shot : m_shots) shot.Old = true;
}

std::optional<double> AimShots::MeanError(std::size_t target) const {
  double sum = 0;
  std::size_t count = 0;
  for (const AimShot& shot : m_shots) {
    if (shot.Old || shot.Target != target) continue;
    sum += shot.Distance;
    ++count;
  }
  if (count == 0) return std::nullopt;
  return sum / static_cast<double>(count);
}

}  // namespace vantor
