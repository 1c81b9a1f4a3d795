// Keys typed on the keyboard and tabs clicked with the pointer, through the
// X server to GTK, as a user types and clicks. The keys go to whichever
// window has the X focus, so these tests run alone (see CMakeLists.txt).
#include <gtest/gtest.h>
#include <wx/combo.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <optional>
#include <string>

#include "device/settings_fields.h"
#include "input/key_table.h"
#include "pages/wx/autofire_setting_dlg.h"
#include "pages/wx/tab_ring.h"
#include "pages_host.h"

namespace vantor {
namespace {

TEST_F(PagesTest, TypedEscapeAndEnterInAGridDoNothing) {
  PagesHost& host = Open();
  host.Window().Raise();
  Tabs().SetSelection(kKeysMapPage);
  CPageGrid& grid = Tabs().KeysMapPage().Grid();
  grid.SetFocus();
  ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == &grid; })) << "no keyboard focus";
  wxUIActionSimulator keyboard;
  for (int key : {WXK_ESCAPE, WXK_RETURN}) {
    keyboard.Char(key);
    EXPECT_FALSE(PumpUntil([&] { return host.Ended(); }, std::chrono::milliseconds(300))) << key;
    EXPECT_EQ(host.OkClicks + host.CancelClicks, 0) << key;
  }
  // Typed outside the pages, Escape does reach the dialog: the keys arrive.
  host.OkButton().SetFocus();
  ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == &host.OkButton(); }));
  keyboard.Char(WXK_ESCAPE);
  EXPECT_TRUE(PumpUntil([&] { return host.Ended(); }));
}

// A row of Buttons Mapping clicked, F2 typed: the row's AutoFire setting
// dialog opens, and its OK sets the row's repeat rate.
TEST_F(PagesTest, F2TypedOnAClickedRowOpensItsAutoFireDialog) {
  adapter.Settings().AutoFire4 = 7;
  PagesHost& host = Open();
  host.Window().Raise();
  host.OkButton().SetFocus();
  CButtonsMapDlg& page = Tabs().ButtonsMapPage();
  CChoiceRowProperty& select = page.Row(5);  // "Select", gun button 4
  const wxRect row = page.Grid().GetPropertyRect(&select, &select);
  wxUIActionSimulator user;
  user.MouseMove(page.Grid().ClientToScreen(
      wxPoint(page.Grid().GetSplitterPosition() / 2, row.y + row.height / 2)));
  PumpEvents();
  user.MouseClick();
  ASSERT_TRUE(PumpUntil([&] { return page.Grid().GetSelection() == &select; })) << "not selected";
  ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == &page.Grid(); }))
      << "the click left the keyboard elsewhere";
  int shownWith = -1;
  const auto answer =
      WhenModal([](wxWindow& w) { return dynamic_cast<CAutoFireSettingDlg*>(&w) != nullptr; },
                [&shownWith](wxWindow& w) {
                  auto& dialog = static_cast<CAutoFireSettingDlg&>(w);
                  shownWith = dialog.Slider().GetValue();
                  dialog.Slider().SetValue(12);
                  Click(*dialog.FindWindow(wxID_OK));
                });
  user.Char(WXK_F2);
  EXPECT_TRUE(PumpUntil([&] { return adapter.Settings().AutoFire4 == 12; }));
  EXPECT_EQ(shownWith, 7);
}

// Every setting off its factory value, so that a "Default" would show.
GunSettings AwayFromDefaults() {
  GunSettings settings = ProfileDefaultSettings();
  for (const SettingsField& field : kSettingsFields) {
    const int away = field.Default == static_cast<unsigned>(field.Range.Low) ? field.Range.Low + 1
                                                                             : field.Range.Low;
    field.Set(settings, static_cast<unsigned long long>(away));
  }
  for (ByteField remap :
       {&GunSettings::ButtonRemap1, &GunSettings::ButtonRemap2, &GunSettings::ButtonRemap3,
        &GunSettings::ButtonRemap4, &GunSettings::ButtonRemap5, &GunSettings::ButtonRemap6})
    settings.*remap = KeyCodeFromName("Space");
  return settings;
}

// The middle of a tab, in screen coordinates, found with the tab control's
// own hit test.
std::optional<wxPoint> TabOnScreen(wxNotebook& tabs, std::size_t page) {
  const wxSize size = tabs.GetSize();
  for (int y = 2; y < size.y / 2; y += 2) {
    int first = -1, last = -1;
    for (int x = 0; x < size.x; ++x) {
      if (tabs.HitTest(wxPoint(x, y)) != static_cast<int>(page)) continue;
      if (first < 0) first = x;
      last = x;
    }
    if (first >= 0) return tabs.ClientToScreen(wxPoint((first + last) / 2, y));
  }
  return std::nullopt;
}

std::string NameOf(const wxWindow* window) {
  if (!window) return "nothing";
  return wxString(window->GetClassInfo()->GetClassName()).utf8_string() + " '" +
         window->GetLabel().utf8_string() + "'";
}

void CloseOpenList(wxWindow* focused) {
  for (wxWindow* window = focused; window; window = window->GetParent())
    if (auto* combo = dynamic_cast<wxComboCtrl*>(window))
      if (combo->IsPopupShown()) combo->Dismiss();
}

class ClickedTabs : public PagesTest, public testing::WithParamInterface<std::size_t> {};

// A click on another tab and back puts the keyboard in the page's grid, not
// on its "Default" button: a Space typed then changes no setting.
TEST_P(ClickedTabs, ThenSpaceChangesNoSetting) {
  adapter.Settings() = AwayFromDefaults();
  const GunSettings before = adapter.Settings();
  PagesHost& host = Open();
  host.Window().Raise();
  const std::size_t page = GetParam();
  const std::size_t other = page == kKeysMapPage ? kDriverOptionsPage : kKeysMapPage;
  wxUIActionSimulator user;
  for (std::size_t tab : {other, page}) {
    const std::optional<wxPoint> at = TabOnScreen(Tabs(), tab);
    ASSERT_TRUE(at) << "tab " << tab << " not found";
    user.MouseMove(*at);
    PumpEvents();
    user.MouseClick();
    ASSERT_TRUE(PumpUntil([&] { return Tabs().GetSelection() == static_cast<int>(tab); }))
        << "the click on tab " << tab << " did not choose it";
  }
  PumpEvents();
  wxWindow* focused = wxWindow::FindFocus();
  user.Char(WXK_SPACE);
  PumpUntil([] { return false; }, std::chrono::milliseconds(300));
  CloseOpenList(wxWindow::FindFocus());
  PumpEvents();
  Tabs().StorePagesToSettings();
  EXPECT_EQ(adapter.Settings(), before) << "Space went to " << NameOf(focused);
}

// The settings a page's "Default" shows, stored: its fields at their
// factory values, the others as they were.
GunSettings WithPageDefaults(GunSettings settings, std::size_t page) {
  auto toDefault = [&settings](const SettingsField& field) { field.Set(settings, field.Default); };
  if (page == kButtonsMapPage)
    for (const ButtonRow& row : kButtonRows) toDefault(*row.Mapping);
  if (page == kKeysMapPage)
    for (const KeyRow& row : kKeyRows) toDefault(*row.Remap);
  if (page == kDriverOptionsPage)
    for (const DriverOption& option : kDriverOptions) toDefault(option.Field);
  return settings;
}

// "Default" still works for a user who means it: clicked, or pressed with
// Space once Tab has brought the focus to it.
TEST_P(ClickedTabs, DefaultStillWorksByPointerAndBySpaceOnceTabbedTo) {
  adapter.Settings() = AwayFromDefaults();
  const GunSettings expected = WithPageDefaults(adapter.Settings(), GetParam());
  PagesHost& host = Open();
  host.Window().Raise();
  Tabs().SetSelection(GetParam());
  CPageDlg& page = Tabs().Page(GetParam());
  FollowTabRing(host.Window(), [&page] { return page.TabStops(); });
  wxWindow* button = page.FindWindow(kIdDefaultButton);
  ASSERT_NE(button, nullptr);
  wxUIActionSimulator user;

  user.MouseMove(button->GetScreenRect().GetPosition() + button->GetSize() / 2);
  PumpEvents();
  user.MouseClick();
  PumpEvents();
  Tabs().StorePagesToSettings();
  EXPECT_EQ(adapter.Settings(), expected) << "clicked";

  adapter.Settings() = AwayFromDefaults();
  Tabs().ButtonsMapPage().FillFromSettings();
  Tabs().KeysMapPage().FillFromSettings();
  Tabs().DriverOptionsPage().FillFromSettings();
  FocusTabStop(*page.TabStops().front());
  ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == page.TabStops().front(); }));
  // Through the stops before it ("Aim check..." on Drivers Options).
  const std::vector<wxWindow*> stops = page.TabStops();
  const auto place = std::find(stops.begin(), stops.end(), button);
  ASSERT_NE(place, stops.end()) << "Tab never stops at it";
  for (auto stop = stops.begin() + 1; stop <= place; ++stop) {
    user.Char(WXK_TAB);
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == *stop; })) << "Tab passed it by";
  }
  user.Char(WXK_SPACE);
  PumpUntil([] { return false; }, std::chrono::milliseconds(300));
  Tabs().StorePagesToSettings();
  EXPECT_EQ(adapter.Settings(), expected) << "Space on it";
}

INSTANTIATE_TEST_SUITE_P(SettingsPages, ClickedTabs,
                         testing::Values(kButtonsMapPage, kKeysMapPage, kDriverOptionsPage),
                         [](const testing::TestParamInfo<std::size_t>& page) {
                           std::string name(kPageCaptions[page.param]);
                           std::erase(name, ' ');
                           return name;
                         });

}  // namespace
}  // namespace vantor
