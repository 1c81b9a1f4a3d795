// Where the "Simulated gun" window opens beside the panel.
#include "panel/window_placement.h"

#include <gtest/gtest.h>

#include <ostream>

#include "tests/support/case_name.h"

namespace vantor {

// Lives in vantor beside PixelRect, so gtest finds it by argument lookup and prints a failing
// rectangle as {X, Y, Width, Height}.
void PrintTo(const PixelRect& r, std::ostream* os) {
  *os << "{" << r.X << ", " << r.Y << ", " << r.Width << ", " << r.Height << "}";
}

namespace {

constexpr PixelRect kScreen{0, 0, 1280, 1024};

// Edges are exclusive, so rectangles that only touch do not overlap: in the first case the panel
// ends at Y 500 and the window starting at Y 500 passes.
bool Overlap(PixelRect a, PixelRect b) {
  return a.X < b.Right() && b.X < a.Right() && a.Y < b.Bottom() && b.Y < a.Bottom();
}
constexpr PixelSize kGun{300, 60};

struct PlacementCase {
  std::string name;
  PixelRect panel;
  PixelRect display;
  PixelRect placed;
  friend void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }
};

class PlacementRule : public testing::TestWithParam<PlacementCase> {};

// Beyond the exact rectangle, every case must also keep the window off the panel and wholly on the
// display.
TEST_P(PlacementRule, BesideThePanelOnItsDisplay) {
  const PlacementCase& c = GetParam();
  const PixelRect placed = PlaceBesidePanel(c.panel, kGun, c.display);
  EXPECT_EQ(placed, c.placed);
  EXPECT_FALSE(Overlap(placed, c.panel)) << "the display has room beside the panel";
  EXPECT_GE(placed.X, c.display.X);
  EXPECT_GE(placed.Y, c.display.Y);
  EXPECT_LE(placed.Right(), c.display.Right());
  EXPECT_LE(placed.Bottom(), c.display.Bottom());
}

// Worked cases: a panel at X 1100 would put the 300-wide window past 1280, so it moves left to
// 980; a panel ending at Y 1000 leaves 24 of the 60 rows below, so it goes right at 100 + 560 =
// 660; with 20 pixels right of a panel at 700 it goes left to 700 - 300 = 400.
INSTANTIATE_TEST_SUITE_P(
    Placement, PlacementRule,
    testing::Values(
        PlacementCase{"under_the_panel", {100, 100, 560, 400}, kScreen, {100, 500, 300, 60}},
        PlacementCase{
            "under_it_to_the_last_pixel", {100, 564, 560, 400}, kScreen, {100, 964, 300, 60}},
        PlacementCase{"under_it_moved_left_onto_the_display",
                      {1100, 100, 560, 400},
                      kScreen,
                      {980, 500, 300, 60}},
        PlacementCase{
            "no_room_below_goes_right", {100, 600, 560, 400}, kScreen, {660, 600, 300, 60}},
        PlacementCase{
            "to_the_right_kept_on_the_display", {100, 980, 560, 400}, kScreen, {660, 964, 300, 60}},
        PlacementCase{
            "no_room_below_or_right_goes_left", {700, 600, 560, 400}, kScreen, {400, 600, 300, 60}},
        PlacementCase{"room_only_above", {200, 600, 900, 400}, kScreen, {200, 540, 300, 60}},
        PlacementCase{"the_desktops_bar_is_no_room",
                      {100, 540, 560, 400},
                      {0, 0, 1280, 984},
                      {660, 540, 300, 60}},
        PlacementCase{"on_the_panels_own_display",
                      {1380, 100, 560, 400},
                      {1280, 0, 1024, 768},
                      {1380, 500, 300, 60}},
        PlacementCase{
            "panel_above_the_display_top", {100, -500, 560, 400}, kScreen, {100, 0, 300, 60}}),
    CaseName());

// A panel that fills a small display: it goes up by what the window needs,
// and then the window fits under it, over none of it.
TEST(PlacementTest, APanelOnASmallDisplayGoesUpToMakeRoomUnderIt) {
  // The panel ends at 733, and 733 + 46 is 779, 11 past 768, so it moves up 11 to Y 22; no other
  // side has room, as 922 + 400 passes 1024, 105 is under 400 and 33 under 46.
  const PixelRect display{0, 0, 1024, 768}, panel{105, 33, 817, 700};
  const PixelSize gun{400, 46};
  const auto raised = PanelRaisedForRoom(panel, gun, display);
  ASSERT_TRUE(raised);
  EXPECT_EQ(*raised, (PixelRect{105, 22, 817, 700}));
  const PixelRect placed = PlaceBesidePanel(*raised, gun, display);
  EXPECT_FALSE(Overlap(placed, *raised));
  EXPECT_EQ(placed, (PixelRect{105, 722, 400, 46}));

  // These have no need or no way to move: 510 + 46 fits below, 600 + 400 fits to the right, and
  // 740 + 46 passes 768 however high the panel goes.
  EXPECT_FALSE(PanelRaisedForRoom({105, 10, 817, 500}, gun, display)) << "room under it";
  EXPECT_FALSE(PanelRaisedForRoom({0, 60, 600, 700}, gun, display)) << "room to its right";
  EXPECT_FALSE(PanelRaisedForRoom({105, 33, 817, 740}, gun, display)) << "too short for both";
}

// A display with no room on any side: as low as the display allows.
TEST(PlacementTest, NoRoomOnAnySideKeepsItUnderThePanelOnTheDisplay) {
  // The panel is as wide as the screen and 1000 + 60 passes 1024, so the window is pulled up to
  // 1024 - 60 = 964 and lies over the panel, which keeps this case out of the parameterised rule.
  const PixelRect panel{0, 0, 1280, 1000};
  EXPECT_EQ(PlaceBesidePanel(panel, kGun, kScreen), (PixelRect{0, 964, 300, 60}));
}

}  // namespace
}  // namespace vantor
