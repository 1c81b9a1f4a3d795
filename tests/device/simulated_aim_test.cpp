// Where a simulated adapter puts the cursor for where its gun points: the
// documented model, by its numbers.
#include "device/simulated_aim.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace vantor {

// Lives in the vantor namespace so googletest finds it by argument lookup and prints failed points
// as (X, Y).
void PrintTo(const ScreenPoint& point, std::ostream* os) {
  *os << "(" << point.X << ", " << point.Y << ")";
}

namespace {

// With this screen the default edges map the screen centre to camera point 424, 143, the value the
// case comments start from.
constexpr int kWidth = 1024, kHeight = 768;
constexpr ScreenPoint kCentre{512, 384};

struct AimCase {
  const char* name;
  // A function, so each case can change any fields of the profile defaults before the aim is
  // mapped.
  std::function<void(GunSettings&)> tune;
  ScreenPoint aimed;
  ScreenPoint cursor;
  friend void PrintTo(const AimCase& c, std::ostream* os) { *os << c.name; }
};

class SimulatedAimModel : public testing::TestWithParam<AimCase> {};

TEST_P(SimulatedAimModel, PutsTheCursorWhereItsSettingsMakeOfTheAim) {
  GunSettings settings = ProfileDefaultSettings();
  GetParam().tune(settings);
  // The aimed pixel goes through the default edges into camera units and then back to a pixel
  // through the tuned settings.
  EXPECT_EQ(SimulatedAim(GetParam().aimed, kWidth, kHeight, settings), GetParam().cursor);
}

// Camera units across: 137 + x * 574 / 1024; down: 31 + y * 224 / 768.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimulatedAimModel,
    testing::Values(AimCase{"defaults_hit_where_aimed", [](GunSettings&) {}, kCentre, kCentre},
                    AimCase{"defaults_at_a_corner", [](GunSettings&) {}, {100, 700}, {100, 700}},
                    // Seen at 143; (143 - 91) * 768 / 164 = 243.5.
                    AimCase{"top_edge_91_moves_it_up",
                            [](GunSettings& s) { s.UpEdge = 91; },
                            kCentre,
                            {512, 244}},
                    // Seen at 143; (143 - 31) * 768 / 194 = 443.4.
                    AimCase{"bottom_edge_225_moves_it_down",
                            [](GunSettings& s) { s.DownEdge = 225; },
                            kCentre,
                            {512, 443}},
                    // Seen at 424; (424 - 187) * 1024 / 524 = 463.1.
                    AimCase{"left_edge_187_moves_it_left",
                            [](GunSettings& s) { s.LeftEdge = 187; },
                            kCentre,
                            {463, 384}},
                    AimCase{"offsets_do_nothing_without_centering",
                            [](GunSettings& s) {
                              // Offsets of 40 and 20 camera units would move the cursor by about
                              // 71 and 69 pixels if they were applied.
                              s.XCenter = 40;
                              s.YCenter = 20;
                            },
                            kCentre, kCentre},
                    // 40 camera units across are 40 * 1024 / 574 = 71.4 pixels; 20 down 68.6.
                    AimCase{"offsets_move_it_right_and_down_with_centering",
                            [](GunSettings& s) {
                              // 512 + 71.4 = 583.4 rounds to 583 and 384 + 68.6 = 452.6 to 453.
                              // Results round to nearest, as 243.5 goes to 244 above.
                              s.UseCentering = 1;
                              s.XCenter = 40;
                              s.YCenter = 20;
                            },
                            kCentre,
                            {583, 453}},
                    AimCase{"kept_on_the_screen",
                            [](GunSettings& s) {
                              // The camera point 424, 143 lies left of edge 700 and above edge
                              // 250, so both raw results are negative and are held at 0.
                              s.UpEdge = 250;
                              s.LeftEdge = 700;
                            },
                            kCentre,
                            {0, 0}},
                    AimCase{"edges_that_span_nothing_still_give_a_place",
                            [](GunSettings& s) {
                              // Left equals right, so no span across, and the bottom edge lies
                              // above the top. The expected point is still on the screen: the last
                              // column and the top row.
                              s.LeftEdge = 300;
                              s.RightEdge = 300;
                              s.UpEdge = 300;
                              s.DownEdge = 100;
                            },
                            kCentre,
                            {kWidth - 1, 0}}),
    [](const testing::TestParamInfo<AimCase>& p) { return p.param.name; });

}  // namespace
}  // namespace vantor
