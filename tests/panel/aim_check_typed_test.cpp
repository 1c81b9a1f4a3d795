// The aim check as a player uses it, through the X server: the pointer
// moved by XTest as the gun moves it, shots from the simulated gun, and the
// keys typed. They go to whichever window has the X focus, so these tests
// run alone (see CMakeLists.txt).
#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <optional>

#include "device/settings_report.h"
#include "device/simulated_hid_bus.h"
#include "input/button_flags.h"
#include "input/simulated_mouse_source.h"
#include "pages/aim_tuning.h"
#include "pages/wx/aim_check_window.h"
#include "pages/wx/property_tab_ctrl.h"
#include "panel/vantor_panel_dlg.h"
#include "tests/panel/no_dialogs.h"
#include "tests/support/gui/wx_test_support.h"
#include "tests/support/recording_key_sink.h"
#include "tests/support/temp_folder.h"

namespace vantor {
namespace {

using testing_support::NoDialogs;

class AimCheckTypedTest : public testing::Test {
 protected:
  AimCheckTypedTest() {
    // Show, then pump, so the panel is mapped before a test moves the pointer or types.
    panel = new CVantorPanelDlg({bus, mice, keys, dialogs, std::nullopt, {}, &mice});
    panel->Show();
    PumpEvents();
  }
  // Destroy only schedules deletion; pumping lets the panel go before the bus, mice and keys it
  // was given are destroyed.
  ~AimCheckTypedTest() override {
    panel->Destroy();
    PumpEvents();
  }
  // Clicks the Drivers Options page's aim check button, then waits until the X focus is in the
  // check, since XTest keys go to the focused window.
  CAimCheckWindow& OpenCheck() {
    Click(*wxWindow::FindWindowById(kIdDriverOptionsAimCheck,
                                    &panel->PageTabs().DriverOptionsPage()));
    PumpEvents();
    EXPECT_NE(panel->AimCheck(), nullptr) << "no aim check";
    CAimCheckWindow& check = *panel->AimCheck();
    EXPECT_TRUE(PumpUntil([&] {
      const wxWindow* focused = wxWindow::FindFocus();
      return focused && wxGetTopLevelParent(const_cast<wxWindow*>(focused)) == &check;
    })) << "the check has no keyboard";
    return check;
  }
  // The pointer to a point of the check, as the gun would move it, then a
  // shot.
  void ShootAt(CAimCheckWindow& check, wxPoint at) {
    // The move goes through the X server, so PumpUntil waits for the check to see the pointer at
    // that client point before button 1 goes down and up on the simulated gun.
    pointer.MouseMove(check.ClientToScreen(at));
    ASSERT_TRUE(PumpUntil([&] { return check.Pointer() == at; }))
        << "the crosshair is at " << check.Pointer().value_or(wxPoint(-1, -1)).x << ","
        << check.Pointer().value_or(wxPoint(-1, -1)).y;
    panel->SendSimulatedReport(ButtonFlags::Button1Down);
    panel->SendSimulatedReport(ButtonFlags::Button1Up);
  }
  void Type(int keyCode) {
    pointer.Char(keyCode);
    PumpEvents();
  }
  // A fresh bus built from the state file, as the next run would read it, shows what reached the
  // disk rather than the adapter in memory.
  GunSettings ReadBack() {
    SimulatedHidBus nextRun(1, state);
    GunSettings settings;
    DecodeSettingsReport(nextRun.Adapters()[0].Stored, settings);
    return settings;
  }

  // Members are built in this order: the folder, then the state path in it, then the bus that uses
  // that path.
  testing_support::TempFolder folder;
  std::filesystem::path state = folder.Path() / "adapters.state";
  SimulatedHidBus bus{1, state};
  SimulatedMouseSource mice;
  RecordingKeySink keys;
  NoDialogs dialogs;
  CVantorPanelDlg* panel = nullptr;
  wxUIActionSimulator pointer;
};

// Offsets (3,4) and (-6,8) from target 0 are 5 and 10 away, mean 7.5; (0,-12) from the centre is
// 12.
TEST_F(AimCheckTypedTest, ShotsWhereTheGunPointsMeasuredAndFadedAfterAChange) {
  CAimCheckWindow& check = OpenCheck();
  const auto& targets = check.Shots().Targets();
  const wxPoint topLeft(targets[0].X, targets[0].Y), centre(targets[4].X, targets[4].Y);

  ShootAt(check, topLeft + wxSize(3, 4));
  ShootAt(check, topLeft + wxSize(-6, 8));
  ShootAt(check, centre + wxSize(0, -12));
  const auto& shots = check.Shots().Shots();
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_EQ(shots[0].Target, 0u);
  EXPECT_DOUBLE_EQ(shots[0].Distance, 5);
  EXPECT_DOUBLE_EQ(shots[1].Distance, 10);
  EXPECT_EQ(shots[2].Target, 4u);
  EXPECT_EQ(check.Shots().MeanError(0), 7.5);
  EXPECT_EQ(check.Shots().MeanError(4), 12.0);

  // A change written to the adapter makes the shots so far old.
  Type('y');
  // Up raises Y Offset to 1; the write reaches the state file later, so it is polled.
  Type(WXK_UP);
  EXPECT_EQ(check.PickedLine(), "Y Offset 1");
  ASSERT_TRUE(PumpUntil([&] { return ReadBack().YCenter == 1; }));
  EXPECT_TRUE(shots[0].Old && shots[1].Old && shots[2].Old);
  // Once every shot at target 0 is old, it has no mean error; the new shot at (0,-2) alone gives
  // target 4 a mean of 2.
  EXPECT_FALSE(check.Shots().MeanError(0));
  ShootAt(check, centre + wxSize(0, -2));
  EXPECT_FALSE(shots.back().Old);
  EXPECT_EQ(check.Shots().MeanError(4), 2.0);
  EXPECT_TRUE(keys.Events.empty()) << "a shot typed its key";

  // Escape puts back what the adapter held before, the profile defaults here.
  Type(WXK_ESCAPE);
  EXPECT_TRUE(PumpUntil([&] { return panel->AimCheck() == nullptr; })) << "Escape typed";
  EXPECT_EQ(ReadBack(), ProfileDefaultSettings());
}

// Down on Bottom Edge, then Enter, keeps the value in the state file and on the Drivers Options
// page.
TEST_F(AimCheckTypedTest, EnterTypedKeepsTheTunedValue) {
  OpenCheck();
  Type('b');
  Type(WXK_DOWN);
  Type(WXK_RETURN);
  EXPECT_TRUE(PumpUntil([&] { return panel->AimCheck() == nullptr; })) << "Enter typed";
  EXPECT_EQ(ReadBack().DownEdge, 254);
  EXPECT_EQ(panel->PageTabs().DriverOptionsPage().Model().Value(DriverOptionOf("DownEdge")), 254);
}

}  // namespace
}  // namespace vantor
