// Keys typed on the keyboard, through the X server to GTK, as a user types
// them into the panel. They go to whichever window has the X focus, so these
// tests run alone (see CMakeLists.txt).
#include <gtest/gtest.h>
#include <wx/combo.h>
#include <wx/odcombo.h>
#include <wx/propgrid/propgrid.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <string>
#include <vector>

#include "device/settings_report.h"
#include "device/simulated_hid_bus.h"
#include "input/simulated_mouse_source.h"
#include "pages/wx/property_tab_ctrl.h"
#include "pages/wx/tab_ring.h"
#include "pages/wx/wx_text.h"
#include "panel/vantor_panel_dlg.h"
#include "tests/panel/no_dialogs.h"
#include "tests/support/gui/wx_test_support.h"
#include "tests/support/recording_key_sink.h"

namespace vantor {
namespace {

using testing_support::NoDialogs;

class PanelKeyboardTest : public testing::Test {
 protected:
  PanelKeyboardTest() : bus(2) {}
  ~PanelKeyboardTest() override {
    if (panel) panel->Destroy();
    PumpEvents();
  }

  CVantorPanelDlg& Open() {
    panel = new CVantorPanelDlg({bus, mice, keys, dialogs, std::nullopt, {}, &mice});
    panel->Show();
    panel->Raise();
    PumpEvents();
    return *panel;
  }
  // Focuses a window and waits until the X server agrees.
  void Focus(wxWindow& window) {
    FocusTabStop(window);
    ASSERT_TRUE(PumpUntil([&] { return StopOf(wxWindow::FindFocus()) == &window; }))
        << "no keyboard focus";
  }
  // The panel's control that holds the focus: the innermost one (a page's
  // controls are inside the tab control).
  wxWindow* StopOf(wxWindow* focused) {
    const std::vector<wxWindow*> stops = Stops();
    for (wxWindow* w = focused; w; w = w->GetParent())
      if (std::find(stops.begin(), stops.end(), w) != stops.end()) return w;
    return nullptr;
  }
  // What Tab should stop at, in order: every control that can take the
  // focus now (the shown page's).
  std::vector<wxWindow*> Stops() {
    std::vector<wxWindow*> stops = {&panel->ProfileCombo(), &panel->DeviceListBox()};
    for (PanelControlId id :
         {IDC_SUBMIT_SETTINGS, IDC_SAVE_PROFILE_AS, IDC_REFRESH, IDC_EXIT, IDC_SHOW_SIMULATED_GUN})
      stops.push_back(panel->FindWindow(id));
    stops.push_back(&panel->PageTabs());
    const int shown = panel->PageTabs().GetSelection();
    for (wxWindow* stop : panel->PageTabs().Page(static_cast<std::size_t>(shown)).TabStops())
      stops.push_back(stop);
    return stops;
  }
  // Types Tab (or Shift+Tab) and gives the control that has the focus then.
  wxWindow* Tab(bool backward = false) {
    wxWindow* before = StopOf(wxWindow::FindFocus());
    if (backward)
      keyboard.Char(WXK_TAB, wxMOD_SHIFT);
    else
      keyboard.Char(WXK_TAB);
    PumpUntil([&] { return StopOf(wxWindow::FindFocus()) != before; }, std::chrono::seconds(2));
    return StopOf(wxWindow::FindFocus());
  }
  std::string NameOf(wxWindow* window) {
    if (!window) return "nothing";
    return wxString(window->GetClassInfo()->GetClassName()).utf8_string() + " " +
           window->GetLabel().utf8_string();
  }

  SimulatedHidBus bus;
  SimulatedMouseSource mice;
  RecordingKeySink keys;
  NoDialogs dialogs;
  CVantorPanelDlg* panel = nullptr;
  wxUIActionSimulator keyboard;
};

TEST_F(PanelKeyboardTest, TabGoesRoundEveryControlOnEveryPageAndShiftTabBack) {
  Open();
  for (std::size_t page = 0; page < kPageCount; ++page) {
    panel->PageTabs().SetSelection(page);
    PumpEvents();
    const std::vector<wxWindow*> stops = Stops();
    ASSERT_GE(stops.size(), 10u) << "page " << page;
    Focus(*stops[0]);
    for (std::size_t i = 1; i <= stops.size(); ++i) {
      wxWindow* expected = stops[i % stops.size()];
      EXPECT_EQ(NameOf(Tab()), NameOf(expected)) << "page " << page << ", Tab " << i;
    }
    for (std::size_t i = stops.size(); i-- > 0;) {
      wxWindow* expected = stops[i];
      EXPECT_EQ(NameOf(Tab(/*backward=*/true)), NameOf(expected))
          << "page " << page << ", Shift+Tab to stop " << i;
    }
  }
}

// The grid is one stop, and keeps Up and Down for its rows; the row it is
// on shows.
TEST_F(PanelKeyboardTest, AGridIsOneStopWithUpAndDownMovingBetweenItsRows) {
  Open();
  panel->PageTabs().SetSelection(kKeysMapPage);
  PumpEvents();
  CPageGrid& grid = panel->PageTabs().KeysMapPage().Grid();
  Focus(panel->PageTabs());
  ASSERT_EQ(Tab(), &grid);
  ASSERT_NE(grid.GetSelection(), nullptr) << "a row is selected on entering";
  EXPECT_EQ(grid.GetSelection(), &panel->PageTabs().KeysMapPage().Row(0));
  keyboard.Char(WXK_DOWN);
  keyboard.Char(WXK_DOWN);
  EXPECT_TRUE(
      PumpUntil([&] { return grid.GetSelection() == &panel->PageTabs().KeysMapPage().Row(2); }));
  keyboard.Char(WXK_UP);
  EXPECT_TRUE(
      PumpUntil([&] { return grid.GetSelection() == &panel->PageTabs().KeysMapPage().Row(1); }));
  EXPECT_EQ(StopOf(wxWindow::FindFocus()), &grid) << "Up and Down stay in the grid";
  const wxRect row = grid.GetPropertyRect(grid.GetSelection(), grid.GetSelection());
  const wxPoint top = grid.CalcScrolledPosition(row.GetTopLeft());
  EXPECT_GE(top.y, 0) << "the selected row is in sight";
  EXPECT_LE(top.y + row.height, grid.GetClientSize().y) << "the selected row is in sight";
  EXPECT_NE(NameOf(Tab()), NameOf(&grid)) << "Tab leaves the grid";
}

wxOwnerDrawnComboBox* OpenList(CPageGrid& grid) {
  auto* list = dynamic_cast<wxOwnerDrawnComboBox*>(grid.GetEditorControl());
  return list && list->IsPopupShown() ? list : nullptr;
}

// An open list takes Up, Down, Enter and Escape as a list does; the panel
// swallows Enter and Escape only where no list is open.
TEST_F(PanelKeyboardTest, AnOpenDropDownListWorksFromTheKeyboard) {
  Open();
  panel->PageTabs().SetSelection(kKeysMapPage);
  PumpEvents();
  CKeysMapDlg& page = panel->PageTabs().KeysMapPage();
  CPageGrid& grid = page.Grid();
  Focus(panel->PageTabs());
  ASSERT_EQ(Tab(), &grid);
  keyboard.Char(WXK_DOWN);  // the second row, "nil"
  ASSERT_TRUE(PumpUntil([&] { return grid.GetSelection() == &page.Row(1); }));

  for (const auto& [opener, modifiers] :
       {std::pair{WXK_F4, 0}, std::pair{WXK_DOWN, int{wxMOD_ALT}}, std::pair{WXK_SPACE, 0}}) {
    keyboard.Char(opener, modifiers);
    ASSERT_TRUE(PumpUntil([&] { return OpenList(grid) != nullptr; }, std::chrono::seconds(2)))
        << "key " << opener << " opens the list";
    keyboard.Char(WXK_DOWN);
    keyboard.Char(WXK_ESCAPE);
    ASSERT_TRUE(PumpUntil([&] { return OpenList(grid) == nullptr; }, std::chrono::seconds(2)))
        << "Escape closes it";
    EXPECT_EQ(page.Row(1).GetValueAsString(), "nil") << "Escape changes nothing";
  }

  keyboard.Char(WXK_F4);
  ASSERT_TRUE(PumpUntil([&] { return OpenList(grid) != nullptr; }, std::chrono::seconds(2)));
  keyboard.Char(WXK_DOWN);
  keyboard.Char(WXK_DOWN);
  keyboard.Char(WXK_UP);
  keyboard.Char(WXK_RETURN);
  ASSERT_TRUE(PumpUntil([&] { return OpenList(grid) == nullptr; }, std::chrono::seconds(2)))
      << "Enter closes it";
  EXPECT_TRUE(PumpUntil([&] { return page.Row(1).GetValueAsString() != "nil"; }));
  EXPECT_EQ(page.Row(1).GetValueAsString(), WxText(KeyChoices()[1]))
      << "Enter chooses the entry moved to";
  EXPECT_TRUE(panel->IsShown());

  keyboard.Char(WXK_F4);
  ASSERT_TRUE(PumpUntil([&] { return OpenList(grid) != nullptr; }, std::chrono::seconds(2)));
  EXPECT_NE(NameOf(Tab()), NameOf(&grid)) << "Tab closes the list and moves on";
  EXPECT_EQ(OpenList(grid), nullptr);
}

// A number typed into a row's edit box counts with Enter; Escape drops what
// was typed since. Neither does anything to the panel.
TEST_F(PanelKeyboardTest, EnterTakesATypedNumberAndEscapeDropsIt) {
  Open();
  panel->PageTabs().SetSelection(kDriverOptionsPage);
  PumpEvents();
  CDriverOptionsDlg& page = panel->PageTabs().DriverOptionsPage();
  CPageGrid& grid = page.Grid();
  wxPGProperty& top = page.Item(2);  // "Top Edge", 31
  Focus(panel->PageTabs());
  ASSERT_EQ(Tab(), &grid);
  grid.SelectProperty(&top);
  keyboard.Char(WXK_F4);  // into the edit box
  ASSERT_TRUE(PumpUntil([&] { return grid.IsEditorFocused(); }, std::chrono::seconds(2)));
  auto* box = dynamic_cast<wxTextCtrl*>(grid.GetEditorControl());
  ASSERT_NE(box, nullptr);
  box->SelectAll();
  keyboard.Text("500");
  ASSERT_TRUE(PumpUntil([&] { return box->GetValue() == "500"; }, std::chrono::seconds(2)));
  keyboard.Char(WXK_RETURN);
  EXPECT_TRUE(PumpUntil([&] { return top.GetValue().GetLong() == 500; }, std::chrono::seconds(2)))
      << "Enter takes it";

  if (!grid.IsEditorFocused()) keyboard.Char(WXK_F4);
  ASSERT_TRUE(PumpUntil([&] { return grid.IsEditorFocused(); }, std::chrono::seconds(2)));
  box = dynamic_cast<wxTextCtrl*>(grid.GetEditorControl());
  ASSERT_NE(box, nullptr);
  box->SetInsertionPointEnd();
  keyboard.Text("7");
  ASSERT_TRUE(PumpUntil([&] { return box->GetValue() == "5007"; }, std::chrono::seconds(2)));
  keyboard.Char(WXK_ESCAPE);
  EXPECT_TRUE(PumpUntil([&] { return box->GetValue() == "500"; }, std::chrono::seconds(2)))
      << "Escape drops the typing";
  EXPECT_EQ(top.GetValue().GetLong(), 500);
  keyboard.Char(WXK_ESCAPE);
  keyboard.Char(WXK_RETURN);
  PumpEvents();
  EXPECT_TRUE(panel->IsShown());
}

// A panel just opened has the keyboard where a stray key changes no
// setting (the adapter list, or the shown page's grid): Space on a button
// there would have submitted.
TEST_F(PanelKeyboardTest, OpensWithTheKeyboardWhereSpaceChangesNothing) {
  for (SimulatedAdapter& adapter : bus.Adapters())
    adapter.RefuseSet = true;  // a submit shows a box
  Open();
  ASSERT_TRUE(PumpUntil([&] { return StopOf(wxWindow::FindFocus()) != nullptr; }))
      << "no control has the keyboard";
  wxWindow* focused = StopOf(wxWindow::FindFocus());
  EXPECT_TRUE(focused == &panel->DeviceListBox() || dynamic_cast<wxPropertyGrid*>(focused))
      << NameOf(focused);
  // A submit would be refused and say so in a box, which NoDialogs fails.
  keyboard.Char(' ');
  PumpEvents();
}

}  // namespace
}  // namespace vantor
