// The aim check's window over the panel on a simulated adapter that keeps
// its settings in a state file: it covers the panel's monitor, takes keys,
// writes the adapter, and Enter or Escape leave in the state file what the
// next run reads back.
#include <gtest/gtest.h>
#include <wx/display.h>
#ifdef _WIN32
#include <wx/msw/wrapwin.h>
#endif

#include <signal.h>

#include <filesystem>
#include <optional>
#include <string>

#include "device/settings_report.h"
#include "device/simulated_aim.h"
#include "device/simulated_hid_bus.h"
#include "device/simulated_hotplug_monitor.h"
#include "input/button_flags.h"
#include "input/simulated_mouse_source.h"
#include "pages/aim_tuning.h"
#include "pages/wx/aim_check_window.h"
#include "pages/wx/property_tab_ctrl.h"
#include "panel/program_end.h"
#include "panel/vantor_panel_dlg.h"
#include "profiles/restore_record.h"
#include "tests/panel/no_dialogs.h"
#include "tests/panel/window_test_access.h"
#include "tests/support/gui/wx_test_support.h"
#include "tests/support/recording_key_sink.h"
#include "tests/support/temp_folder.h"

namespace vantor {
namespace {

using testing_support::NoDialogs;

// What the state file gives the adapter, as the next run reads it back.
GunSettings ReadBack(const std::filesystem::path& state) {
  SimulatedHidBus nextRun(1, state);
  GunSettings settings;
  DecodeSettingsReport(nextRun.Adapters()[0].Stored, settings);
  return settings;
}

class AimCheckWindowTest : public testing::Test {
 protected:
  AimCheckWindowTest() {
    bus.Adapters()[0].Stored = EncodeSettingsReport(before);
    panel = new CVantorPanelDlg({bus, mice, keys, dialogs, std::nullopt, {}, &mice});
    panel->Show();
    PumpEvents();
  }
  ~AimCheckWindowTest() override {
    if (panel) panel->Destroy();
    PumpEvents();
  }
  CAimCheckWindow& OpenCheck() {
    panel->PageTabs().SetSelection(2);
    Click(*wxWindow::FindWindowById(kIdDriverOptionsAimCheck,
                                    &panel->PageTabs().DriverOptionsPage()));
    PumpEvents();
    EXPECT_NE(panel->AimCheck(), nullptr) << "no aim check";
    return *panel->AimCheck();
  }
  void Type(int keyCode) {
    ASSERT_NE(panel->AimCheck(), nullptr);
    PressKey(*panel->AimCheck(), keyCode);
    PumpEvents();
  }
  int PageValue(std::string_view field) {
    return panel->PageTabs().DriverOptionsPage().Model().Value(DriverOptionOf(field));
  }

  testing_support::TempFolder folder;
  std::filesystem::path state = folder.Path() / "adapters.state";
  GunSettings before = [] {
    GunSettings settings = ProfileDefaultSettings();
    settings.UpEdge = 40;
    settings.ButtonRemap1 = 10;  // Space
    return settings;
  }();
  SimulatedHidBus bus{1, state};
  SimulatedMouseSource mice;
  RecordingKeySink keys;
  NoDialogs dialogs;
  CVantorPanelDlg* panel = nullptr;
};

TEST_F(AimCheckWindowTest, CoversThePanelsMonitorAndEscapePutsBackTheValuesFromBefore) {
  CAimCheckWindow& check = OpenCheck();
  EXPECT_TRUE(check.IsFullScreen());
  const int monitor = wxDisplay::GetFromWindow(panel);
  const wxRect screen =
      wxDisplay(static_cast<unsigned>(monitor == wxNOT_FOUND ? 0 : monitor)).GetGeometry();
  // Without a window manager wx sizes a full-screen window itself, a pixel
  // past the screen's edges.
  EXPECT_TRUE(PumpUntil([&] {
    const wxRect covered = check.GetScreenRect();
    return covered.Contains(screen) && screen.Contains(covered.GetPosition() + wxSize(1, 1)) &&
           screen.Contains(covered.GetBottomRight() - wxSize(1, 1));
  })) << check.GetScreenRect().x
      << "," << check.GetScreenRect().y << " " << check.GetScreenRect().width << "x"
      << check.GetScreenRect().height;
  EXPECT_FALSE(panel->IsEnabled()) << "the panel waits for the check";
  EXPECT_EQ(check.PickedLine(), "Top Edge 40");

  Type('T');
  for (int i = 0; i < 3; ++i) Type(WXK_UP);
  EXPECT_EQ(check.PickedLine(), "Top Edge 43");
  // The first arrow went at once, the last value follows when its turn comes.
  EXPECT_TRUE(PumpUntil([&] { return ReadBack(state).UpEdge == 43; }));
  Type('c');
  Type(WXK_UP);
  EXPECT_EQ(check.PickedLine(), "Use Centering on");

  Type(WXK_ESCAPE);
  EXPECT_EQ(panel->AimCheck(), nullptr) << "Escape closes the check";
  EXPECT_EQ(ReadBack(state), before);
  EXPECT_EQ(PageValue("UpEdge"), 40);
  EXPECT_EQ(PageValue("UseCentering"), 0);
  EXPECT_TRUE(panel->IsEnabled());
}

// While the check is open every row of the three settings pages is
// disabled, so that it is painted so (its text and its painted buttons), not
// only the controls GTK greys with the panel; afterwards all are enabled.
TEST_F(AimCheckWindowTest, EveryRowOfThePagesLooksDisabledWhileTheCheckIsOpen) {
  CPropertyTabCtrl& tabs = panel->PageTabs();
  const auto rowsEnabled = [&](bool enabled) {
    int rows = 0;
    for (CPageGrid* grid : {&tabs.ButtonsMapPage().Grid(), &tabs.KeysMapPage().Grid(),
                            &tabs.DriverOptionsPage().Grid()})
      for (auto row = grid->GetIterator(wxPG_ITERATE_ALL); !row.AtEnd(); ++row, ++rows)
        EXPECT_EQ((*row)->IsEnabled(), enabled) << (*row)->GetLabel();
    EXPECT_GT(rows, 27) << "every page's rows";
  };
  tabs.ButtonsMapPage().Grid().SelectProperty(&tabs.ButtonsMapPage().Row(0));
  rowsEnabled(true);
  OpenCheck();
  rowsEnabled(false);
  Type(WXK_ESCAPE);
  ASSERT_EQ(panel->AimCheck(), nullptr);
  rowsEnabled(true);
}

TEST_F(AimCheckWindowTest, EnterKeepsTheNewValuesInTheAdapterAndOnThePage) {
  CAimCheckWindow& check = OpenCheck();
  Type('L');
  AimCheckWindowTestAccess::Key(check, WXK_DOWN, true);  // Shift: by 10
  Type('x');
  Type(WXK_RIGHT);
  Type(WXK_RETURN);
  EXPECT_EQ(panel->AimCheck(), nullptr) << "Enter closes the check";
  GunSettings kept = before;
  kept.LeftEdge = 127;
  kept.XCenter = 1;
  EXPECT_EQ(ReadBack(state), kept);
  EXPECT_EQ(PageValue("LeftEdge"), 127);
  EXPECT_EQ(PageValue("XCenter"), 1);
  EXPECT_EQ(PageValue("UpEdge"), 40) << "the values not tuned stay";
  EXPECT_EQ(
      panel->PageTabs().DriverOptionsPage().Item(DriverOptionOf("LeftEdge")).GetValue().GetLong(),
      127);
  PumpEvents();
  EXPECT_EQ(panel->Notices().GetLabel().Find("not submitted"), wxNOT_FOUND)
      << "what the check wrote is what the adapter holds: nothing is left to submit";
}

// Top Edge edited on the page and not submitted, then Enter with no change:
// the check started from what the adapter holds, and the page keeps the edit
// and still says it is not submitted.
TEST_F(AimCheckWindowTest, EnterLeavesAnEditTheCheckDidNotChange) {
  panel->PageTabs().SetSelection(2);
  CDriverOptionsDlg& page = panel->PageTabs().DriverOptionsPage();
  page.Grid().ChangePropertyValue(&page.Item(DriverOptionOf("UpEdge")), 35L);
  PumpEvents();
  ASSERT_EQ(PageValue("UpEdge"), 35);
  CAimCheckWindow& check = OpenCheck();
  EXPECT_EQ(check.PickedLine(), "Top Edge 40");
  Type(WXK_RETURN);
  EXPECT_EQ(panel->AimCheck(), nullptr) << "Enter closes the check";
  EXPECT_EQ(bus.Adapters()[0].Stored, EncodeSettingsReport(before)) << "nothing was written";
  EXPECT_EQ(PageValue("UpEdge"), 35);
  EXPECT_EQ(page.Item(DriverOptionOf("UpEdge")).GetValue().GetLong(), 35);
  PumpEvents();
  EXPECT_NE(panel->Notices().GetLabel().Find("Zel Vantor 1 has changes that are not submitted."),
            wxNOT_FOUND)
      << panel->Notices().GetLabel();
}

// Button 1 of the current adapter is a shot where the pointer is; its other
// buttons are not, and none of them types its key meanwhile.
TEST_F(AimCheckWindowTest, ShotsComeFromTheAdaptersButtonOneAndTypeNoKey) {
  CAimCheckWindow& check = OpenCheck();
  const AimPoint centre = check.Shots().Targets()[4];
  MoveMouseTo(check.Canvas(), wxPoint(centre.X + 30, centre.Y - 40));
  ASSERT_EQ(check.Pointer(), wxPoint(centre.X + 30, centre.Y - 40));
  panel->SendSimulatedReport(ButtonFlags::Button2Down);
  panel->SendSimulatedReport(ButtonFlags::Button2Up);
  EXPECT_TRUE(check.Shots().Shots().empty());
  panel->SendSimulatedReport(ButtonFlags::Button1Down);
  panel->SendSimulatedReport(ButtonFlags::Button1Up);
  ASSERT_EQ(check.Shots().Shots().size(), 1u);
  const AimShot& shot = check.Shots().Shots()[0];
  EXPECT_EQ(shot.At, (AimPoint{centre.X + 30, centre.Y - 40}));
  EXPECT_EQ(shot.Target, 4u);
  EXPECT_DOUBLE_EQ(shot.Distance, 50);
  EXPECT_EQ(check.Shots().MeanError(4), 50.0);
  EXPECT_TRUE(keys.Events.empty()) << "the remapped key was typed";

  Type(WXK_ESCAPE);
  panel->SendSimulatedReport(ButtonFlags::Button1Down);
  EXPECT_EQ(keys.Events.size(), 1u) << "the keys type again after the check";
}

// The simulated gun aims with the pointer: its adapter puts the cursor where
// its edges and offsets make of the aim (device/simulated_aim.h), and Space
// or a click shoots through the adapter's report, as its button 1 would.
class SimulatedGunAimCheckTest : public AimCheckWindowTest {
 protected:
  SimulatedGunAimCheckTest() {
    bus.Adapters()[0].Stored = EncodeSettingsReport(defaults);
    panel->Destroy();
    PumpEvents();
    panel = new CVantorPanelDlg({bus,
                                 mice,
                                 keys,
                                 dialogs,
                                 std::nullopt,
                                 {},
                                 &mice,
                                 &hotplug,
                                 false,
                                 nullptr,
                                 nullptr,
                                 &bus,
                                 &hotplug});
    panel->Show();
    PumpEvents();
  }
  // Space with the pointer over the target: the shot, where it landed.
  AimPoint ShootAt(CAimCheckWindow& check, AimPoint target) {
    MoveMouseTo(check.Canvas(), wxPoint(target.X, target.Y));
    const std::size_t shots = check.Shots().Shots().size();
    Type(WXK_SPACE);
    if (check.Shots().Shots().size() != shots + 1) {
      ADD_FAILURE() << "Space shot nothing";
      return {-1, -1};
    }
    return check.Shots().Shots().back().At;
  }

  const GunSettings defaults = [] {
    GunSettings settings = ProfileDefaultSettings();
    settings.ButtonRemap1 = 10;  // Space
    return settings;
  }();
  SimulatedHotplugMonitor hotplug{bus};
};

TEST_F(SimulatedGunAimCheckTest, TheShotMovesUpWhenTopEdgeGoesFrom31To91) {
  CAimCheckWindow& check = OpenCheck();
  const AimPoint centre = check.Shots().Targets()[4];
  EXPECT_EQ(ShootAt(check, centre), centre) << "the defaults hit where the gun aims";
  ASSERT_EQ(check.Shots().Shots().size(), 1u);
  EXPECT_EQ(check.Cursor(), wxPoint(centre.X, centre.Y));
  ASSERT_FALSE(check.KeysLines().empty());
  EXPECT_NE(check.KeysLines()[0].Find("Space or a click"), wxNOT_FOUND) << check.KeysLines()[0];

  Type('T');
  for (int i = 0; i < 6; ++i) AimCheckWindowTestAccess::Key(check, WXK_UP, true);
  ASSERT_EQ(check.PickedLine(), "Top Edge 91");
  ASSERT_TRUE(PumpUntil([&] { return ReadBack(state).UpEdge == 91; }));
  const AimPoint moved = ShootAt(check, centre);
  ASSERT_EQ(check.Shots().Shots().size(), 2u);
  EXPECT_EQ(moved.X, centre.X);
  EXPECT_LT(moved.Y, centre.Y - check.GetClientSize().y / 8) << "the shot went up";
  GunSettings tuned = defaults;
  tuned.UpEdge = 91;
  const ScreenPoint model = SimulatedAim({centre.X, centre.Y}, check.Canvas().GetClientSize().x,
                                         check.Canvas().GetClientSize().y, tuned);
  EXPECT_EQ(moved, (AimPoint{model.X, model.Y}));
  EXPECT_EQ(check.Cursor(), wxPoint(model.X, model.Y)) << "the crosshair shows it before a shot";
  EXPECT_TRUE(check.Shots().Shots()[0].Old);

  // A click where the pointer is shoots too; the gun's buttons type nothing.
  ClickAt(check.Canvas(), wxPoint(centre.X + 50, centre.Y));
  ASSERT_EQ(check.Shots().Shots().size(), 3u);
  EXPECT_EQ(check.Shots().Shots()[2].At, (AimPoint{centre.X + 50, model.Y}));
  EXPECT_TRUE(keys.Events.empty());
  Type(WXK_ESCAPE);
}

// Pulled out from the "Simulated gun" window while the check is open: the
// check closes as for a real unplug, and the adapter keeps the values from
// before on the page; plugged in again, it is told as a real one is.
TEST_F(SimulatedGunAimCheckTest, PullingTheAdapterOutClosesTheCheckAsARealUnplugDoes) {
  OpenCheck();
  Type('T');
  Type(WXK_UP);
  panel->PullOutSimulatedAdapter();
  PumpEvents();
  EXPECT_EQ(panel->AimCheck(), nullptr);
  EXPECT_TRUE(panel->IsEnabled());
  wxString notices = panel->Notices().GetLabel();
  notices.Replace("\n", " ");
  EXPECT_NE(notices.Find("Zel Vantor 1 was unplugged: the aim check closed."), wxNOT_FOUND)
      << notices;
  EXPECT_EQ(PageValue("UpEdge"), 31);
  panel->PlugInSimulatedAdapters();
  PumpEvents();
  notices = panel->Notices().GetLabel();
  notices.Replace("\n", " ");
  EXPECT_NE(notices.Find("An adapter was plugged in. Press Refresh to list it."), wxNOT_FOUND)
      << notices;
}

// The "Simulated gun" window's Pull out with button 1 held: the key goes up
// first, the gun types nothing more, and the window says so as for a real
// unplug; Plug in and Refresh bring it back.
TEST_F(SimulatedGunAimCheckTest, PullOutReleasesTheHeldKeyAndPlugInBringsTheAdapterBack) {
  panel->ShowSimulatedGun();
  PumpEvents();
  ASSERT_NE(panel->SimulatedGun(), nullptr);
  const auto button = [&](const wxString& caption) -> wxWindow& {
    for (wxWindow* child : panel->SimulatedGun()->GetChildren())
      if (child->GetLabel() == caption) return *child;
    ADD_FAILURE() << "no button " << caption;
    return *panel->SimulatedGun();
  };
  panel->SendSimulatedReport(ButtonFlags::Button1Down);
  ASSERT_EQ(keys.Held.size(), 1u);
  Click(button("Pull out"));
  PumpEvents();
  EXPECT_TRUE(keys.Held.empty()) << "the key went up";
  EXPECT_NE(panel->Notices().GetLabel().Find("Zel Vantor 1 was unplugged."), wxNOT_FOUND)
      << panel->Notices().GetLabel();
  const std::size_t typed = keys.Events.size();
  panel->SendSimulatedReport(ButtonFlags::Button1Down);
  panel->SendSimulatedReport(ButtonFlags::Button1Up);
  EXPECT_EQ(keys.Events.size(), typed) << "an adapter pulled out types nothing";

  Click(button("Plug in"));
  PumpEvents();
  wxString notices = panel->Notices().GetLabel();
  notices.Replace("\n", " ");
  EXPECT_NE(notices.Find("An adapter was plugged in. Press Refresh to list it."), wxNOT_FOUND)
      << notices;
  Click(*panel->FindWindow(IDC_REFRESH));
  PumpEvents();
  ASSERT_EQ(panel->DeviceListBox().GetCount(), 1u);
  panel->SendSimulatedReport(ButtonFlags::Button1Down);
  panel->SendSimulatedReport(ButtonFlags::Button1Up);
  EXPECT_EQ(keys.Events.size(), typed + 2) << "it types again once listed";
}

// Exit from the notification area's menu while the check is open: what it
// tuned goes back before the panel goes.
TEST_F(AimCheckWindowTest, ExitPutsBackTheValuesFromBefore) {
  OpenCheck();
  Type('R');
  Type(WXK_LEFT);
  ASSERT_EQ(ReadBack(state).RightEdge, before.RightEdge - 1);
  panel->OnExit();
  PumpEvents();
  panel = nullptr;
  EXPECT_EQ(ReadBack(state), before);
}

// The panel ended from outside while the check holds tuned values in the
// adapter, as the program takes each end (program_end.h): the adapter gets
// the values from before the check back, and their record goes.
class AimCheckEndsTest : public AimCheckWindowTest {
 protected:
  AimCheckEndsTest() { Reopen(); }
  ~AimCheckEndsTest() override { TakeOverProgramEnds(*wxTheApp, {}); }

  void Reopen() {
    if (panel) panel->Destroy();
    PumpEvents();
    panel = new CVantorPanelDlg(
        {bus, mice, keys, dialogs, std::nullopt, {}, &mice, nullptr, false, nullptr, &record});
    panel->Show();
    PumpEvents();
    TakeOverProgramEnds(*wxTheApp, {[this] { panel->OnEndRequest(); },
                                    [this] { panel->Logic().PutBackWithoutWindow(); }});
  }
  // The check open with Top Edge raised in the adapter, and its record on disk.
  void Tune() {
    OpenCheck();
    Type('T');
    Type(WXK_UP);
    ASSERT_EQ(ReadBack(state).UpEdge, before.UpEdge + 1);
    std::string problem;
    ASSERT_EQ(RestoreRecord(recordFile).Find("sim-port-1", problem), before) << problem;
  }

  std::filesystem::path recordFile = folder.Path() / "adapters.state.before";
  RestoreRecord record{recordFile};
};

#ifdef _WIN32
// Windows ends the session, as at logout: the panel's window gets
// WM_ENDSESSION, and the process may end as soon as it returns.
TEST_F(AimCheckEndsTest, TheSessionsEndPutsBackTheValuesFromBeforeAsExitDoes) {
  Tune();
  wxTheApp->SetTopWindow(panel);
  ::SendMessage(static_cast<HWND>(panel->GetHWND()), WM_ENDSESSION, TRUE, 0);
  EXPECT_EQ(ReadBack(state), before) << "UpEdge " << ReadBack(state).UpEdge;
  panel = nullptr;  // gone with the loop's next idle time
  PumpEvents();
  EXPECT_FALSE(std::filesystem::exists(recordFile));
}
#else
class AimCheckEndSignal : public AimCheckEndsTest, public testing::WithParamInterface<int> {};

TEST_P(AimCheckEndSignal, PutsBackTheValuesFromBeforeAsExitDoes) {
  Tune();
  ::raise(GetParam());
  EXPECT_TRUE(PumpUntil([&] { return ReadBack(state) == before; }))
      << "UpEdge " << ReadBack(state).UpEdge;
  panel = nullptr;  // gone with the loop's next idle time
  PumpEvents();
  EXPECT_FALSE(std::filesystem::exists(recordFile));
}

INSTANTIATE_TEST_SUITE_P(Signals, AimCheckEndSignal, testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const testing::TestParamInfo<int>& signal) {
                           return std::string(signal.param == SIGTERM  ? "SIGTERM"
                                              : signal.param == SIGHUP ? "SIGHUP"
                                                                       : "SIGINT");
                         });
#endif

// What the end of the X display calls before the process ends: no window
// is touched, the adapter gets its values all the same.
TEST_F(AimCheckEndsTest, TheDisplayGonePutsBackTheValuesWithoutTheWindow) {
  Tune();
  panel->Logic().PutBackWithoutWindow();
  EXPECT_EQ(ReadBack(state), before);
  EXPECT_FALSE(std::filesystem::exists(recordFile));
}

// SIGKILL with the tuned value in the adapter: the disk holds what it held
// then, and the next start puts the values from before back and says so.
TEST_F(AimCheckEndsTest, KilledTheNextStartPutsBackTheValuesAndSaysSo) {
  Tune();
  const std::string stateThen = testing_support::ReadFile(state);
  const std::string recordThen = testing_support::ReadFile(recordFile);
  panel->Destroy();
  panel = nullptr;
  PumpEvents();
  testing_support::WriteFile(state, stateThen);
  testing_support::WriteFile(recordFile, recordThen);
  ASSERT_EQ(ReadBack(state).UpEdge, before.UpEdge + 1);

  SimulatedHidBus nextBus(1, state);
  panel = new CVantorPanelDlg(
      {nextBus, mice, keys, dialogs, std::nullopt, {}, &mice, nullptr, false, nullptr, &record});
  panel->Show();
  PumpEvents();
  EXPECT_EQ(ReadBack(state), before);
  EXPECT_FALSE(std::filesystem::exists(recordFile));
  wxString notices = panel->Notices().GetLabel();
  notices.Replace("\n", " ");  // wrapped to the window's width
  EXPECT_NE(notices.Find("Zel Vantor 1 is back to its settings from before: the panel or remap "
                         "that changed them ended without putting them back."),
            wxNOT_FOUND)
      << notices;
  EXPECT_EQ(PageValue("UpEdge"), before.UpEdge);
  panel->Destroy();
  panel = nullptr;
  PumpEvents();
}

}  // namespace
}  // namespace vantor
