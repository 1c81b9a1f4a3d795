#include <gtest/gtest.h>

#include <cstdlib>

#include <wx/dcmemory.h>
#include <wx/slider.h>
#include <wx/textctrl.h>

#include "pages/wx/clamped_int_property.h"
#include "pages/wx/driver_options_dlg.h"
#include "pages/wx/number_row_editor.h"
#include "pages_host.h"

namespace vantor {
namespace {

enum Option : std::size_t { kFreeMouse, kSensitivity, kTop, kBottom, kLeft, kRight, kCentering, kX, kY };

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
  const TypedCase cases[] = {{kX, "20000", 10000}, {kY, "-5", 0}, {kLeft, "99999999999", 10000},
                             {kRight, "700", 700}, {kSensitivity, "15", 10}};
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
  Tabs().StorePagesToDevice();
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
    EXPECT_NE(dynamic_cast<wxTextCtrl*>(Grid().GetEditorControl()), nullptr) << "an edit box, " << option;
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

TEST_F(DriverOptionsPageTest, ClicksOnPaintedControlsWorkTheirRow) {
  Open();
  Grid().SelectProperty(&Page().Item(kFreeMouse));
  const NumberRowPlaces top = Places(kTop);
  ClickAt(Grid(), {top.Spin.GetRight() - 2, top.Spin.y + top.Spin.height / 2});  // "+"
  EXPECT_EQ(Shown(kTop), 32);
  Grid().SelectProperty(&Page().Item(kFreeMouse));
  const NumberRowPlaces y = Places(kY);
  ClickAt(Grid(), {y.Spin.x + 2, y.Spin.y + y.Spin.height / 2});  // "-" at 0
  EXPECT_EQ(Shown(kY), 0) << "kept at its lower limit";
  Grid().SelectProperty(&Page().Item(kFreeMouse));
  const NumberRowPlaces sensitivity = Places(kSensitivity);
  ClickAt(Grid(), {sensitivity.Slider.GetRight(), sensitivity.Slider.y + sensitivity.Slider.height / 2});
  EXPECT_EQ(Shown(kSensitivity), 10) << "the slider's right end";
  Page().StoreToSettings();
  EXPECT_EQ(adapter.Settings().UpEdge, 32);
  EXPECT_EQ(adapter.Settings().Sensitivity, 10);
}

}  // namespace
}  // namespace vantor
