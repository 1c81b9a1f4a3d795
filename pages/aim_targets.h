// What the aim check measures: five targets on the screen, each shot to its
// nearest target, and the mean error per target.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

namespace vantor {

struct AimPoint {
  int X = 0, Y = 0;
  bool operator==(const AimPoint&) const = default;
};

struct AimRect {
  int X = 0, Y = 0, Width = 0, Height = 0;
};

inline constexpr std::size_t kAimTargetCount = 5;

// Top left, top right, bottom left, bottom right, then the centre. The
// corner targets sit an eighth of the screen in from its edges: a gun aimed
// at the very edge is off-screen half the time.
std::array<AimPoint, kAimTargetCount> AimTargets(AimRect screen);

struct AimShot {
  AimPoint At;
  std::size_t Target = 0;  // the nearest; the first of equally near ones
  double Distance = 0;     // to it, in pixels
  bool Old = false;        // made before the last change of a setting
};

class AimShots {
 public:
  explicit AimShots(AimRect screen) : m_targets(AimTargets(screen)) {}

  const std::array<AimPoint, kAimTargetCount>& Targets() const { return m_targets; }
  const std::vector<AimShot>& Shots() const { return m_shots; }

  const AimShot& Add(AimPoint at);
  // A setting changed: the shots so far show the old one.
  void MarkOld();
  // Over the target's shots since the last change; nothing without one.
  std::optional<double> MeanError(std::size_t target) const;

 private:
  std::array<AimPoint, kAimTargetCount> m_targets;
  std::vector<AimShot> m_shots;
};

}  // namespace vantor
