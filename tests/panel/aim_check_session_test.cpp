// The aim check on the current adapter of two simulated ones, without its
// window: what it starts from, where its writes go, the keys paused, and an
// unplug or a refusal in the middle of it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "device/settings_report.h"
#include "device/simulated_hid_bus.h"
#include "input/button_flags.h"
#include "input/simulated_mouse_source.h"
#include "pages/aim_tuning.h"
#include "panel/aim_check_session.h"
#include "panel/panel_controller.h"
#include "tests/panel/recording_view.h"
#include "tests/support/recording_key_sink.h"

namespace vantor {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing_support::RecordingView;

class AimCheckSessionTest : public testing::Test {
 protected:
  AimCheckSessionTest() : controller(bus, mice, keys, view, std::nullopt) {
    view.controller = &controller;
    // What the first adapter holds: not what its entry or the pages say.
    held.UpEdge = 50;
    held.ButtonRemap1 = 10;  // Space
    bus.Adapters()[0].Stored = EncodeSettingsReport(held);
    controller.Start();
    view.RefillPages();
  }
  GunSettings Stored(std::size_t adapter) {
    GunSettings settings;
    DecodeSettingsReport(bus.Adapters()[adapter].Stored, settings);
    return settings;
  }
  bool Shoot(std::uint16_t flags) {
    return mice.Inject("sim://adapter1", flags, controller.InputHandler());
  }
  // A tuning over the session as the window makes it, at a fixed time.
  AimTuning Tune(const GunSettings& before) {
    return AimTuning(before, session, [] { return std::chrono::steady_clock::time_point{}; });
  }

  GunSettings held = ProfileDefaultSettings();
  SimulatedHidBus bus{2};
  SimulatedMouseSource mice;
  RecordingKeySink keys;
  RecordingView view;
  PanelController controller;
  AimCheckSession session{controller, bus, view};
};

TEST_F(AimCheckSessionTest, StartsFromWhatTheAdapterHoldsWithItsKeysPaused) {
  controller.CurrentDevice()->Settings.UpEdge = 77;  // an edit not submitted
  ASSERT_TRUE(Shoot(ButtonFlags::Button1Down));
  ASSERT_EQ(keys.Events.size(), 1u);

  const auto before = session.Begin();
  ASSERT_TRUE(before);
  EXPECT_EQ(*before, held);
  EXPECT_TRUE(session.IsOpen());
  EXPECT_FALSE(session.Begin()) << "one check at a time";
  // The key held goes up, and shots type nothing.
  EXPECT_EQ(keys.Events.size(), 2u);
  Shoot(ButtonFlags::Button1Up);
  Shoot(ButtonFlags::Button1Down);
  EXPECT_EQ(keys.Events.size(), 2u);

  AimTuning tuning = Tune(*before);
  tuning.PickKey('T');
  tuning.Change(1);
  EXPECT_EQ(Stored(0).UpEdge, 51);
  EXPECT_EQ(Stored(0).ButtonRemap1, 10) << "the other settings go as the adapter held them";
  EXPECT_EQ(Stored(1), ProfileDefaultSettings()) << "only the current adapter is written";
  tuning.Restore();
  EXPECT_EQ(Stored(0), held);
  session.End(tuning.State());
  EXPECT_FALSE(session.IsOpen());
  EXPECT_THAT(view.notices, IsEmpty());
  EXPECT_EQ(controller.CurrentDevice()->Settings.UpEdge, 77) << "the edit is still there";

  Shoot(ButtonFlags::Button1Up);
  Shoot(ButtonFlags::Button1Down);
  EXPECT_EQ(keys.Events.size(), 3u) << "the keys type again";
}

TEST_F(AimCheckSessionTest, UnplugMidCheckClosesItSayingSoAndKeepsTheValuesFromBefore) {
  const GunSettings pages = view.pages;
  const auto before = session.Begin();
  ASSERT_TRUE(before);
  AimTuning tuning = Tune(*before);
  tuning.PickKey('L');
  tuning.Change(5);
  ASSERT_EQ(Stored(0).LeftEdge, held.LeftEdge + 5);

  controller.OnNodeChanges({{NodeChange::Action::Removed, NodeChange::Kind::Settings,
                             "sim://adapter1"}});
  ASSERT_TRUE(session.AdapterGone());
  EXPECT_FALSE(session.WriteSettings(held)) << "nothing goes to a closed handle";
  tuning.AdapterGone();
  session.End(tuning.State());
  // The adapter was left with the value tuned last; the page's, from before
  // the check, are what Submit Settings would send once it is back.
  EXPECT_THAT(view.notices,
              ElementsAre("Zel Vantor 1 was unplugged.",
                          "Zel Vantor 1 was unplugged: the aim check closed. The Drivers Options "
                          "page keeps the values from before it.",
                          "Zel Vantor 1 has changes that are not submitted."));
  EXPECT_EQ(view.pages, pages) << "the pages were not touched";
  EXPECT_EQ(tuning.Before(), held);
}

TEST_F(AimCheckSessionTest, RefusedWriteClosesItSayingSo) {
  const auto before = session.Begin();
  ASSERT_TRUE(before);
  bus.Adapters()[0].RefuseSet = true;
  AimTuning tuning = Tune(*before);
  tuning.Change(1);
  ASSERT_EQ(tuning.State(), AimCheckState::WriteFailed);
  session.End(tuning.State());
  EXPECT_THAT(view.notices,
              ElementsAre("Zel Vantor 1 did not accept the settings: the aim check closed. The "
                          "Drivers Options page keeps the values from before it."));
  EXPECT_EQ(Stored(0), held);
}

TEST_F(AimCheckSessionTest, NoCheckWithoutAnAdapterOrItsSettings) {
  bus.Adapters()[0].RefuseGet = true;
  EXPECT_FALSE(session.Begin());
  EXPECT_THAT(view.notices,
              ElementsAre("The aim check cannot start: Zel Vantor 1 did not give its settings."));
  EXPECT_FALSE(session.IsOpen());

  bus.Adapters().clear();
  controller.OnRefresh();
  EXPECT_FALSE(session.Begin());
  EXPECT_THAT(view.messages, ElementsAre("No Vantor"));
}

}  // namespace
}  // namespace vantor
