/*
 * Puts CPropertyTabCtrl in the PagesTest host and checks its four tabs, with exactly one page on
 * screen, sized to the whole display area. The tests edit grid rows through ChangePropertyValue,
 * switch tabs with SetSelection and PumpEvents, and compare adapter.Settings() afterwards. Edits
 * reach the settings only through StorePagesToSettings, and only when there is a current device.
 * Pages read the table's current device through its pointer. The control can also be destroyed
 * before its pages exist.
 */
#include "pages/wx/property_tab_ctrl.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include "pages/wx/wx_text.h"
#include "pages_host.h"

namespace vantor {
namespace {

// IsShownOnScreen is false for a hidden page even if the page itself is marked shown, so only the
// selected page counts.
bool OnScreen(wxWindow& page) { return page.IsShownOnScreen(); }

class TabControlTest : public PagesTest {
 protected:
  int PagesOnScreen() {
    int shown = 0;
    for (std::size_t i = 0; i < kPageCount; ++i) shown += OnScreen(Tabs().Page(i));
    return shown;
  }
};

TEST_F(TabControlTest, FourTabsWithButtonsMappingCurrentAndAloneOnScreen) {
  Open();
  ASSERT_EQ(Tabs().GetPageCount(), kPageCount);
  EXPECT_EQ(Tabs().GetPageText(0), "Buttons Mapping");
  EXPECT_EQ(Tabs().GetPageText(1), "Keys Mapping");
  EXPECT_EQ(Tabs().GetPageText(2), "Drivers Options");
  EXPECT_EQ(Tabs().GetPageText(3), "  Info  ");
  EXPECT_EQ(Tabs().GetSelection(), 0);
  EXPECT_TRUE(OnScreen(Tabs().ButtonsMapPage()));
  EXPECT_EQ(PagesOnScreen(), 1);
}

TEST_F(TabControlTest, ChangingTabsShowsExactlyThatPageOverTheWholeDisplayArea) {
  Open();
  const wxSize area = Tabs().ButtonsMapPage().GetSize();
  // The order 2, 3, 1, 0 reaches every page from another page's selection and ends back on Buttons
  // Mapping.
  for (std::size_t i : {2u, 3u, 1u, 0u}) {
    Tabs().SetSelection(i);
    // PumpEvents lets the tab change's show, hide and size events run before visibility and size
    // are checked.
    PumpEvents();
    EXPECT_TRUE(OnScreen(Tabs().Page(i))) << i;
    EXPECT_EQ(PagesOnScreen(), 1) << i;
    EXPECT_EQ(Tabs().Page(i).GetSize(), area) << i;
    // The shared area must be at least each page's minimum size, so no page is cut off when shown.
    EXPECT_GE(area.x, Tabs().Page(i).GetMinSize().x);
    EXPECT_GE(area.y, Tabs().Page(i).GetMinSize().y);
  }
}

TEST_F(TabControlTest, AHiddenPageKeepsItsEditsAndSwitchingStoresNothing) {
  Open();
  CKeysMapDlg& keys = Tabs().KeysMapPage();
  Tabs().SetSelection(1);
  // Row 2 of Keys Mapping is ButtonRemap3, here set to choice 10.
  keys.Grid().ChangePropertyValue(&keys.Row(2), 10);
  Tabs().SetSelection(3);
  PumpEvents();
  Tabs().SetSelection(1);
  PumpEvents();
  EXPECT_EQ(keys.Row(2).GetValueAsString(), WxText(KeyChoices()[10]));
  // Still 0 after two switches, so a tab change stores nothing on its own.
  EXPECT_EQ(adapter.Settings().ButtonRemap3, 0);
  Tabs().StorePagesToSettings();
  EXPECT_EQ(adapter.Settings().ButtonRemap3, KeyCodeFromName(KeyChoices()[10]));
}

TEST_F(TabControlTest, StorePagesToSettingsCollectsAllThreeSettingsPages) {
  Open();
  Tabs().ButtonsMapPage().Grid().ChangePropertyValue(&Tabs().ButtonsMapPage().Row(0), 9);
  Tabs().KeysMapPage().Grid().ChangePropertyValue(&Tabs().KeysMapPage().Row(0), 10);
  Tabs().DriverOptionsPage().Grid().ChangePropertyValue(&Tabs().DriverOptionsPage().Item(7), 500L);
  Tabs().StorePagesToSettings();
  // Choice 9 on Buttons Mapping row 0 comes out as Reload in ButtonMap6.
  EXPECT_EQ(adapter.Settings().ButtonMap6, MouseAction::Reload);
  EXPECT_EQ(adapter.Settings().ButtonRemap1, KeyCodeFromName(KeyChoices()[10]));
  EXPECT_EQ(adapter.Settings().XCenter, 500);
}

TEST_F(TabControlTest, StorePagesToSettingsWithoutCurrentDeviceChangesNothing) {
  Open();
  Tabs().KeysMapPage().Grid().ChangePropertyValue(&Tabs().KeysMapPage().Row(0), 10);
  Tabs().DriverOptionsPage().Grid().ChangePropertyValue(&Tabs().DriverOptionsPage().Item(7), 500L);
  // After Unplug there is no current device, so the pending edits must not reach the settings at
  // all.
  adapter.Unplug();
  const GunSettings before = adapter.Settings();
  Tabs().StorePagesToSettings();
  EXPECT_EQ(adapter.Settings(), before);
}

TEST_F(TabControlTest, PagesReadTheCurrentDeviceOfTheTableNotACopy) {
  Open();
  GunDevice& second = (*adapter.Table.Entries)[1];
  second.Settings = ProfileDefaultSettings();
  second.Settings.ButtonRemap1 = 10;
  // Pointing CurrentDevice at the second entry and refilling shows its code 10 as "Space", so the
  // page follows the pointer rather than a copy made when it opened.
  adapter.Table.CurrentDevice = &second;
  Tabs().KeysMapPage().FillFromSettings();
  EXPECT_EQ(Tabs().KeysMapPage().Row(0).GetValueAsString(), "Space");
}

TEST(TabControlWithoutPages, CanBeDestroyedBeforeItsPagesExist) {
  OneAdapterTable adapter;
  auto* frame = new wxFrame(nullptr, wxID_ANY, "tabs");
  auto* tabs = new CPropertyTabCtrl(frame, adapter.Table);
  // With no pages yet, StorePagesToSettings has nothing to collect and must leave the profile
  // defaults untouched.
  tabs->StorePagesToSettings();
  EXPECT_EQ(adapter.Settings(), ProfileDefaultSettings());
  // Destroy on a top-level frame is carried out during idle processing, and PumpEvents runs it so
  // that the frame and its child tab control are gone before the test ends.
  frame->Destroy();
  PumpEvents();
}

}  // namespace
}  // namespace vantor
