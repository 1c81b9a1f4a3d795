/*
 * Tests the page that maps gun buttons to mouse actions through ButtonsMapPageTest. Rows are
 * filled from the adapter's settings and stored back as codes, while grid choices and the Default
 * button reach the settings only at a store. The "AF" repeat rate comes from a prompt and is
 * written at once, whether it is asked for by the painted button, the selected row's editor or F2.
 * It also checks the painted rate, the page without a device, the category tooltip, and the
 * pressed-buttons display driven by raw report flags.
 */
#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include <optional>
#include <ostream>
#include <utility>
#include <vector>

#include "row_buttons.h"
#include "tests/support/case_name.h"

namespace vantor {
namespace {

TEST_F(ButtonsMapPageTest, FillShowsListNamesAndStoreWritesTheirCodes) {
  Open();
  // ButtonMap3 at 0 and SetOffScreenAs at 9 show the fallbacks Disabled and none, and are stored
  // back as Disabled's 8 and none's 0. ButtonMap6's 10 shows as Reload and is kept.
  adapter.Settings().ButtonMap3 = 0;
  adapter.Settings().ButtonMap6 = 10;
  adapter.Settings().SetOffScreenAs = 9;
  Page().FillFromSettings();
  EXPECT_EQ(Shown(kRowC), "Disabled");
  EXPECT_EQ(Shown(kRowA), "Reload");
  EXPECT_EQ(Shown(kOffScreenRow), "none");
  Page().StoreToSettings();
  EXPECT_EQ(adapter.Settings().ButtonMap3, 8);
  EXPECT_EQ(adapter.Settings().ButtonMap6, 10);
  EXPECT_EQ(adapter.Settings().SetOffScreenAs, 0);
}

TEST_F(ButtonsMapPageTest, AChoiceInTheGridReachesTheDeviceAtTheNextStore) {
  Open();
  // The grid's choice index is one below the action's code, as a pick from the list gives it. The
  // settings keep Button3 until the tabs store their pages.
  Page().Grid().ChangePropertyValue(&Page().Row(kRowA), MouseAction::Reload - 1);  // as picked
  EXPECT_EQ(adapter.Settings().ButtonMap6, MouseAction::Button3);
  Tabs().StorePagesToSettings();
  EXPECT_EQ(adapter.Settings().ButtonMap6, MouseAction::Reload);
}

TEST_F(ButtonsMapPageTest, DefaultButtonShowsTheFactoryMappingAndStoresItLater) {
  // Byte-field member pointers set every mapping to FreeMouse and every rate to 9. Default changes
  // only what the rows show; a store then writes the factory code for each button and leaves the
  // rates at 9.
  for (ByteField f : kButtonMapFields) adapter.Settings().*f = MouseAction::FreeMouse;
  for (ByteField f : kAutoFireFields) adapter.Settings().*f = 9;
  const GunSettings before = adapter.Settings();
  Open();
  Click(*Page().FindWindow(kIdDefaultButton));
  EXPECT_EQ(Shown(kRowA), "Button3");
  EXPECT_EQ(Shown(kRowSelect), "Wheel Up");
  EXPECT_EQ(Shown(kOffScreenRow), "none");
  EXPECT_EQ(adapter.Settings(), before);
  Page().StoreToSettings();
  const std::uint8_t factory[] = {1, 4, 2, 6, 5, 3, 8, 8, 8, 8};
  for (std::size_t n = 0; n < kGunButtonCount; ++n)
    EXPECT_EQ(adapter.Settings().*kButtonMapFields[n], factory[n]) << n;
  for (ByteField f : kAutoFireFields) EXPECT_EQ(adapter.Settings().*f, 9);
}

TEST_F(ButtonsMapPageTest, PaintedAutoFireButtonAsksAndStoresAtOnce) {
  adapter.Settings().AutoFire4 = 40;
  Open();
  RecordingPrompt ok(25);
  Page().SetAutoFirePrompt(&ok);
  // The centre of the painted AF button in the Select row. A click there asks with AutoFire4's 40
  // and names the row.
  const wxPoint af = Centre(ButtonsOf(Page().Grid(), Page().Row(kRowSelect)).AutoFire);
  ClickAt(Page().Grid(), af);
  EXPECT_EQ(ok.Asked, std::vector<std::uint8_t>{40});
  EXPECT_EQ(ok.AskedFor, std::vector<std::string>{"Select"}) << "the row's button is named";
  EXPECT_EQ(adapter.Settings().AutoFire4, 25) << "without a store";

  // The second prompt is asked with the 25 the first one wrote, and cancelling it leaves that 25.
  RecordingPrompt cancel(std::nullopt);
  Page().SetAutoFirePrompt(&cancel);
  ClickAt(Page().Grid(), af);
  EXPECT_EQ(cancel.Asked, std::vector<std::uint8_t>{25});
  EXPECT_EQ(adapter.Settings().AutoFire4, 25);
}

TEST_F(ButtonsMapPageTest, SelectedRowsAutoFireButtonWorksToo) {
  adapter.Settings().AutoFire6 = 3;
  Open();
  RecordingPrompt ok(12);
  Page().SetAutoFirePrompt(&ok);
  Page().Grid().SelectProperty(&Page().Row(kRowA));
  PumpEvents();
  // The rate and the button, in one window beside the drop-down.
  wxWindow* beside = Page().Grid().GetEditorControlSecondary();
  ASSERT_NE(beside, nullptr);
  // The editor window must sit where the rate and button were painted: same left and right edges,
  // height within a pixel.
  const RowButtonPlaces painted = ButtonsOf(Page().Grid(), Page().Row(kRowA));
  EXPECT_EQ(beside->GetRect().x, painted.Rate.x) << "in the painted rate's and button's place";
  EXPECT_EQ(beside->GetRect().GetRight(), painted.AutoFire.GetRight());
  EXPECT_NEAR(beside->GetRect().height, painted.AutoFire.height, 1);
  // The click point is moved into the editor window's own coordinates by subtracting that window's
  // position.
  ClickAt(*beside, Centre(painted.AutoFire) - beside->GetPosition());
  EXPECT_EQ(ok.Asked, std::vector<std::uint8_t>{3});
  EXPECT_EQ(adapter.Settings().AutoFire6, 12);
}

TEST_F(ButtonsMapPageTest, AutoFireActsOnlyWhenLetGoOverTheSameButton) {
  Open();
  RecordingPrompt ok(1);
  Page().SetAutoFirePrompt(&ok);
  CPageGrid& grid = Page().Grid();
  PressMouseAt(grid, Centre(ButtonsOf(grid, Page().Row(kRowA)).AutoFire));
  // Pressed over row A's AF button and let go over Select's: two different buttons, so no prompt.
  ReleaseMouseAt(grid, Centre(ButtonsOf(grid, Page().Row(kRowSelect)).AutoFire));
  // The off-screen row has no "AF": its right end is its drop-down button.
  ClickAt(grid, Centre(ButtonsOf(grid, Page().Row(kOffScreenRow)).DropDown));
  EXPECT_TRUE(ok.Asked.empty());
}

// F2 (the key the README names) presses the selected row's "AF" button,
// from the grid or from the row's drop-down; the row without one takes no
// F2. (An open list keeps it: see open_list_test.cpp.)
TEST_F(ButtonsMapPageTest, F2AsksForTheSelectedRowsRate) {
  adapter.Settings().AutoFire4 = 7;
  Open();
  RecordingPrompt ok(20);
  Page().SetAutoFirePrompt(&ok);
  CPageGrid& grid = Page().Grid();
  grid.SelectProperty(&Page().Row(kRowSelect));
  EXPECT_TRUE(PressKey(grid, WXK_F2));
  EXPECT_EQ(ok.Asked, std::vector<std::uint8_t>{7});
  EXPECT_EQ(adapter.Settings().AutoFire4, 20);

  // From row C's focused drop-down, F2 writes AutoFire3 rather than the Select row's field.
  grid.SelectProperty(&Page().Row(kRowC), /*focus=*/true);
  PumpEvents();
  ASSERT_NE(grid.GetEditorControl(), nullptr);
  EXPECT_TRUE(PressKey(*grid.GetEditorControl(), WXK_F2)) << "from the drop-down";
  EXPECT_EQ(ok.Asked.size(), 2u);
  EXPECT_EQ(adapter.Settings().AutoFire3, 20);

  grid.SelectProperty(&Page().Row(kOffScreenRow));
  // The off-screen row has no AF button, so F2 goes unhandled and nothing is asked.
  EXPECT_FALSE(PressKey(grid, WXK_F2));
  EXPECT_EQ(ok.Asked.size(), 2u);
}

// Each row with an "AF" button paints its rate, as the adapter holds it
// after a fill and after the dialog: between the name and the button, the
// rest of the row as it was.
TEST_F(ButtonsMapPageTest, EachRowPaintsItsRepeatRateBesideItsButton) {
  Open();
  CPageGrid& grid = Page().Grid();
  CChoiceRowProperty& row = Page().Row(kRowA);
  // Another row is selected, so row A's cell is drawn by its renderer rather than covered by an
  // editor.
  grid.SelectProperty(&Page().Row(kOffScreenRow));
  const int left = grid.GetSplitterPosition();
  const wxRect cell(left, 0, grid.GetClientSize().x - left, grid.GetRowHeight());
  auto paint = [&] {
    wxBitmap picture(cell.GetRight() + 1, cell.height, 24);
    wxMemoryDC dc(picture);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetFont(grid.GetFont());
    row.GetCellRenderer(1)->Render(dc, cell, &grid, &row, 1, -1, 0);
    dc.SelectObject(wxNullBitmap);
    return picture.ConvertToImage();
  };
  // "Button3" is row A's shown value here. The rate's zone runs from one character width past that
  // name up to the AF button.
  const int nameEnd = cell.x + grid.GetTextExtent("Button3").x + grid.GetCharWidth();
  const int buttonStart = PlaceRowButtons(cell, true, grid).AutoFire.x;
  // Pixels that changed: between the name and the "AF" button, and elsewhere.
  auto changes = [&](const wxImage& before, const wxImage& after) {
    std::pair<int, int> counted;
    for (int x = cell.x; x <= cell.GetRight(); ++x)
      for (int y = 0; y < cell.height; ++y) {
        // A pixel counts as changed when any of its three channels differs, as shown inside the
        // rate's zone and elsewhere outside it.
        if (before.GetRed(x, y) == after.GetRed(x, y) &&
            before.GetGreen(x, y) == after.GetGreen(x, y) &&
            before.GetBlue(x, y) == after.GetBlue(x, y))
          continue;
        (x > nameEnd && x < buttonStart ? counted.first : counted.second) += 1;
      }
    return counted;
  };

  const wxImage zero = paint();
  adapter.Settings().AutoFire6 = 25;
  Page().FillFromSettings();
  const wxImage filled = paint();
  // Filling with AutoFire6 at 25 must change more than 10 pixels in the rate's zone and none
  // outside it.
  const auto [shown, elsewhere] = changes(zero, filled);
  EXPECT_GT(shown, 10) << "the rate after a fill";
  EXPECT_EQ(elsewhere, 0);

  RecordingPrompt ok(3);
  Page().SetAutoFirePrompt(&ok);
  ClickAt(grid, Centre(ButtonsOf(grid, row).AutoFire));
  ASSERT_EQ(ok.Asked, std::vector<std::uint8_t>{25});
  grid.SelectProperty(&Page().Row(kOffScreenRow));
  // Row A is painted again with the dialog's 3 and compared with the picture taken after the fill.
  EXPECT_GT(changes(filled, paint()).first, 10) << "the rate after the dialog";
}

TEST_F(ButtonsMapPageTest, WithoutCurrentDeviceShowsFallbacksAndAutoFireDoesNothing) {
  // With the adapter unplugged the rows show their fallbacks, and an AF click asks nothing.
  adapter.Unplug();
  Open();
  EXPECT_EQ(Shown(kRowA), "Disabled");
  EXPECT_EQ(Shown(kOffScreenRow), "none");
  RecordingPrompt ok(5);
  Page().SetAutoFirePrompt(&ok);
  ClickAt(Page().Grid(), Centre(ButtonsOf(Page().Grid(), Page().Row(kRowA)).AutoFire));
  EXPECT_TRUE(ok.Asked.empty());
}

TEST_F(ButtonsMapPageTest, CategoryRowShowsItsTooltip) {
  Open();
  CPageGrid& grid = Page().Grid();
  wxPGProperty* category = grid.wxPropertyGridInterface::GetFirst(wxPG_ITERATE_CATEGORIES);
  ASSERT_NE(category, nullptr);
  const wxRect categoryRow = grid.GetPropertyRect(category, category);
  MoveMouseTo(grid, Centre(categoryRow));
  EXPECT_EQ(grid.GetToolTipText(), "Map gun button to mouse button and set button repeat rate.");
  const wxRect row = grid.GetPropertyRect(&Page().Row(kRowSelect), &Page().Row(kRowSelect));
  // Over the Select row near its left edge the category's tooltip is not shown.
  MoveMouseTo(grid, wxPoint(10, row.y + row.height / 2));
  EXPECT_EQ(grid.GetToolTipText(), "");
}

// Marks lit by a run of raw reports, read back from the drawn display.
struct DisplayCase {
  const char* name;
  // Each report is passed to UpdatePressedButtons in order.
  std::vector<std::uint16_t> reports;
  std::uint8_t wheelHeld;
  // One flag per mark; the sixth is the wheel's, lit by the Wheel flag.
  std::array<bool, kMarkCount> lit;
  friend void PrintTo(const DisplayCase& c, std::ostream* os) { *os << c.name; }
};

class PressedButtonsDisplay : public ButtonsMapPageTest,
                              public testing::WithParamInterface<DisplayCase> {};

TEST_P(PressedButtonsDisplay, LitMarksAreOrangeAtTheirCentres) {
  Open();
  // Set on the device before any report is fed.
  adapter.Device().WheelHeld = GetParam().wheelHeld;
  for (std::uint16_t flags : GetParam().reports) Page().UpdatePressedButtons(flags);

  const wxSize size = Page().PressedButtonsView().GetClientSize();
  wxBitmap picture(size.x, size.y, 24);
  {
    wxMemoryDC dc(picture);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    // Drawn from the model's pressed state into a white bitmap, not read from the window.
    DrawPressedButtons(dc, Page().Model().Pressed(), *wxBLACK);
  }
  const wxColour orange(kLitMarkColour.R, kLitMarkColour.G, kLitMarkColour.B);
  for (std::size_t i = 0; i < kMarkCount; ++i) {
    const PixelBox& mark = kPressedMarks[i].Mark;
    const wxColour centre = PixelAt(picture, {mark.CentreX(), mark.CentreY()});
    if (GetParam().lit[i])
      EXPECT_EQ(centre, orange) << "mark " << i + 1;
    else
      EXPECT_NE(centre, orange) << "mark " << i + 1;
    // A lit mark is orange only inside: the middle of its top edge, its outline, never is.
    EXPECT_NE(PixelAt(picture, {mark.CentreX(), mark.Top}), orange) << "outline of mark " << i + 1;
  }
}

using namespace ButtonFlags;
// A button pressed and released in the same report stays dark. A release in a later report puts
// out only the buttons it names. With WheelHeld at 1, a Wheel report followed by an empty one
// leaves the wheel mark dark.
INSTANTIATE_TEST_SUITE_P(
    Reports, PressedButtonsDisplay,
    testing::Values(
        DisplayCase{"NothingPressed", {}, 0, {false, false, false, false, false, false}},
        DisplayCase{"OneThreeAndWheel",
                    {Button1Down, Button3Down | Wheel},
                    0,
                    {true, false, true, false, false, true}},
        DisplayCase{"DownAndUpTogether",
                    {Button1Down | Button1Up},
                    0,
                    {false, false, false, false, false, false}},
        DisplayCase{"AllDownThenTwoUp",
                    {Button1Down | Button2Down | Button3Down | Button4Down | Button5Down,
                     Button2Up | Button4Up},
                    0,
                    {true, false, true, false, true, false}},
        DisplayCase{"HeldWheelGoesOut", {Wheel, 0}, 1, {false, false, false, false, false, false}}),
    CaseName());

TEST_F(ButtonsMapPageTest, DisplayFitsItsMarksAndLabels) {
  Open();
  const wxSize size = Page().PressedButtonsView().GetClientSize();
  // The view must reach the wheel label's right edge and the first mark's bottom.
  EXPECT_GE(size.x, kWheelLabelBox.Right);
  EXPECT_GE(size.y, kPressedMarks[0].Mark.Bottom);
}

}  // namespace
}  // namespace vantor
