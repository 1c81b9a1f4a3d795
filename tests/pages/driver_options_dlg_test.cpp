#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#ifdef __WXGTK__
#include <unistd.h>
#endif
#ifdef __WXMSW__
#include <wx/msw/private.h>  // GetHwndOf
#undef near                  // windows.h's, of 16-bit pointers
#endif

#include <wx/dcmemory.h>
#include <wx/slider.h>
#include <wx/textctrl.h>

#include "pages/wx/driver_options_dlg.h"
#include "pages/wx/number_row_property.h"
#include "pages/wx/spin_buttons.h"
#include "pages_host.h"

namespace vantor {
namespace {

enum Option : std::size_t {
  kFreeMouse,
  kSensitivity,
  kTop,
  kBottom,
  kLeft,
  kRight,
  kCentering,
  kX,
  kY
};

class DriverOptionsPageTest : public PagesTest {
 protected:
  CDriverOptionsDlg& Page() { return Tabs().DriverOptionsPage(); }
  CPageGrid& Grid() { return Page().Grid(); }
  long Shown(Option option) { return Page().Item(option).GetValue().GetLong(); }
  bool Ticked(Option option) { return Page().Item(option).GetValue().GetBool(); }
  // The selected row's slider and spin buttons.
  CNumberRowControls* Controls() {
    return dynamic_cast<CNumberRowControls*>(Grid().GetEditorControlSecondary());
  }
  // The row's value cell in the grid's window.
  wxRect ValueCell(Option option) {
    wxPGProperty* row = &Page().Item(option);
    const wxRect rect = Grid().GetPropertyRect(row, row);
    const int left = Grid().GetSplitterPosition();
    return wxRect(left, Grid().CalcScrolledPosition(rect.GetTopLeft()).y,
                  Grid().GetClientSize().x - left, Grid().GetRowHeight());
  }
  NumberRowPlaces Places(Option option) {
    return PlaceNumberRow(ValueCell(option), option == kSensitivity, Grid());
  }

  // Types into the row's text box and leaves it, as a user would.
  void Type(Option option, const wxString& text) {
    Grid().SelectProperty(&Page().Item(option), true);
    auto* box = dynamic_cast<wxTextCtrl*>(Grid().GetEditorControl());
    ASSERT_NE(box, nullptr);
    box->SetValue(text);  // sends the text event that marks the edit
    Grid().CommitChangesFromEditor();
  }
};

TEST_F(DriverOptionsPageTest, FillLimitsOutOfRangeValuesAndStoreWritesThem) {
  Open();
  adapter.Settings().Sensitivity = 15;
  adapter.Settings().UpEdge = 20000;
  adapter.Settings().FreeMouseCursor = 5;
  Page().FillFromSettings();
  EXPECT_EQ(Shown(kSensitivity), 10);
  EXPECT_EQ(Shown(kTop), 10000);
  EXPECT_TRUE(Ticked(kFreeMouse));
  Page().StoreToSettings();
  EXPECT_EQ(adapter.Settings().Sensitivity, 10);
  EXPECT_EQ(adapter.Settings().UpEdge, 10000);
  EXPECT_EQ(adapter.Settings().FreeMouseCursor, 1);
}

TEST_F(DriverOptionsPageTest, FirstValuesShowAsStoredUntilNextSet) {
  adapter.Settings().Sensitivity = 15;
  adapter.Settings().UpEdge = 20000;
  Open();
  EXPECT_EQ(Shown(kSensitivity), 15);
  EXPECT_EQ(Shown(kTop), 20000);
  Grid().SetPropertyValue(&Page().Item(kTop), 20000L);
  EXPECT_EQ(Shown(kTop), 10000) << "a value set from code is limited";
}

struct TypedCase {
  Option option;
  const char* typed;
  long kept;
};

TEST_F(DriverOptionsPageTest, TypedNumbersAreLimitedWithoutComplaint) {
  Open();
  const TypedCase cases[] = {{kX, "20000", 10000},
                             {kY, "-5", 0},
                             {kLeft, "99999999999", 10000},
                             {kRight, "700", 700},
                             {kSensitivity, "15", 10}};
  for (const TypedCase& c : cases) {
    Type(c.option, c.typed);
    EXPECT_EQ(Shown(c.option), c.kept) << c.typed;
  }
  Page().StoreToSettings();
  EXPECT_EQ(adapter.Settings().XCenter, 10000);
  EXPECT_EQ(adapter.Settings().YCenter, 0);
  EXPECT_EQ(adapter.Settings().LeftEdge, 10000);
  EXPECT_EQ(adapter.Settings().RightEdge, 700);
  EXPECT_EQ(adapter.Settings().Sensitivity, 10);
}

// The row's text box shows the kept value as soon as the edit is committed,
// also when the kept value is the one the row had already.
TEST_F(DriverOptionsPageTest, TypedNumbersShowLimitedOnceCommitted) {
  Open();
  for (const char* typed : {"99999", "99999", "-3"}) {
    Type(kX, typed);
    PumpEvents();
    auto* box = wxDynamicCast(Grid().GetEditorControl(), wxTextCtrl);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetValue(), Page().Item(kX).GetValueAsString()) << typed;
  }
  EXPECT_EQ(Shown(kX), 0);
}

// Not a number: the row keeps its value, the box shows it again, and no
// message box comes up (a modal one here would hang the test).
TEST_F(DriverOptionsPageTest, TypedNonNumberKeepsThePreviousValueWithoutAMessage) {
  Open();
  Type(kRight, "700");
  for (const char* typed : {"abc", "7x", ""}) {
    Type(kRight, typed);
    PumpEvents();
    EXPECT_EQ(Shown(kRight), 700) << typed;
    auto* box = wxDynamicCast(Grid().GetEditorControl(), wxTextCtrl);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetValue(), "700") << typed;
  }
  Page().StoreToSettings();
  EXPECT_EQ(adapter.Settings().RightEdge, 700);
}

TEST_F(DriverOptionsPageTest, TypedButUncommittedEditCountsAtTheStore) {
  Open();
  Grid().SelectProperty(&Page().Item(kX), true);
  auto* box = dynamic_cast<wxTextCtrl*>(Grid().GetEditorControl());
  ASSERT_NE(box, nullptr);
  box->SetValue("1234");
  Tabs().StorePagesToSettings();
  EXPECT_EQ(adapter.Settings().XCenter, 1234);
}

TEST_F(DriverOptionsPageTest, SensitivitySliderAndTextBoxGoTogether) {
  Open();
  Grid().SelectProperty(&Page().Item(kSensitivity), true);
  ASSERT_NE(Controls(), nullptr);
  wxSlider* slider = Controls()->Slider();
  auto* box = dynamic_cast<wxTextCtrl*>(Grid().GetEditorControl());
  ASSERT_NE(slider, nullptr);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(slider->GetMin(), 0);
  EXPECT_EQ(slider->GetMax(), 10);

  slider->SetValue(7);
  wxCommandEvent moved(wxEVT_SLIDER, slider->GetId());
  moved.SetEventObject(slider);
  moved.SetInt(7);
  slider->GetEventHandler()->ProcessEvent(moved);
  EXPECT_EQ(box->GetValue(), "7");
  EXPECT_EQ(Shown(kSensitivity), 7);

  box->SetValue("12");
  EXPECT_EQ(slider->GetValue(), 10) << "a typed number moves the slider within its range";
  Page().StoreToSettings();
  EXPECT_EQ(adapter.Settings().Sensitivity, 10);
}

TEST_F(DriverOptionsPageTest, CheckBoxesStoreOneOrZero) {
  Open();
  Grid().ChangePropertyValue(&Page().Item(kCentering), true);
  Page().StoreToSettings();
  EXPECT_EQ(adapter.Settings().UseCentering, 1);
  Grid().ChangePropertyValue(&Page().Item(kCentering), false);
  Page().StoreToSettings();
  EXPECT_EQ(adapter.Settings().UseCentering, 0);
  EXPECT_TRUE(Page().Item(kCentering).GetAttribute(wxPG_BOOL_USE_CHECKBOX).GetBool());
}

TEST_F(DriverOptionsPageTest, DefaultChangesOnlyTheGridUntilTheNextStore) {
  adapter.Settings().Sensitivity = 9;
  adapter.Settings().XCenter = 40;
  adapter.Settings().FreeMouseCursor = 0;
  const GunSettings before = adapter.Settings();
  Open();
  Click(*Page().FindWindow(kIdDriverOptionsDefault));
  EXPECT_EQ(Shown(kSensitivity), 0);
  EXPECT_EQ(Shown(kX), 0);
  EXPECT_EQ(Shown(kLeft), 137);
  EXPECT_TRUE(Ticked(kFreeMouse));
  EXPECT_EQ(adapter.Settings(), before);
  Page().StoreToSettings();
  EXPECT_EQ(adapter.Settings(), ProfileDefaultSettings());
}

TEST_F(DriverOptionsPageTest, WithoutCurrentDeviceShowsDefaultsAndStoresNothing) {
  adapter.Settings().XCenter = 77;
  adapter.Unplug();
  Open();
  EXPECT_TRUE(Ticked(kFreeMouse));
  EXPECT_EQ(Shown(kBottom), 255);
  EXPECT_EQ(Shown(kX), 0);
  Page().StoreToSettings();
  EXPECT_EQ(adapter.Settings().XCenter, 77);
}

TEST_F(DriverOptionsPageTest, RowsAreTallEnoughForTheSliderAndSpinButtons) {
  Open();
  EXPECT_GE(Grid().GetRowHeight(), kControlRowHeight);
  Grid().SelectProperty(&Page().Item(kTop), true);
  PumpEvents();
  ASSERT_NE(Controls(), nullptr);
  EXPECT_LE(Controls()->Spin().GetSize().y, Grid().GetRowHeight());
}

#ifdef __WXGTK__
// GTK writes its complaints to the standard error stream; this takes what is
// written there meanwhile and passes it on when it goes.
class StandardErrorCapture {
 public:
  StandardErrorCapture() : m_file(std::tmpfile()), m_saved(dup(STDERR_FILENO)) {
    std::fflush(stderr);
    dup2(fileno(m_file), STDERR_FILENO);
  }
  ~StandardErrorCapture() {
    const std::string text = Text();
    dup2(m_saved, STDERR_FILENO);
    close(m_saved);
    std::fclose(m_file);
    std::fputs(text.c_str(), stderr);
  }
  std::string Text() {
    std::fflush(stderr);
    std::string text;
    std::rewind(m_file);
    for (int c; (c = std::fgetc(m_file)) != EOF;) text += static_cast<char>(c);
    return text;
  }

 private:
  std::FILE* m_file;
  int m_saved;
};

// GTK complains of a spin button given less room than its smallest size
// ("gtk_box_gadget_distribute: assertion 'size >= 0' failed"): the selected
// row's spin buttons get at least that.
TEST_F(DriverOptionsPageTest, SelectingNumberRowsLeavesGtkWithoutComplaint) {
  StandardErrorCapture gtk;
  Open();
  Tabs().SetSelection(kDriverOptionsPage);
  PumpEvents();
  for (Option option : {kSensitivity, kTop, kBottom, kLeft, kRight, kX, kY}) {
    Grid().SelectProperty(&Page().Item(option), true);
    PumpEvents();
    Grid().Update();
    ASSERT_NE(Controls(), nullptr) << option;
    EXPECT_GE(Controls()->Spin().GetSize().x, Controls()->Spin().GetBestSize().x) << option;
    EXPECT_GE(Controls()->Spin().GetSize().y, Controls()->Spin().GetBestSize().y) << option;
  }
  EXPECT_EQ(gtk.Text().find("Gtk-"), std::string::npos) << gtk.Text();
}
#endif

// "Gun sensitivity" has a slider and spin buttons, the edges and offsets
// spin buttons beside their edit box; each within its row's limits.
TEST_F(DriverOptionsPageTest, NumberRowsHaveSpinButtonsAndSensitivityASliderToo) {
  Open();
  for (Option option : {kSensitivity, kTop, kBottom, kLeft, kRight, kX, kY}) {
    Grid().SelectProperty(&Page().Item(option), true);
    PumpEvents();
    ASSERT_NE(Controls(), nullptr) << option;
    const long high = option == kSensitivity ? 10 : 10000;
    EXPECT_EQ(Controls()->Spin().GetMin(), 0) << option;
    EXPECT_EQ(Controls()->Spin().GetMax(), high) << option;
    EXPECT_EQ(Controls()->Spin().GetValue(), Shown(option)) << option;
    EXPECT_EQ(Controls()->Slider() != nullptr, option == kSensitivity) << option;
    EXPECT_NE(dynamic_cast<wxTextCtrl*>(Grid().GetEditorControl()), nullptr)
        << "an edit box, " << option;
  }
}

TEST_F(DriverOptionsPageTest, SpinButtonsStepTheNumberWithinItsLimits) {
  Open();
  Grid().SelectProperty(&Page().Item(kSensitivity), true);
  ASSERT_NE(Controls(), nullptr);
  for (int position : {4, 11, -1}) {
    wxSpinEvent spun(wxEVT_SPIN, Controls()->Spin().GetId());
    spun.SetEventObject(&Controls()->Spin());
    spun.SetPosition(position);
    Controls()->Spin().GetEventHandler()->ProcessEvent(spun);
  }
  EXPECT_EQ(Shown(kSensitivity), 0) << "the last step, kept within 0..10";
  EXPECT_EQ(Controls()->Slider()->GetValue(), 0) << "the slider follows";
  Page().StoreToSettings();
  EXPECT_EQ(adapter.Settings().Sensitivity, 0);
}

// wx makes the controls on the selected row only; every other number row
// paints them, and they work there too.
TEST_F(DriverOptionsPageTest, RowsThatAreNotSelectedPaintTheirControls) {
  Open();
  Grid().SelectProperty(&Page().Item(kFreeMouse));
  for (Option option : {kSensitivity, kTop, kY}) {
    const NumberRowPlaces places = Places(option);
    const wxRect cell = ValueCell(option);
    wxBitmap picture(cell.GetRight() + 1, cell.GetBottom() + 1, 24);
    {
      wxMemoryDC dc(picture);
      dc.SetBackground(*wxWHITE_BRUSH);
      dc.Clear();
      dc.SetFont(Grid().GetFont());
      NumberRowRenderer()->Render(dc, cell, &Grid(), &Page().Item(option), 1, -1, 0);
    }
    auto marked = [&picture](const wxRect& place) {
      int inked = 0;
      for (int x = place.x; x <= place.GetRight(); x += 2)
        for (int y = place.y; y <= place.GetBottom(); y += 2)
          if (PixelAt(picture, {x, y}) != *wxWHITE) ++inked;
      return inked;
    };
    EXPECT_GT(marked(places.Spin), 0) << "spin buttons, " << option;
    if (option == kSensitivity)
      EXPECT_GT(marked(places.Slider), 0) << "the slider";
    else
      EXPECT_TRUE(places.Slider.IsEmpty()) << option;
  }
}

// Selecting a row swaps its painted controls for real ones in the same
// places (wx insets its editors by a pixel or two).
TEST_F(DriverOptionsPageTest, TheSelectedRowsControlsSitWhereTheyWerePainted) {
  Open();
  const NumberRowPlaces painted = Places(kSensitivity);
  Grid().SelectProperty(&Page().Item(kSensitivity));
  PumpEvents();
  ASSERT_NE(Controls(), nullptr);
  auto inGrid = [this](wxWindow& control) {
    return wxRect(Grid().ScreenToClient(control.GetScreenPosition()), control.GetSize());
  };
  auto near = [](const wxRect& a, const wxRect& b) {
    return std::abs(a.x - b.x) <= 3 && std::abs(a.GetRight() - b.GetRight()) <= 3;
  };
  EXPECT_TRUE(near(inGrid(Controls()->Spin()), painted.Spin));
  ASSERT_NE(Controls()->Slider(), nullptr);
  EXPECT_TRUE(near(inGrid(*Controls()->Slider()), painted.Slider));
}

// Where a painted spin button is: "+" or the up arrow, "−" or the down arrow.
wxPoint UpButton(const wxRect& spin) {
  if (kSpinLayout == SpinLayout::Stacked) return {spin.x + spin.width / 2, spin.y + 2};
  return {spin.GetRight() - 2, spin.y + spin.height / 2};
}
wxPoint DownButton(const wxRect& spin) {
  if (kSpinLayout == SpinLayout::Stacked) return {spin.x + spin.width / 2, spin.GetBottom() - 2};
  return {spin.x + 2, spin.y + spin.height / 2};
}

TEST_F(DriverOptionsPageTest, ClicksOnPaintedControlsWorkTheirRow) {
  Open();
  Grid().SelectProperty(&Page().Item(kFreeMouse));
  ClickAt(Grid(), UpButton(Places(kTop).Spin));
  EXPECT_EQ(Shown(kTop), 32);
  Grid().SelectProperty(&Page().Item(kFreeMouse));
  ClickAt(Grid(), DownButton(Places(kY).Spin));  // at 0
  EXPECT_EQ(Shown(kY), 0) << "kept at its lower limit";
  Grid().SelectProperty(&Page().Item(kFreeMouse));
  ClickAt(Grid(), DownButton(Places(kBottom).Spin));
  EXPECT_EQ(Shown(kBottom), 254);
  Grid().SelectProperty(&Page().Item(kFreeMouse));
  const NumberRowPlaces sensitivity = Places(kSensitivity);
  ClickAt(Grid(),
          {sensitivity.Slider.GetRight(), sensitivity.Slider.y + sensitivity.Slider.height / 2});
  EXPECT_EQ(Shown(kSensitivity), 10) << "the slider's right end";
  Page().StoreToSettings();
  EXPECT_EQ(adapter.Settings().UpEdge, 32);
  EXPECT_EQ(adapter.Settings().Sensitivity, 10);
}

// The half of the spin buttons a click steps with, as the platform's
// control has them.
TEST(SpinButtonSteps, FollowTheLayout) {
  const wxRect spin(100, 10, 40, 30);
  struct Case {
    SpinLayout layout;
    wxPoint at;
    int step;
  };
  const Case cases[] = {
      {SpinLayout::SideBySide, {101, 25}, -1}, {SpinLayout::SideBySide, {139, 25}, 1},
      {SpinLayout::SideBySide, {120, 11}, 1},  {SpinLayout::Stacked, {101, 11}, 1},
      {SpinLayout::Stacked, {139, 39}, -1},    {SpinLayout::Stacked, {101, 24}, 1},
      {SpinLayout::Stacked, {101, 25}, -1},    {SpinLayout::Stacked, {99, 20}, 0},
      {SpinLayout::SideBySide, {120, 40}, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SpinStepAt(spin, c.at, c.layout), c.step)
        << (c.layout == SpinLayout::Stacked ? "stacked" : "side by side") << " at " << c.at.x << ","
        << c.at.y;
#ifdef __WXMSW__
  EXPECT_EQ(kSpinLayout, SpinLayout::Stacked) << "Windows' up-down control";
#else
  EXPECT_EQ(kSpinLayout, SpinLayout::SideBySide) << "GTK's spin button";
#endif
}

#ifdef __WXMSW__
// The spin buttons painted on a row that is not selected are the picture of
// the real ones on the selected row: an up arrow over a down arrow.
TEST_F(DriverOptionsPageTest, PaintedSpinButtonsLookLikeTheRealControl) {
  Open();
  Tabs().SetSelection(kDriverOptionsPage);
  Grid().SelectProperty(&Page().Item(kTop));
  PumpEvents();
  ASSERT_NE(Controls(), nullptr);
  // The control paints itself into a picture of its own, whatever covers
  // it on the screen.
  wxSpinButton& real = Controls()->Spin();
  const wxSize size = real.GetClientSize();
  wxBitmap shown(size.x, size.y, 24);
  {
    wxMemoryDC dc(shown);
    dc.SetBackground(wxBrush(Grid().GetCellBackgroundColour()));
    dc.Clear();
    ::SendMessageW(GetHwndOf(&real), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.GetHDC()),
                   PRF_CLIENT);
  }
  // The row painted as high as the real control, its spin buttons cut out.
  const wxRect cell(0, 0, ValueCell(kTop).width, size.y);
  const wxRect painted = PlaceNumberRow(cell, false, Grid()).Spin;
  EXPECT_EQ(painted.GetSize(), size) << "painted as large as the control";
  wxBitmap row(cell.width, cell.height, 24);
  {
    wxMemoryDC dc(row);
    dc.SetBackground(wxBrush(Grid().GetCellBackgroundColour()));
    dc.Clear();
    dc.SetFont(Grid().GetFont());
    NumberRowRenderer()->Render(dc, cell, &Grid(), &Page().Item(kTop), 1, -1, 0);
  }
  const wxImage control = shown.ConvertToImage();
  const wxImage paint = row.ConvertToImage();
  const wxColour background = Grid().GetCellBackgroundColour();
  auto distance = [](const wxImage& a, wxPoint at, const wxColour& b) {
    return std::abs(a.GetRed(at.x, at.y) - b.Red()) + std::abs(a.GetGreen(at.x, at.y) - b.Green()) +
           std::abs(a.GetBlue(at.x, at.y) - b.Blue());
  };
  int differing = 0, compared = 0, drawn = 0;
  for (int x = 0; x < std::min(size.x, painted.width); ++x)
    for (int y = 0; y < std::min(size.y, painted.height); ++y, ++compared) {
      const wxPoint at(painted.x + x, painted.y + y);
      const wxColour paintedColour(paint.GetRed(at.x, at.y), paint.GetGreen(at.x, at.y),
                                   paint.GetBlue(at.x, at.y));
      differing += distance(control, {x, y}, paintedColour) > 48;
      drawn += distance(control, {x, y}, background) > 48;
    }
  ASSERT_GT(drawn, compared / 20) << "the control drew itself";
  EXPECT_LT(differing, compared / 50) << differing << " of " << compared << " pixels differ";
}
#endif

// A painted row leaves nothing of what was under it: wx for Windows paints
// the grid through a buffer that keeps the last picture, black at first.
TEST_F(DriverOptionsPageTest, PaintedNumberRowsCoverTheirWholeCell) {
  Open();
  Grid().SelectProperty(&Page().Item(kFreeMouse));
  const wxColour background = Grid().GetCellBackgroundColour();
  for (Option option : {kSensitivity, kTop}) {
    const wxRect cell = ValueCell(option);
    wxBitmap picture(cell.GetRight() + 1, cell.GetBottom() + 1, 24);
    {
      wxMemoryDC dc(picture);
      dc.SetBackground(*wxBLACK_BRUSH);
      dc.Clear();
      dc.SetFont(Grid().GetFont());
      NumberRowRenderer()->Render(dc, cell, &Grid(), &Page().Item(option), 1, -1, 0);
    }
    const wxImage painted = picture.ConvertToImage();
    int black = 0;
    for (int x = cell.x; x <= cell.GetRight(); ++x)
      for (int y = cell.y; y <= cell.GetBottom(); ++y)
        black += painted.GetRed(x, y) + painted.GetGreen(x, y) + painted.GetBlue(x, y) == 0;
    // The text is drawn in black; no more than the digits and the outlines.
    EXPECT_LT(black, cell.width * cell.height / 20) << option;
    const NumberRowPlaces places = Places(option);
    if (option == kSensitivity) {
      EXPECT_EQ(PixelAt(picture, places.Slider.GetTopLeft()).GetAsString().utf8_string(),
                background.GetAsString().utf8_string())
          << "above the slider's track";
      EXPECT_EQ(PixelAt(picture, places.Slider.GetBottomLeft()).GetAsString().utf8_string(),
                background.GetAsString().utf8_string())
          << "below it";
    }
  }
}

}  // namespace
}  // namespace vantor
