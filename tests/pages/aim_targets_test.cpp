/*
 * Checks where the aim check's five targets fall on a given screen, and how AimShots scores shots
 * against them. AimShots is built on a screen rectangle. Add gives each shot its nearest target
 * and its distance to it, and MeanError(t) averages the distances of the counted shots at target
 * t, staying empty when there are none. MarkOld flags the shots made so far as old. They stay in
 * Shots() but drop out of the means, so it must be called before the shots meant to count.
 */
#include "pages/aim_targets.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

#include "tests/support/case_name.h"

namespace vantor {
namespace {

// Indexes both the array AimTargets returns and the target number AimShots gives each shot, so
// this order must match theirs.
enum Target : std::size_t { kTopLeft, kTopRight, kBottomLeft, kBottomRight, kCentre };

TEST(AimTargets, NearTheCornersAndInTheCentreOfTheScreenGiven) {
  // A second monitor right of the first: its targets lie on it.
  const auto targets = AimTargets({1920, 0, 1280, 1024});
  // On the 1280 x 1024 screen at x 1920, the near corners sit 1280 / 8 = 160 and 1024 / 8 = 128
  // in, the far ones at 7/8 of each side, and the centre at half. Only x carries an offset, since
  // the screen's top is 0.
  EXPECT_EQ(targets[kTopLeft], (AimPoint{1920 + 160, 128}));
  EXPECT_EQ(targets[kTopRight], (AimPoint{1920 + 1120, 128}));
  EXPECT_EQ(targets[kBottomLeft], (AimPoint{1920 + 160, 896}));
  EXPECT_EQ(targets[kBottomRight], (AimPoint{1920 + 1120, 896}));
  EXPECT_EQ(targets[kCentre], (AimPoint{1920 + 640, 512}));
}

// Shots on an 800 x 600 screen: targets at (100,75) (700,75) (100,525)
// (700,525) (400,300).
struct ShotCase {
  const char* name;
  std::vector<AimPoint> shots;
  std::vector<Target> nearest;
  std::vector<double> distances;
  // One entry per target: the expected mean, or empty where no shot went to that target.
  std::array<std::optional<double>, kAimTargetCount> means;
  friend void PrintTo(const ShotCase& c, std::ostream* os) { *os << c.name; }
};

class AimShotsErrors : public testing::TestWithParam<ShotCase> {};

TEST_P(AimShotsErrors, EachToItsNearestTargetWithTheMeanPerTarget) {
  const ShotCase& c = GetParam();
  AimShots shots({0, 0, 800, 600});
  for (const AimPoint& at : c.shots) shots.Add(at);
  ASSERT_EQ(shots.Shots().size(), c.nearest.size());
  for (std::size_t i = 0; i < c.nearest.size(); ++i) {
    EXPECT_EQ(shots.Shots()[i].Target, c.nearest[i]) << "shot " << i;
    // The distance is the straight line: (103, 79) lies 3 across and 4 down from (100, 75), which
    // gives 5.
    EXPECT_DOUBLE_EQ(shots.Shots()[i].Distance, c.distances[i]) << "shot " << i;
  }
  for (std::size_t t = 0; t < kAimTargetCount; ++t) {
    ASSERT_EQ(shots.MeanError(t).has_value(), c.means[t].has_value()) << "target " << t;
    if (c.means[t]) {
      EXPECT_DOUBLE_EQ(*shots.MeanError(t), *c.means[t]) << "target " << t;
    }
  }
}

// (730, 115) is 30 across and 40 down from (700, 75), so 50, and with the other shot's 10 the mean
// is 30. (-20, -15) is 120 and 90 from (100, 75), which gives 150. (100, 300) is 225 from both
// left targets, and the tie goes to top left, the lower index.
INSTANTIATE_TEST_SUITE_P(
    Shots, AimShotsErrors,
    testing::Values(
        ShotCase{"NoShotNoMean", {}, {}, {}, {}},
        ShotCase{"OnTheCentre", {{400, 300}}, {kCentre}, {0}, {{{}, {}, {}, {}, 0.0}}},
        ShotCase{"ThreeFourFiveOffTopLeft", {{103, 79}}, {kTopLeft}, {5}, {{5.0, {}, {}, {}, {}}}},
        ShotCase{"TwoShotsOnOneTargetAveraged",
                 {{700, 85}, {730, 115}},
                 {kTopRight, kTopRight},
                 {10, 50},
                 {{{}, 30.0, {}, {}, {}}}},
        ShotCase{"ShotsSplitBetweenTargets",
                 {{100, 531}, {692, 519}, {400, 200}},
                 {kBottomLeft, kBottomRight, kCentre},
                 {6, 10, 100},
                 {{{}, {}, 6.0, 10.0, 100.0}}},
        // Off the screen's edge, still measured to the nearest target.
        ShotCase{"OffTheScreenToTheNearestCorner",
                 {{-20, -15}},
                 {kTopLeft},
                 {150},
                 {{150.0, {}, {}, {}, {}}}},
        // Exactly between two targets: the first of them.
        ShotCase{
            "HalfwayGoesToTheFirst", {{100, 300}}, {kTopLeft}, {225}, {{225.0, {}, {}, {}, {}}}}),
    CaseName());

// The first shot, 10 below the centre, is made old before the second, 4 below. The mean is 4, not
// the 7 both would give, and just after MarkOld the centre has no mean at all.
TEST(AimShots, ShotsBeforeAChangeAreOldAndLeaveTheMeans) {
  AimShots shots({0, 0, 800, 600});
  shots.Add({400, 310});
  shots.MarkOld();
  EXPECT_FALSE(shots.MeanError(kCentre));
  shots.Add({400, 304});
  ASSERT_EQ(shots.Shots().size(), 2u);
  EXPECT_TRUE(shots.Shots()[0].Old);
  EXPECT_FALSE(shots.Shots()[1].Old);
  EXPECT_EQ(shots.MeanError(kCentre), 4.0);
}

}  // namespace
}  // namespace vantor
