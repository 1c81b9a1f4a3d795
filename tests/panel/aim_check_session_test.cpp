// The aim check on the current adapter of two simulated ones, without its
// window: what it starts from, where its writes go, the keys paused, and an
// unplug or a refusal in the middle of it.
#include "panel/aim_check_session.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "device/settings_fields.h"
#include "device/settings_report.h"
#include "device/simulated_hid_bus.h"
#include "input/button_flags.h"
#include "input/simulated_mouse_source.h"
#include "pages/aim_tuning.h"
#include "panel/panel_controller.h"
#include "panel/panel_messages.h"
#include "tests/panel/recording_view.h"
#include "tests/support/case_name.h"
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
  session.End(tuning);
  EXPECT_FALSE(session.IsOpen());
  EXPECT_THAT(view.notices, IsEmpty());
  EXPECT_EQ(controller.CurrentDevice()->Settings.UpEdge, 77) << "the edit is still there";

  Shoot(ButtonFlags::Button1Up);
  Shoot(ButtonFlags::Button1Down);
  EXPECT_EQ(keys.Events.size(), 3u) << "the keys type again";
}

// Edits not submitted on every page of the first adapter, one of them on a
// value the check tunes (Top Edge 35), and one on the second adapter; then
// the check ends. Enter puts on the page the values the check changed and
// nothing else; Escape puts nothing. Either way the adapter holds only what
// the check wrote, and every other edit is still said and asked about.
struct EndCase {
  const char* name;
  std::function<void(AimTuning&)> keys;          // what the user does in the check
  std::map<std::string_view, unsigned> adapter;  // what it holds, besides held
  std::map<std::string_view, unsigned> page;     // what the page shows, besides the edits
  friend void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }
};

class AimCheckEnd : public AimCheckSessionTest, public testing::WithParamInterface<EndCase> {};

TEST_P(AimCheckEnd, LeavesEveryEditTheCheckDidNotChange) {
  const auto changed = [](GunSettings settings,
                          const std::map<std::string_view, unsigned>& values) {
    for (const auto& [name, value] : values)
      for (const SettingsField& field : kSettingsFields)
        if (field.Name == name) field.Set(settings, value);
    return settings;
  };
  controller.OnSelchangeDeviceList(1);
  view.pages.Sensitivity = 4;
  controller.OnSelchangeDeviceList(0);
  const GunSettings edits = changed(view.pages, {{"ButtonMap6", MouseAction::Reload},  // Buttons
                                                 {"ButtonRemap2", 12},                 // Keys
                                                 {"Sensitivity", 3},  // Drivers Options
                                                 {"UpEdge", 35}});    // tuned by the check
  view.pages = edits;
  controller.OnPagesEdited();

  const auto before = session.Begin();
  ASSERT_TRUE(before);
  AimTuning tuning = Tune(*before);
  GetParam().keys(tuning);
  session.End(tuning);

  EXPECT_EQ(Stored(0), changed(held, GetParam().adapter));
  EXPECT_EQ(view.pages, changed(edits, GetParam().page));
  EXPECT_EQ(controller.DeviceList()[1]->Settings.Sensitivity, 4) << "the other adapter's edit";
  EXPECT_THAT(view.notices,
              ElementsAre("Zel Vantor 1 and Zel Vantor 2 have changes that are not submitted."));
  view.answers = {false};
  EXPECT_FALSE(controller.ConfirmDropEdits(panel_text::kExitAction));
  EXPECT_THAT(view.questions, ElementsAre("Zel Vantor 1 and Zel Vantor 2 have changes that are "
                                          "not submitted. Exit and drop them?"));
  // What the check left in the adapter is no edit: with the page's edits
  // undone, only the other adapter's is left.
  view.pages = Stored(0);
  controller.OnPagesEdited();
  EXPECT_THAT(view.notices, ElementsAre("Zel Vantor 2 has changes that are not submitted."));
}

INSTANTIATE_TEST_SUITE_P(
    AimCheckSession, AimCheckEnd,
    testing::Values(
        EndCase{"EnterWithoutAChange", [](AimTuning& check) { check.Keep(); }, {}, {}},
        EndCase{"EnterAfterAnotherValueChanged",
                [](AimTuning& check) { check.PickKey('L'), check.Change(-10), check.Keep(); },
                {{"LeftEdge", 127}},
                {{"LeftEdge", 127}}},
        // The user's last choice for Top Edge is the one made in the check.
        EndCase{"EnterAfterTheEditedValueChanged",
                [](AimTuning& check) { check.PickKey('T'), check.Change(1), check.Keep(); },
                {{"UpEdge", 51}},
                {{"UpEdge", 51}}},
        EndCase{"EnterAfterAChangeTakenBack",
                [](AimTuning& check) {
                  check.PickKey('T'), check.Change(1), check.Change(-1), check.Keep();
                },
                {},
                {{"UpEdge", 50}}},
        EndCase{"EscapeAfterChanges",
                [](AimTuning& check) {
                  check.PickKey('L'), check.Change(-10), check.PickKey('T'), check.Change(1);
                  check.Restore();
                },
                {},
                {}}),
    CaseName());

// The sentence follows the end of the check at once: a kept check that
// replaced the only edit leaves nothing to say, and Escape brings it back.
TEST_F(AimCheckSessionTest, TheEditsSentenceFollowsTheEndOfTheCheck) {
  for (const bool enter : {true, false}) {
    view.pages.UpEdge = 35;
    controller.OnPagesEdited();
    ASSERT_THAT(view.notices, ElementsAre("Zel Vantor 1 has changes that are not submitted."));
    const auto before = session.Begin();
    ASSERT_TRUE(before);
    AimTuning tuning = Tune(*before);
    tuning.PickKey('T');
    tuning.Change(1);
    EXPECT_THAT(view.notices, ElementsAre("Zel Vantor 1 has changes that are not submitted."));
    enter ? tuning.Keep() : tuning.Restore();
    session.End(tuning);
    EXPECT_EQ(view.pages.UpEdge, enter ? 51 : 35);
    if (enter) {
      EXPECT_THAT(view.notices, IsEmpty()) << "the adapter holds what the page shows";
    } else {
      EXPECT_THAT(view.notices, ElementsAre("Zel Vantor 1 has changes that are not submitted."));
    }
    view.pages = Stored(0);
  }
}

TEST_F(AimCheckSessionTest, UnplugMidCheckClosesItSayingSoAndKeepsTheValuesFromBefore) {
  const GunSettings pages = view.pages;
  const auto before = session.Begin();
  ASSERT_TRUE(before);
  AimTuning tuning = Tune(*before);
  tuning.PickKey('L');
  tuning.Change(5);
  ASSERT_EQ(Stored(0).LeftEdge, held.LeftEdge + 5);

  controller.OnNodeChanges(
      {{NodeChange::Action::Removed, NodeChange::Kind::Settings, "sim://adapter1"}});
  ASSERT_TRUE(session.AdapterGone());
  EXPECT_FALSE(session.WriteSettings(held)) << "nothing goes to a closed handle";
  tuning.AdapterGone();
  session.End(tuning);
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
  session.End(tuning);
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
