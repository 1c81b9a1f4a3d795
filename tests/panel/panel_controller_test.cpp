#include "panel/panel_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string_view>

#include "device/settings_report.h"
#include "device/simulated_hid_bus.h"
#include "input/button_flags.h"
#include "input/key_table.h"
#include "input/simulated_mouse_source.h"
#include "panel/instance_lock.h"
#include "panel/panel_backends.h"
#include "panel/panel_messages.h"
#include "profiles/profile_file.h"
#include "tests/panel/recording_view.h"
#include "tests/support/limiting_adapter.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

namespace vantor {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing_support::RecordingView;

// Key transitions as "down 0x20" / "up 0x20" (virtual key).
class RecordingKeys : public KeySink {
 public:
  void SendKeyDown(std::uint16_t vk, std::uint16_t, bool) override { Record("down", vk); }
  void SendKeyUp(std::uint16_t vk, std::uint16_t, bool) override { Record("up", vk); }
  std::vector<std::string> events;

 private:
  void Record(const char* what, std::uint16_t vk) {
    char text[16];
    std::snprintf(text, sizeof text, "%s 0x%02x", what, vk);
    events.emplace_back(text);
  }
};

// A Profiles folder of the test's own, made afresh for each test.
class TempFolder {
 public:
  TempFolder()
      : m_path(std::filesystem::temp_directory_path() /
               ("vantor-panel-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::remove_all(m_path);
  }
  ~TempFolder() { std::filesystem::remove_all(m_path); }
  const std::filesystem::path& Path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

class PanelControllerTest : public testing::Test {
 protected:
  explicit PanelControllerTest(std::size_t adapters = 2)
      : bus(adapters), controller(bus, mice, keys, view, profiles.Path() / "Profiles") {
    view.controller = &controller;
  }
  std::filesystem::path ProfilesFolder() const { return profiles.Path() / "Profiles"; }
  void WriteProfile(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(ProfilesFolder());
    std::ofstream(ProfilesFolder() / name) << text;
  }
  void Start() {
    controller.Start();
    view.RefillPages();  // the pages read the current device as they are created
  }
  SettingsReport Stored(std::size_t adapter) { return bus.Adapters()[adapter].Stored; }

  TempFolder profiles;
  SimulatedHidBus bus;
  SimulatedMouseSource mice;
  RecordingKeys keys;
  RecordingView view;
  PanelController controller;
};

TEST_F(PanelControllerTest, ListsAdaptersFromOneAndSelectsTheFirst) {
  Start();
  EXPECT_THAT(view.devices, ElementsAre("Zel Vantor 1", "Zel Vantor 2"));
  EXPECT_EQ(view.selectedDevice, 0);
  EXPECT_EQ(controller.CurrentDevice(), controller.DeviceList()[0]);
  EXPECT_THAT(view.notices, IsEmpty());
}

TEST_F(PanelControllerTest, EditsFollowTheirAdapterAcrossSwitches) {
  Start();
  view.pages.Sensitivity = 7;  // edit adapter 1 on the pages
  controller.OnSelchangeDeviceList(1);
  EXPECT_EQ(view.pages, ProfileDefaultSettings()) << "adapter 2 is shown";
  controller.OnSelchangeDeviceList(0);
  EXPECT_EQ(view.pages.Sensitivity, 7) << "the edit was kept in adapter 1's memory";
  EXPECT_EQ(Stored(0), EncodeSettingsReport(ProfileDefaultSettings())) << "nothing was written";
}

TEST_F(PanelControllerTest, ReselectingTheCurrentAdapterStoresButDoesNotRefill) {
  Start();
  const int refills = view.refills;
  view.pages.XCenter = 12;
  controller.OnSelchangeDeviceList(0);
  EXPECT_EQ(view.refills, refills);
  EXPECT_EQ(controller.CurrentDevice()->Settings.XCenter, 12);
  controller.OnSelchangeDeviceList(-1);  // no selection: nothing happens
  controller.OnSelchangeDeviceList(5);
  EXPECT_EQ(controller.CurrentDevice(), controller.DeviceList()[0]);
}

TEST_F(PanelControllerTest, SubmitWritesExactlyTheSelectedAdapter) {
  Start();
  controller.OnSelchangeDeviceList(1);
  view.pages.ButtonMap6 = MouseAction::Reload;
  controller.OnSubmitSettings();
  GunSettings expected = ProfileDefaultSettings();
  expected.ButtonMap6 = MouseAction::Reload;
  EXPECT_EQ(Stored(1), EncodeSettingsReport(expected));
  EXPECT_EQ(Stored(1)[19], MouseAction::Reload);
  EXPECT_EQ(Stored(0), EncodeSettingsReport(ProfileDefaultSettings()));
  EXPECT_THAT(view.messages, IsEmpty());
}

TEST_F(PanelControllerTest, RefusedSubmitShowsSubmitErrorAndKeepsEdits) {
  Start();
  bus.Adapters()[0].RefuseSet = true;
  view.pages.UpEdge = 40;
  controller.OnSubmitSettings();
  EXPECT_THAT(view.messages, ElementsAre("Submit error"));
  EXPECT_EQ(view.messageTexts[0], panel_text::kSubmitErrorText);
  EXPECT_EQ(controller.CurrentDevice()->Settings.UpEdge, 40);
}

// Every submit is read back: the notice says whether the adapter keeps what
// was sent, names what it kept otherwise, or says the read back failed. A
// failed transfer is the box alone.
TEST_F(PanelControllerTest, SubmitReadsBackAndSaysWhatTheAdapterKept) {
  Start();
  view.pages.UpEdge = 40;
  controller.OnSubmitSettings();
  EXPECT_THAT(view.notices, ElementsAre("Zel Vantor 1: settings submitted and read back."));

  bus.Adapters()[0].Keeps = testing_support::KeepsTopEdgeAtMost(31);
  controller.OnSubmitSettings();
  EXPECT_THAT(view.notices, ElementsAre("Zel Vantor 1 kept Top Edge 31, not 40."));
  EXPECT_EQ(controller.CurrentDevice()->Settings.UpEdge, 40) << "the pages keep the user's value";

  bus.Adapters()[0].SilentGet = true;
  controller.OnSubmitSettings();
  EXPECT_THAT(view.notices, ElementsAre("Zel Vantor 1 took the settings, but they could not be "
                                        "read back: it did not answer within 5 s."));
  EXPECT_THAT(view.messages, IsEmpty());

  bus.Adapters()[0].RefuseSet = true;
  controller.OnSubmitSettings();
  EXPECT_THAT(view.messages, ElementsAre("Submit error"));
  EXPECT_THAT(view.notices, IsEmpty()) << "no sentence of an earlier submit stays";
}

// A submit the adapter could not keep, for a reason the bus knows (the
// simulated adapters' state file cannot be written), keeps the box and says
// why under the window in vantorctl's words; the edit is still unsent.
TEST(PanelControllerNotKeptTest, ASubmitNotKeptSaysWhyBesideTheBox) {
  TempFolder folder;
  const std::filesystem::path state = folder.Path() / "no-such-folder" / "adapters.state";
  SimulatedHidBus bus(1, state);
  SimulatedMouseSource mice;
  RecordingKeys keys;
  RecordingView view;
  PanelController controller(bus, mice, keys, view, std::nullopt);
  view.controller = &controller;
  controller.Start();
  view.RefillPages();
  view.pages.UpEdge = 40;
  controller.OnSubmitSettings();
  EXPECT_THAT(view.messages, ElementsAre("Submit error"));
  EXPECT_EQ(view.messageTexts[0], panel_text::kSubmitErrorText);
  EXPECT_THAT(
      view.notices,
      ElementsAre(testing::AllOf(testing::StartsWith("Submit error: Zel Vantor 1 did not keep the "
                                                     "settings: cannot write " +
                                                     state.string() + ": "),
                                 testing::EndsWith(".")),
                  "Zel Vantor 1 has changes that are not submitted."));

  // Refused by the adapter itself: the box alone, no older reason.
  bus.Adapters()[0].RefuseSet = true;
  controller.OnSubmitSettings();
  EXPECT_THAT(view.notices, ElementsAre("Zel Vantor 1 has changes that are not submitted."));
}

TEST_F(PanelControllerTest, TheSubmitNoticeNamesItsAdapterAndGoesWithRefresh) {
  Start();
  controller.OnSelchangeDeviceList(1);
  controller.OnSubmitSettings();
  EXPECT_THAT(view.notices, ElementsAre("Zel Vantor 2: settings submitted and read back."));
  controller.OnRefresh();
  EXPECT_THAT(view.notices, IsEmpty());
}

TEST_F(PanelControllerTest, RefreshDropsEditsAndRereadsTheAdapters) {
  Start();
  controller.OnSelchangeDeviceList(1);
  view.pages.LeftEdge = 1;
  controller.OnSelchangeDeviceList(0);  // adapter 2's edit is in memory only
  controller.OnRefresh();
  EXPECT_THAT(view.devices, ElementsAre("Zel Vantor 1", "Zel Vantor 2"));
  EXPECT_EQ(view.selectedDevice, 0);
  EXPECT_EQ(controller.DeviceList()[1]->Settings, ProfileDefaultSettings());
  EXPECT_EQ(view.pages, ProfileDefaultSettings());
  EXPECT_EQ(bus.OpenHandleCount(), 4u) << "the old handles were closed";
}

// The sentence names every adapter whose settings in the panel, the pages'
// included, differ from what it was last read or submitted with; it follows
// each path that stores or fills the pages.
TEST_F(PanelControllerTest, EditsNotSubmittedAreNamedUnderTheWindow) {
  const auto changes = [&] {
    std::vector<std::string> named;
    for (const std::string& line : view.notices)
      if (line.find("not submitted") != std::string::npos) named.push_back(line);
    return named;
  };
  WriteProfile("Same.ini", "[GunProfile]\r\n");  // the defaults the adapters hold
  WriteProfile("Wide.ini", "[GunProfile]\r\nRightEdge=900\r\n");
  Start();
  EXPECT_THAT(changes(), IsEmpty());

  view.pages.Sensitivity = 7;
  controller.OnPagesEdited();
  EXPECT_THAT(changes(), ElementsAre("Zel Vantor 1 has changes that are not submitted."));
  view.pages.Sensitivity = ProfileDefaultSettings().Sensitivity;  // put back by hand
  controller.OnPagesEdited();
  EXPECT_THAT(changes(), IsEmpty());

  view.pages.Sensitivity = 7;
  controller.OnSelchangeDeviceList(1);  // adapter 1's edit is kept in memory
  EXPECT_THAT(changes(), ElementsAre("Zel Vantor 1 has changes that are not submitted."));
  view.pages.UpEdge = 50;
  controller.OnPagesEdited();
  EXPECT_THAT(changes(),
              ElementsAre("Zel Vantor 1 and Zel Vantor 2 have changes that are not submitted."));

  bus.Adapters()[1].RefuseSet = true;
  controller.OnSubmitSettings();
  EXPECT_THAT(changes(),
              ElementsAre("Zel Vantor 1 and Zel Vantor 2 have changes that are not submitted."))
      << "a refused submit sent nothing";
  bus.Adapters()[1].RefuseSet = false;
  bus.Adapters()[1].Keeps = testing_support::KeepsTopEdgeAtMost(31);
  controller.OnSubmitSettings();
  EXPECT_THAT(changes(), ElementsAre("Zel Vantor 1 has changes that are not submitted."))
      << "what was submitted is no change, whatever the adapter kept";

  view.answers = {true};
  controller.OnSelchangeProfile(1);  // Wide.ini over adapter 2's submitted settings
  EXPECT_THAT(view.questions, IsEmpty()) << "adapter 2 had nothing to lose";
  EXPECT_THAT(changes(),
              ElementsAre("Zel Vantor 1 and Zel Vantor 2 have changes that are not submitted."));
  controller.OnSelchangeDeviceList(0);
  controller.OnSelchangeProfile(0);  // Same.ini: what adapter 1 was read with
  EXPECT_THAT(view.questions, ElementsAre("Zel Vantor 1 has changes that are not submitted. "
                                          "Load 'Same' and drop them?"));
  EXPECT_THAT(changes(), ElementsAre("Zel Vantor 2 has changes that are not submitted."));

  view.answers = {true};
  ASSERT_TRUE(controller.ConfirmDropEdits(panel_text::kRefreshAction));
  controller.OnRefresh();
  EXPECT_THAT(changes(), IsEmpty());
}

// Two adapters typing one key is said under the window, the pages' edits
// and the other adapter's submitted settings counted, and goes once the
// keys differ again.
TEST_F(PanelControllerTest, TwoAdaptersTypingOneKeyIsSaidUntilTheyDiffer) {
  const auto shared = [&] {
    std::vector<std::string> said;
    for (std::size_t i = 0; i < view.notices.size(); ++i)
      if (view.notices[i].find(" type ") != std::string::npos) {
        said.push_back(view.notices[i]);
        EXPECT_EQ(view.noticeKinds[i], NoticeKind::Problem);
      }
    return said;
  };
  Start();
  view.pages.ButtonRemap1 = KeyCodeFromName("1");
  controller.OnPagesEdited();
  EXPECT_THAT(shared(), IsEmpty());
  controller.OnSelchangeDeviceList(1);  // adapter 1's edit stays, not submitted
  view.pages.ButtonRemap3 = KeyCodeFromName("1");
  controller.OnPagesEdited();
  EXPECT_THAT(shared(), ElementsAre("Zel Vantor 1 and Zel Vantor 2 both type '1'."));
  controller.OnSubmitSettings();
  EXPECT_THAT(shared(), ElementsAre("Zel Vantor 1 and Zel Vantor 2 both type '1'."));
  view.pages.ButtonRemap3 = KeyCodeFromName("2");
  controller.OnPagesEdited();
  EXPECT_THAT(shared(), IsEmpty());
}

// "Player keys...": Start and Select of the pages as edited, not as stored,
// get the player's keys on the Keys Mapping page, an edit until Submit
// Settings, gone at Refresh; the chooser starts at the player Start types.
TEST_F(PanelControllerTest, PlayerKeysGoWhereThePagesPutStartAndSelectUntilSubmitted) {
  Start();
  view.pages.ButtonMap5 = MouseAction::Button2;  // Start, edited on Buttons Mapping
  view.pages.ButtonMap4 = MouseAction::Button4;  // Select
  view.players = {3};
  controller.OnPlayerKeys();
  EXPECT_THAT(view.playersOffered, ElementsAre(1));
  EXPECT_EQ(KeyNameFromCode(view.pages.ButtonRemap2), "3");
  EXPECT_EQ(KeyNameFromCode(view.pages.ButtonRemap4), "7");
  EXPECT_EQ(KeyNameFromCode(view.pages.ButtonRemap5), "nil") << "Button5 is no longer Start";
  EXPECT_EQ(KeyNameFromCode(view.pages.ButtonRemap6), "nil");
  EXPECT_EQ(view.pages.ButtonMap5, MouseAction::Button2) << "Buttons Mapping keeps its edit";
  EXPECT_EQ(controller.CurrentDevice()->Settings, ProfileDefaultSettings()) << "in the pages only";
  EXPECT_THAT(view.notices, ElementsAre("Zel Vantor 1 has changes that are not submitted."));
  EXPECT_THAT(view.messages, IsEmpty());

  view.players = {std::nullopt};  // cancelled: nothing changes
  const GunSettings pages = view.pages;
  controller.OnPlayerKeys();
  EXPECT_THAT(view.playersOffered, ElementsAre(1, 3));
  EXPECT_EQ(view.pages, pages);

  controller.OnRefresh();
  EXPECT_EQ(view.pages, ProfileDefaultSettings()) << "Refresh drops them with the other edits";

  view.players = {2};
  controller.OnPlayerKeys();  // on the stored mapping: Start Button5, Select Wheel Up
  controller.OnSubmitSettings();
  GunSettings submitted = ProfileDefaultSettings();
  submitted.ButtonRemap5 = KeyCodeFromName("2");
  submitted.ButtonRemap6 = KeyCodeFromName("6");
  EXPECT_EQ(Stored(0), EncodeSettingsReport(submitted));
  EXPECT_EQ(Stored(1), EncodeSettingsReport(ProfileDefaultSettings()));
}

// Where ApplyPlayerKeys refuses (the pages' Start or Select without a mouse
// button of its own), its sentence comes in a message box, before any
// chooser, and nothing changes.
TEST_F(PanelControllerTest, PlayerKeysWithoutAMouseButtonForStartOrSelectSayWhyAndChangeNothing) {
  Start();
  view.pages.ButtonMap4 = MouseAction::Reload;  // Select, edited
  view.pages.ButtonRemap6 = KeyCodeFromName("a");
  const GunSettings pages = view.pages;
  controller.OnPlayerKeys();  // view.players is empty: a chooser would fail the test
  EXPECT_THAT(view.messages, ElementsAre("Player keys"));
  EXPECT_THAT(view.messageTexts,
              ElementsAre("Select is Reload on Buttons Mapping: player keys need Start and Select "
                          "each on a mouse button or the wheel."));
  EXPECT_EQ(view.pages, pages);
  EXPECT_EQ(controller.CurrentDevice()->Settings, ProfileDefaultSettings());
}

// Two adapters given the same player: the window says they type the same
// keys, by name, until one becomes another player.
TEST_F(PanelControllerTest, TwoGunsGivenOnePlayerAreSaid) {
  Start();
  view.players = {1};
  controller.OnPlayerKeys();
  controller.OnSelchangeDeviceList(1);
  view.players = {1};
  controller.OnPlayerKeys();
  EXPECT_THAT(view.notices, testing::Contains("Zel Vantor 1 and Zel Vantor 2 both type '1' and "
                                              "'5'."));
  view.players = {2};
  controller.OnPlayerKeys();
  EXPECT_THAT(view.notices, testing::Each(testing::Not(testing::HasSubstr(" type "))));
}

// Refresh and Exit ask about every adapter, a profile about the current
// one; nothing is asked when nothing would be lost, and No keeps all.
TEST_F(PanelControllerTest, DroppingEditsIsAskedOnceAndNoKeepsThem) {
  WriteProfile("Arcade.ini", "[GunProfile]\r\nUpEdge=40\r\n");
  enum class Step { RefreshOrExit, Profile };
  const struct Case {
    const char* name;
    Step step;
    int editedAdapter;           // -1: none
    std::optional<bool> answer;  // nothing: no question
    const char* question;
  } cases[] = {
      {"nothing to lose", Step::RefreshOrExit, -1, std::nullopt, ""},
      {"current, No", Step::RefreshOrExit, 0, false,
       "Zel Vantor 1 has changes that are not submitted. Refresh and drop them?"},
      {"other, Yes", Step::RefreshOrExit, 1, true,
       "Zel Vantor 2 has changes that are not submitted. Refresh and drop them?"},
      {"profile, nothing to lose", Step::Profile, -1, std::nullopt, ""},
      {"profile, other adapter's edit is not its", Step::Profile, 1, std::nullopt, ""},
      {"profile, No", Step::Profile, 0, false,
       "Zel Vantor 1 has changes that are not submitted. Load 'Arcade' and drop them?"},
      {"profile, Yes", Step::Profile, 0, true,
       "Zel Vantor 1 has changes that are not submitted. Load 'Arcade' and drop them?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view.answers.clear();
    view.questions.clear();
    if (view.devices.empty())
      Start();
    else
      controller.OnRefresh();  // read afresh: whatever the last case left goes
    if (c.editedAdapter >= 0) {
      controller.OnSelchangeDeviceList(c.editedAdapter);
      view.pages.LeftEdge = 3;
      controller.OnSelchangeDeviceList(0);
      if (c.editedAdapter == 0) view.pages.LeftEdge = 3;
    }
    if (c.answer) view.answers = {*c.answer};
    int shown = 0;
    bool confirmed = true;
    if (c.step == Step::RefreshOrExit)
      confirmed = controller.ConfirmDropEdits(panel_text::kRefreshAction, [&] { ++shown; });
    else
      controller.OnSelchangeProfile(0);
    if (!c.answer) {
      EXPECT_THAT(view.questions, IsEmpty());
      EXPECT_TRUE(confirmed);
      EXPECT_EQ(shown, 0) << "the panel is shown only for a question";
      continue;
    }
    EXPECT_THAT(view.questions, ElementsAre(c.question));
    if (c.step == Step::RefreshOrExit) {
      EXPECT_EQ(confirmed, *c.answer);
      EXPECT_EQ(shown, 1);
    } else {
      EXPECT_EQ(controller.CurrentDevice()->Settings.UpEdge, *c.answer ? 40 : 31);
      EXPECT_EQ(view.pages.LeftEdge, *c.answer ? 137 : 3) << "No leaves the pages' edit";
    }
  }
}

// A value the adapter holds that no page can show is shown within the
// page's limits: that alone is no change of the user's.
TEST_F(PanelControllerTest, AValueThePagesCannotShowIsNoEdit) {
  GunSettings wild = ProfileDefaultSettings();
  wild.Sensitivity = 200;
  bus.Adapters()[0].Stored = EncodeSettingsReport(wild);
  Start();
  view.pages.Sensitivity = 10;  // as the page shows 200
  controller.OnPagesEdited();
  EXPECT_THAT(view.notices, IsEmpty());
}

class NoAdapterTest : public PanelControllerTest {
 protected:
  NoAdapterTest() : PanelControllerTest(0) {}
};

TEST_F(NoAdapterTest, SubmitSaysNoVantorAndRefreshFindsAPluggedAdapter) {
  Start();
  EXPECT_THAT(view.devices, IsEmpty());
  EXPECT_EQ(controller.CurrentDevice(), nullptr);
  controller.OnSubmitSettings();
  EXPECT_THAT(view.messages, ElementsAre("No Vantor"));
  EXPECT_EQ(view.messageTexts[0], panel_text::kNoDeviceText);

  view.pages.Sensitivity = 3;  // what the pages happen to show
  SimulatedAdapter plugged;
  plugged.Path = "sim://plugged";
  plugged.Stored = EncodeSettingsReport(ProfileDefaultSettings());
  bus.Adapters().push_back(plugged);
  controller.OnRefresh();
  EXPECT_THAT(view.devices, ElementsAre("Zel Vantor 1"));
  EXPECT_EQ(view.pages, ProfileDefaultSettings());
}

TEST_F(PanelControllerTest, UnopenableAdapterIsShownAsANotice) {
  bus.Adapters()[1].OpenFailure = EACCES;
  controller.SetStandingNotices({"Key presses are off."});
  Start();
  EXPECT_THAT(view.devices, IsEmpty());
  EXPECT_THAT(view.notices, ElementsAre("Adapter at sim://adapter2 cannot be opened: " +
                                            bus.DescribeOpenError(EACCES),
                                        "Key presses are off."));
  bus.Adapters()[1].OpenFailure = 0;
  controller.OnRefresh();
  EXPECT_THAT(view.notices, ElementsAre("Key presses are off."));
}

// The report for whoever helps the user tells the sentences shown lately,
// also those gone from the window by then: the last 20, each with the time
// it came, one that stays shown told once.
TEST_F(PanelControllerTest, ShownNoticesKeepTheLastTwentyWithTheTimeEachCame) {
  using namespace std::chrono_literals;
  const std::chrono::system_clock::time_point start{1'700'000'000s};
  std::chrono::system_clock::time_point now = start;
  controller.SetClock([&] { return now; });
  bus.Adapters()[1].OpenFailure = EACCES;
  controller.SetStandingNotices({"Key presses are off."});
  Start();
  const std::string unopenable =
      "Adapter at sim://adapter2 cannot be opened: " + bus.DescribeOpenError(EACCES);
  const auto history = [&] {
    std::vector<std::pair<std::chrono::seconds, std::string>> told;
    for (const NoticeHistory::Entry& shown : controller.ShownNotices().Entries())
      told.emplace_back(std::chrono::duration_cast<std::chrono::seconds>(shown.FirstShown - start),
                        shown.What.Text);
    return told;
  };
  using Told = std::pair<std::chrono::seconds, std::string>;

  now += 5s;
  controller.AddPassingNotice(Information("Zel Vantor 1 was unplugged."));
  now += 5s;
  bus.Adapters()[1].OpenFailure = 0;
  controller.OnRefresh();  // the two sentences go from the window
  EXPECT_THAT(history(), ElementsAre(Told{0s, "Key presses are off."}, Told{0s, unopenable},
                                     Told{5s, "Zel Vantor 1 was unplugged."}));
  EXPECT_EQ(controller.ShownNotices().Entries()[1].What.Kind, NoticeKind::Problem);
  EXPECT_EQ(controller.ShownNotices().Entries()[2].What.Kind, NoticeKind::Information);

  // Said again once it was gone: a second entry with its own time.
  now += 5s;
  controller.AddPassingNotice(Information("Zel Vantor 1 was unplugged."));
  for (int i = 1; i <= 17; ++i) {
    now += 1s;
    controller.AddPassingNotice(Problem("Passing " + std::to_string(i) + "."));
  }
  std::vector<Told> expected = {Told{0s, "Key presses are off."}, Told{0s, unopenable},
                                Told{5s, "Zel Vantor 1 was unplugged."},
                                Told{15s, "Zel Vantor 1 was unplugged."}};
  for (int i = 1; i <= 17; ++i)
    expected.emplace_back(std::chrono::seconds(15 + i), "Passing " + std::to_string(i) + ".");
  expected.erase(expected.begin());  // 21 shown: the oldest went
  EXPECT_EQ(history(), expected);

  now += 1s;
  controller.AddPassingNotice(Problem("Passing 18."));
  expected.erase(expected.begin());
  expected.emplace_back(33s, "Passing 18.");
  EXPECT_EQ(history(), expected);
  EXPECT_EQ(controller.ShownNotices().Entries().size(), NoticeHistory::kKept);
}

// What the panel adds to the diagnostic report: each adapter's last
// submit, the sentences shown with their local times, and what the window
// told; the program in front only where a source tells it.
TEST_F(PanelControllerTest, TheReportCarriesTheLastSubmitsAndTheSentencesShown) {
  using namespace std::chrono_literals;
  const std::chrono::system_clock::time_point start{1'700'000'000s};
  std::chrono::system_clock::time_point now = start;
  controller.SetClock([&] { return now; });
  Start();
  controller.OnSelchangeDeviceList(1);
  controller.OnSubmitSettings();
  now += 65s;
  controller.AddPassingNotice(Problem("A problem shown later."));

  const DiagnosticReport report =
      controller.MakeDiagnosticReport({"3.2.2", true, 1280, 1024, 1.5, true, "", ""});
  EXPECT_EQ(report.Program.Name, "VantorPanel");
  EXPECT_EQ(report.Program.WxVersion, "3.2.2");
  EXPECT_EQ(report.Session.NotificationArea, true);
  EXPECT_EQ(report.Session.DisplayWidth, 1280);
  EXPECT_EQ(report.Session.DisplayHeight, 1024);
  EXPECT_EQ(report.Session.DisplayScale, 1.5);
  ASSERT_EQ(report.Adapters.size(), 2u);
  EXPECT_EQ(report.Adapters[0].LastSubmit, "");
  EXPECT_EQ(report.Adapters[1].LastSubmit, "Zel Vantor 2: settings submitted and read back.");
  EXPECT_EQ(report.ProgramInFront, std::nullopt) << "no source tells the program in front";

  const auto local = [](std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", std::localtime(&seconds));
    return std::string(text);
  };
  ASSERT_TRUE(report.Notices.has_value());
  ASSERT_EQ(report.Notices->size(), 2u);
  EXPECT_EQ((*report.Notices)[0].Text, "Zel Vantor 2: settings submitted and read back.");
  EXPECT_EQ((*report.Notices)[0].Time, local(start));
  EXPECT_FALSE((*report.Notices)[0].Problem);
  EXPECT_EQ((*report.Notices)[1].Text, "A problem shown later.");
  EXPECT_EQ((*report.Notices)[1].Time, local(start + 65s));
  EXPECT_TRUE((*report.Notices)[1].Problem);

  controller.OnRefresh();  // the handles and what their submits said go
  EXPECT_EQ(controller.MakeDiagnosticReport({}).Adapters[1].LastSubmit, "");
}

TEST_F(PanelControllerTest, ComboShowsTheFirstProfileWithoutLoadingIt) {
  WriteProfile("zeta.ini", "[GunProfile]\r\nUpEdge=1\r\n");
  WriteProfile("Arcade.INI", "[GunProfile]\r\nUpEdge=40\r\n");
  WriteProfile("notes.txt", "");
  Start();
  EXPECT_THAT(view.profiles, ElementsAre("Arcade", "zeta"));
  EXPECT_EQ(view.selectedProfile, 0);
  EXPECT_EQ(controller.CurrentDevice()->Settings, ProfileDefaultSettings());
}

TEST_F(PanelControllerTest, ChoosingAProfileChangesPagesAndMemoryNotTheAdapter) {
  WriteProfile("Arcade.ini", "[GunProfile]\r\nUpEdge=40\r\n");
  Start();
  view.pages.Sensitivity = 9;  // an unstored edit is replaced by the profile
  view.answers = {true};
  controller.OnSelchangeProfile(0);
  EXPECT_THAT(view.questions, ElementsAre("Zel Vantor 1 has changes that are not submitted. "
                                          "Load 'Arcade' and drop them?"));
  GunSettings expected = ProfileDefaultSettings();
  expected.UpEdge = 40;
  EXPECT_EQ(controller.CurrentDevice()->Settings, expected);
  EXPECT_EQ(view.pages, expected);
  EXPECT_EQ(Stored(0), EncodeSettingsReport(ProfileDefaultSettings()));
  controller.OnSelchangeProfile(1);  // past the list: nothing
  controller.OnSelchangeProfile(-1);
  EXPECT_EQ(controller.CurrentDevice()->Settings, expected);
}

// Files in the Profiles folder that are no profile: each is refused with
// one sentence naming it, the adapter's memory and the pages stay as they
// were, and the combo shows the profile it showed before.
TEST_F(PanelControllerTest, ARefusedProfileChangesNothingAndTheComboGoesBack) {
  WriteProfile("Arcade.ini", "[GunProfile]\r\nUpEdge=40\r\n");
  WriteProfile("Big.ini", "[GunProfile]\r\nUpEdge=1\r\n");
  std::filesystem::resize_file(ProfilesFolder() / "Big.ini", 2u * 1024 * 1024);
  std::string noise(4096, '\0');
  std::mt19937 random(5);
  for (char& c : noise) c = static_cast<char>(random());
  WriteProfile("Noise.ini", noise);
  WriteProfile("Other.ini", "[Other]\r\nUpEdge=1\r\n");
  WriteProfile("Vanished.ini", "[GunProfile]\r\nUpEdge=1\r\n");
  Start();
  ASSERT_THAT(view.profiles, ElementsAre("Arcade", "Big", "Noise", "Other", "Vanished"));
  std::filesystem::remove(ProfilesFolder() / "Vanished.ini");  // gone since it was listed

  view.selectedProfile = 0;  // the user's choice
  controller.OnSelchangeProfile(0);
  GunSettings arcade = ProfileDefaultSettings();
  arcade.UpEdge = 40;
  ASSERT_EQ(controller.CurrentDevice()->Settings, arcade);
  view.pages.Sensitivity = 9;  // an edit on the pages, not stored yet
  const struct {
    int index;
    std::string file;
    std::optional<std::string> message;  // nothing: it ends in the system's words
  } refusals[] = {
      {1, "Big.ini",
       "The profile Big.ini could not be loaded: File too large for a profile (over 1 MB)."},
      {2, "Noise.ini",
       "The profile Noise.ini could not be loaded: The file has no [GunProfile] section."},
      {3, "Other.ini",
       "The profile Other.ini could not be loaded: The file has no [GunProfile] section."},
      {4, "Vanished.ini", std::nullopt}};
  for (const auto& refused : refusals) {
    SCOPED_TRACE(refused.file);
    view.messages.clear();
    view.messageTexts.clear();
    view.selectedProfile = refused.index;
    controller.OnSelchangeProfile(refused.index);
    EXPECT_EQ(controller.CurrentDevice()->Settings, arcade);
    EXPECT_EQ(view.pages.Sensitivity, 9) << "the pages were not filled again";
    EXPECT_EQ(view.selectedProfile, 0) << "the combo shows Arcade again";
    ASSERT_THAT(view.messages, ElementsAre("Error"));
    if (refused.message)
      EXPECT_EQ(view.messageTexts[0], *refused.message);
    else
      EXPECT_THAT(view.messageTexts[0],
                  testing::StartsWith("The profile Vanished.ini could not be loaded: "));
  }
  EXPECT_THAT(view.questions, IsEmpty()) << "nothing is asked for a profile that cannot load";
  controller.OnSubmitSettings();
  GunSettings submitted = arcade;
  submitted.Sensitivity = 9;
  EXPECT_EQ(Stored(0), EncodeSettingsReport(submitted));
}

// What the panel loads it would send as it stands: every value within the
// limits of the pages, the repeat rates, which no page stores, too.
TEST_F(PanelControllerTest, AProfileIsKeptWithinThePagesLimits) {
  WriteProfile("Wild.ini",
               "[GunProfile]\r\nUpEdge=99999999\r\nDownEdge=-5\r\nSensitivity=300\r\n"
               "ButtonMap2=99\r\nAutoFire1=200\r\nButtonRemap1=10\r\n");
  Start();
  controller.OnSelchangeProfile(0);
  GunSettings expected = ProfileDefaultSettings();
  // -5 is below the edge's range: its bottom, as vantorctl loads it too.
  expected.UpEdge = 10000, expected.DownEdge = 0, expected.Sensitivity = 10;
  expected.ButtonMap2 = MouseAction::Disabled, expected.AutoFire1 = 25, expected.ButtonRemap1 = 10;
  EXPECT_EQ(controller.CurrentDevice()->Settings, expected);
  controller.OnSubmitSettings();
  EXPECT_EQ(Stored(0), EncodeSettingsReport(expected));
  EXPECT_THAT(view.messages, IsEmpty());
}

TEST_F(PanelControllerTest, SaveProfileAsStoresThePagesAndListsAgain) {
  Start();
  EXPECT_TRUE(std::filesystem::is_directory(ProfilesFolder())) << "made at start";
  view.chosenFiles.push_back(std::nullopt);  // cancelled: not even the store
  controller.OnSaveProfileAs();
  EXPECT_EQ(view.stores, 0);

  view.pages.XCenter = 321;
  view.chosenFiles.push_back(ProfilesFolder() / "Mine.ini");
  controller.OnSaveProfileAs();
  EXPECT_THAT(view.chooserFolders, ElementsAre(ProfilesFolder(), ProfilesFolder()));
  EXPECT_THAT(view.profiles, ElementsAre("Mine"));
  EXPECT_EQ(view.selectedProfile, 0);
  GunSettings loaded;
  ASSERT_TRUE(LoadProfile(ProfilesFolder() / "Mine.ini", loaded));
  EXPECT_EQ(loaded.XCenter, 321);
  EXPECT_THAT(view.messages, IsEmpty());
}

TEST_F(PanelControllerTest, FailedSaveSaysSoAndStillListsAgain) {
  WriteProfile("Old.ini", "[GunProfile]\r\n");
  Start();
  view.chosenFiles.push_back(ProfilesFolder() / "missing-folder" / "New.ini");
  controller.OnSaveProfileAs();
  ASSERT_THAT(view.messages, ElementsAre("Error"));
  EXPECT_THAT(view.messageTexts[0], testing::HasSubstr("New.ini could not be saved: "));
  EXPECT_THAT(view.profiles, ElementsAre("Old"));
}

// Profiles saved or removed by another program are listed at Refresh and
// before the combo opens; the combo keeps showing the profile it showed.
TEST_F(PanelControllerTest, TheComboListsTheFolderAnewKeepingItsName) {
  WriteProfile("Arcade.ini", "[GunProfile]\r\nUpEdge=40\r\n");
  WriteProfile("Hotd.ini", "[GunProfile]\r\nUpEdge=50\r\n");
  Start();
  controller.OnSelchangeProfile(1);
  view.selectedProfile = 1;  // the combo shows the user's choice itself
  WriteProfile("Alpha.ini", "[GunProfile]\r\n");
  controller.OnRefresh();
  EXPECT_THAT(view.profiles, ElementsAre("Alpha", "Arcade", "Hotd"));
  ASSERT_GE(view.selectedProfile, 0);
  EXPECT_EQ(view.profiles[static_cast<std::size_t>(view.selectedProfile)], "Hotd");
  std::filesystem::remove(ProfilesFolder() / "Alpha.ini");
  controller.ListProfilesAgain();
  EXPECT_THAT(view.profiles, ElementsAre("Arcade", "Hotd"));
  EXPECT_EQ(view.profiles[static_cast<std::size_t>(view.selectedProfile)], "Hotd");
  // The profile shown is gone: no other name takes its place.
  std::filesystem::remove(ProfilesFolder() / "Hotd.ini");
  controller.ListProfilesAgain();
  EXPECT_THAT(view.profiles, ElementsAre("Arcade"));
  EXPECT_EQ(view.selectedProfile, -1);
}

TEST_F(NoAdapterTest, ProfilesNeedAnAdapter) {
  WriteProfile("Arcade.ini", "[GunProfile]\r\nUpEdge=40\r\n");
  Start();
  view.chosenFiles.push_back(ProfilesFolder() / "x.ini");
  controller.OnSaveProfileAs();
  EXPECT_THAT(view.messages, ElementsAre("Error"));
  EXPECT_EQ(view.messageTexts[0], panel_text::kNoProfileDeviceText);
  EXPECT_THAT(view.chooserFolders, IsEmpty());
  controller.OnSelchangeProfile(0);
  EXPECT_EQ(view.refills, 1) << "only the refill when the pages were made";
  EXPECT_FALSE(controller.Games().AddGame("hotd.exe", "Arcade"));
  EXPECT_EQ(view.messageTexts.back(), panel_text::kNoGameAdapter);
  EXPECT_THAT(controller.Games().GameRows(), IsEmpty());
}

// A profile file whose name the games file cannot keep (a ";" would start
// a comment there) is refused with the reason, and the file stays as it was.
TEST_F(PanelControllerTest, AGameProfileTheGamesFileCannotNameIsRefused) {
  WriteProfile("fast ; old.ini", "[GunProfile]\r\n");
  Start();
  EXPECT_FALSE(controller.Games().AddGame("hotd4", "fast ; old"));
  EXPECT_EQ(view.messageTexts.back(), "'fast ; old' is no profile's name: it holds ';'.");
  EXPECT_FALSE(std::filesystem::exists(ProfilesFolder() / "Games.cfg"));
  EXPECT_THAT(controller.Games().GameRows(), IsEmpty());
}

TEST_F(PanelControllerTest, EachAdaptersReportsUseItsOwnRemapsAndOnlyTheCurrentLights) {
  Start();
  std::vector<std::uint16_t> lit;
  controller.SetPressedButtonsDisplay([&](std::uint16_t flags) {
    lit.push_back(flags);
    keys.events.push_back("display");
  });
  controller.DeviceList()[0]->Settings.ButtonRemap1 = 10;  // Space
  controller.DeviceList()[1]->Settings.ButtonRemap1 = 35;  // a
  const auto path = [&](std::size_t i) { return controller.DeviceList()[i]->DevicePath; };

  ASSERT_TRUE(mice.Inject(path(1), ButtonFlags::Button1Down, controller.InputHandler()));
  ASSERT_TRUE(mice.Inject(path(0), ButtonFlags::Button1Down, controller.InputHandler()));
  EXPECT_FALSE(mice.Inject("/dev/hidraw9", ButtonFlags::Button1Down, controller.InputHandler()));
  EXPECT_THAT(keys.events, ElementsAre("down 0x41", "display", "down 0x20"));
  EXPECT_THAT(lit, ElementsAre(ButtonFlags::Button1Down));
}

// A gun in hand marks its own line while it holds a button or its wheel,
// its key "nil" or not; the selection, the pages and the settings stay.
TEST_F(PanelControllerTest, AHeldGunMarksItsLineAndChangesNothingElse) {
  Start();
  view.pages.Sensitivity = 3;  // an edit on the pages of adapter 1
  const int refills = view.refills, stores = view.stores;
  const auto send = [&](std::size_t adapter, std::uint16_t flags) {
    ASSERT_TRUE(mice.Inject(controller.DeviceList()[adapter]->DevicePath, flags,
                            controller.InputHandler()));
  };
  send(1, ButtonFlags::Button2Down);  // "nil" by default: no key
  EXPECT_THAT(view.devices, ElementsAre("Zel Vantor 1", "Zel Vantor 2 ◄"));
  send(1, ButtonFlags::Wheel);
  send(0, ButtonFlags::Button1Down);
  EXPECT_THAT(view.devices, ElementsAre("Zel Vantor 1 ◄", "Zel Vantor 2 ◄"));
  send(1, ButtonFlags::Button2Up);
  send(0, ButtonFlags::Button1Up);
  EXPECT_THAT(view.devices, ElementsAre("Zel Vantor 1", "Zel Vantor 2"));
  EXPECT_THAT(keys.events, IsEmpty());

  EXPECT_EQ(view.selectedDevice, 0);
  EXPECT_EQ(controller.CurrentDevice(), controller.DeviceList()[0]);
  EXPECT_EQ(view.refills, refills);
  EXPECT_EQ(view.stores, stores);
  EXPECT_EQ(view.pages.Sensitivity, 3);
  for (const GunDevice* adapter : controller.DeviceList())
    EXPECT_EQ(adapter->Settings, ProfileDefaultSettings());

  // Pulled out while held, the mark goes with it; Refresh lists anew.
  send(1, ButtonFlags::Button3Down);
  controller.OnNodeChanges({{NodeChange::Action::Removed, NodeChange::Kind::Settings,
                             controller.DeviceList()[1]->DevicePath}});
  EXPECT_THAT(view.devices, ElementsAre("Zel Vantor 1", "Zel Vantor 2"));
  send(0, ButtonFlags::Button3Down);
  controller.OnRefresh();
  EXPECT_THAT(view.devices, ElementsAre("Zel Vantor 1", "Zel Vantor 2"));
}

TEST_F(PanelControllerTest, RefreshListensToTheNewListAndDropsTheOld) {
  Start();
  const std::string first = controller.DeviceList()[0]->DevicePath;
  bus.Adapters().pop_back();
  controller.OnRefresh();
  controller.DeviceList()[0]->Settings.ButtonRemap2 = 6;  // Enter
  EXPECT_TRUE(mice.Inject(first, ButtonFlags::Button2Down, controller.InputHandler()));
  EXPECT_FALSE(mice.Inject("sim://adapter2", ButtonFlags::Button2Down, controller.InputHandler()));
  EXPECT_THAT(keys.events, ElementsAre("down 0x0d"));
}

NodeChange Unplugged(const std::string& path) {
  return {NodeChange::Action::Removed, NodeChange::Kind::Settings, path};
}
NodeChange PluggedIn(const std::string& path) {
  return {NodeChange::Action::Added, NodeChange::Kind::Settings, path};
}

// An adapter pulled out: its keys go up and its handles close at once, the
// other keeps typing, the list stays as it is until Refresh and the window
// says what happened.
TEST_F(PanelControllerTest, UnplugClosesTheAdapterAndKeepsTheOthersTyping) {
  GunSettings space = ProfileDefaultSettings(), a = ProfileDefaultSettings();
  space.ButtonRemap1 = 10;
  a.ButtonRemap1 = 35;
  bus.Adapters()[0].Stored = EncodeSettingsReport(space);
  bus.Adapters()[1].Stored = EncodeSettingsReport(a);
  Start();
  int rewatched = 0;
  controller.SetDeviceListObserver([&] { ++rewatched; });
  ASSERT_TRUE(mice.Inject("sim://adapter2", ButtonFlags::Button1Down, controller.InputHandler()));
  ASSERT_EQ(bus.OpenHandleCount(), 4u);

  controller.OnNodeChanges({Unplugged("sim://adapter2"), Unplugged("/dev/hidraw9")});
  EXPECT_THAT(keys.events, ElementsAre("down 0x41", "up 0x41"));
  EXPECT_EQ(bus.OpenHandleCount(), 2u);
  EXPECT_THAT(view.devices, ElementsAre("Zel Vantor 1", "Zel Vantor 2"));
  EXPECT_THAT(view.notices, ElementsAre("Zel Vantor 2 was unplugged."));
  EXPECT_EQ(rewatched, 1) << "the window watches the mice afresh";
  EXPECT_FALSE(mice.Inject("sim://adapter2", ButtonFlags::Button1Up, controller.InputHandler()));
  ASSERT_TRUE(mice.Inject("sim://adapter1", ButtonFlags::Button1Down, controller.InputHandler()));
  EXPECT_THAT(keys.events, ElementsAre("down 0x41", "up 0x41", "down 0x20"));

  // A second removal of the same node, or of another device's, says nothing more.
  controller.OnNodeChanges({Unplugged("sim://adapter2")});
  EXPECT_THAT(view.notices, ElementsAre("Zel Vantor 2 was unplugged."));

  controller.OnSubmitSettings();  // the current adapter is still there
  EXPECT_THAT(view.messages, IsEmpty());
}

TEST_F(PanelControllerTest, PluggedInAdapterIsSaidUntilRefreshListsIt) {
  Start();
  bus.AddCollection({"/dev/hidraw9", 0x046D, 0xC077, 1, 2});  // someone's mouse
  controller.OnNodeChanges({PluggedIn("/dev/hidraw9")});
  EXPECT_THAT(view.notices, IsEmpty()) << "not an adapter";

  controller.OnNodeChanges({Unplugged("sim://adapter1")});
  SimulatedAdapter third;
  third.Path = "sim://adapter3";
  third.Stored = Stored(0);
  bus.Adapters().push_back(third);
  controller.OnNodeChanges({PluggedIn("sim://adapter3"), PluggedIn("sim://adapter3")});
  EXPECT_THAT(view.notices, ElementsAre("Zel Vantor 1 was unplugged.",
                                        "An adapter was plugged in. Press Refresh to list it."));
  EXPECT_THAT(view.devices, ElementsAre("Zel Vantor 1", "Zel Vantor 2"));

  controller.OnRefresh();
  EXPECT_THAT(view.notices, IsEmpty());
  EXPECT_THAT(view.devices, ElementsAre("Zel Vantor 1", "Zel Vantor 2", "Zel Vantor 3"));
}

// Events lost to an overrun: the bus tells what came and went.
TEST_F(PanelControllerTest, RescanFindsWhatCameAndWentUnseen) {
  Start();
  bus.Adapters().erase(bus.Adapters().begin());
  SimulatedAdapter third;
  third.Path = "sim://adapter3";
  bus.Adapters().push_back(third);
  controller.OnNodeChanges({{NodeChange::Action::Rescan, NodeChange::Kind::Settings, {}}});
  EXPECT_THAT(view.notices, ElementsAre("Zel Vantor 1 was unplugged.",
                                        "An adapter was plugged in. Press Refresh to list it."));
  EXPECT_EQ(bus.OpenHandleCount(), 2u);
}

// The window shown first reads the adapters afterwards; until then it lists
// none and holds nothing.
TEST_F(PanelControllerTest, StartWithoutReadingListsNothingUntilRead) {
  controller.Start(false);
  EXPECT_THAT(view.devices, IsEmpty());
  EXPECT_EQ(bus.OpenHandleCount(), 0u);
  controller.ReadAdapters();
  EXPECT_THAT(view.devices, ElementsAre("Zel Vantor 1", "Zel Vantor 2"));
  EXPECT_EQ(view.selectedDevice, 0);
}

// A silent adapter keeps the failure path (no table) but is named.
TEST_F(PanelControllerTest, SilentAdapterIsNamedUnderTheWindow) {
  bus.Adapters()[1].SilentGet = true;
  Start();
  EXPECT_THAT(view.devices, IsEmpty());
  EXPECT_THAT(
      view.notices,
      ElementsAre("Adapter at sim://adapter2 did not answer the settings request within 5 s."));
}

// The simulated adapters' state file, as the program makes them from its
// command line.
class StateFileTest : public testing::Test {
 protected:
  void Open(const std::filesystem::path& stateFile) {
    std::filesystem::create_directories(folder.Path());
    PanelCommandLine options;
    options.Simulate = 2;
    options.StateFile = stateFile;
    ASSERT_TRUE(MakeSimulatedAdapters(options, backends));
    controller =
        std::make_unique<PanelController>(*backends.Bus, *backends.Mice, keys, view, std::nullopt);
    view.controller = controller.get();
    controller->SetStandingNotices(backends.Notices);
    controller->Start();
    view.RefillPages();
  }
  SettingsReport Stored(std::size_t adapter) {
    return static_cast<SimulatedHidBus&>(*backends.Bus).Adapters()[adapter].Stored;
  }

  TempFolder folder;
  PanelBackends backends;
  RecordingKeys keys;
  RecordingView view;
  std::unique_ptr<PanelController> controller;
};

TEST_F(StateFileTest, ADamagedStateFileIsSaidUnderTheWindow) {
  std::filesystem::create_directories(folder.Path());
  std::ofstream(folder.Path() / "state") << "not an adapter\n";
  Open(folder.Path() / "state");
  EXPECT_THAT(view.notices,
              ElementsAre("The state file " + (folder.Path() / "state").string() +
                          " is damaged (line 1 is no adapter's settings); the simulated adapters "
                          "it gives no settings start with the defaults."));
  EXPECT_EQ(controller->DeviceList().size(), 2u) << "the adapters start with the defaults";
  controller->OnRefresh();
  EXPECT_THAT(view.notices, testing::SizeIs(1)) << "it stays said";
}

TEST_F(StateFileTest, ASubmitTheStateFileCannotKeepShowsTheSubmitError) {
  Open(folder.Path() / "no-such-folder" / "state");
  EXPECT_THAT(view.notices, IsEmpty());
  const SettingsReport before = Stored(0);
  view.pages.UpEdge = 40;
  controller->OnSubmitSettings();
  EXPECT_THAT(view.messages, ElementsAre("Submit error"));
  EXPECT_EQ(Stored(0), before);
}

// Where the Linux lock lives: a runtime folder of the test's own, so that
// the machine's own folder plays no part (Windows reads no such variable).
class InstanceLockTest : public testing::Test {
 protected:
  testing_support::TempFolder runtime;
  testing_support::ScopedEnv xdg{"XDG_RUNTIME_DIR", runtime.Path().string().c_str()};
};

TEST_F(InstanceLockTest, SecondHolderIsRefusedUntilTheFirstLetsGo) {
  const std::string name = "vantor_test_lock_" + std::to_string(::getpid());
  auto first = AcquireInstanceLock(name);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(AcquireInstanceLock(name), nullptr);
  first.reset();
  EXPECT_NE(AcquireInstanceLock(name), nullptr);
}

// A later start asks the holder for its panel: an ask made before the holder
// listens is answered once it does, the next one too, and nobody is asked
// once the name is free.
TEST_F(InstanceLockTest, AsksReachTheHolderWhileItHoldsTheName) {
  const std::string name = "vantor_test_ask_" + std::to_string(::getpid());
  EXPECT_FALSE(AskInstanceHolder(name)) << "nobody holds the name";
  auto lock = AcquireInstanceLock(name);
  ASSERT_NE(lock, nullptr);
  ASSERT_TRUE(AskInstanceHolder(name));

  std::mutex mutex;
  std::condition_variable answered;
  int asks = 0;
  lock->ListenForAsks([&] {
    const std::lock_guard hold(mutex);
    ++asks;
    answered.notify_all();
  });
  const auto answeredTimes = [&](int times) {
    std::unique_lock hold(mutex);
    return answered.wait_for(hold, std::chrono::seconds(5), [&] { return asks >= times; });
  };
  EXPECT_TRUE(answeredTimes(1)) << "the ask made before listening";
  ASSERT_TRUE(AskInstanceHolder(name));
  EXPECT_TRUE(answeredTimes(2));

  lock.reset();
  EXPECT_FALSE(AskInstanceHolder(name));
  EXPECT_EQ(asks, 2);
}

}  // namespace
}  // namespace vantor
