// The panel's window on simulated adapters: the flows a user drives, with
// message boxes and the Save As chooser answered by a recorder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#ifdef _WIN32
#include <wx/msw/wrapwin.h>  // windows.h as wx includes it
#include <dbt.h>
extern "C" {
#include <hidsdi.h>
}

#include "device/windows/device_interface_monitor.h"
#else
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/panel/linux/x_screen.h"
#endif

#include <wx/app.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/toplevel.h>

#include <cerrno>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>

#include "device/settings_report.h"
#include "device/simulated_hid_bus.h"
#include "input/button_flags.h"
#include "input/simulated_mouse_source.h"
#include "pages/wx/about_dlg.h"
#include "pages/wx/aim_check_window.h"
#include "pages/wx/property_tab_ctrl.h"
#include "panel/tray_icon.h"
#include "panel/vantor_panel_dlg.h"
#include "profiles/game_switcher.h"
#include "profiles/games_file.h"
#include "tests/panel/window_test_access.h"
#include "tests/support/gui/wx_test_support.h"
#include "tests/support/recording_key_sink.h"
#include "tests/support/skip_outside_ci.h"

#ifndef _WIN32
extern char** environ;
#endif

namespace vantor {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::Eq;
using testing::IsEmpty;

class RecordingDialogs : public DialogServices {
 public:
  void ShowMessage(wxWindow*, const PanelMessage& message) override {
    captions.emplace_back(message.Caption);
  }
  // Answered from answers in order; one nobody expected is answered No.
  bool AskYesNo(wxWindow* owner, const std::string& question) override {
    questions.push_back(question);
    ownerShownWhenAsked.push_back(owner && owner->IsShown());
    if (answers.empty()) return false;
    const bool yes = answers.front();
    answers.pop_front();
    return yes;
  }
  std::optional<std::filesystem::path> ChooseProfileToSave(wxWindow*,
                                                           const std::filesystem::path&) override {
    ++chooserRuns;
    return std::nullopt;
  }
  // Answered from players in order; one nobody expected is cancelled.
  std::optional<int> ChoosePlayer(wxWindow*, int player) override {
    playersOffered.push_back(player);
    if (players.empty()) return std::nullopt;
    const int chosen = players.front();
    players.pop_front();
    return chosen;
  }
  std::vector<std::string> captions;
  std::vector<std::string> questions;
  std::deque<bool> answers;
  std::vector<bool> ownerShownWhenAsked;
  int chooserRuns = 0;
  std::deque<int> players;
  std::vector<int> playersOffered;
};

bool IsTopLevel(wxWindow* window) { return wxTopLevelWindows.Find(window) != nullptr; }

#ifdef _WIN32
// An entry chosen in the combo's list as the user's click chooses it: the
// list drops down, the entry is chosen, and the combo tells its parent what
// a mouse click makes it say, in this order.
void ChooseInList(wxComboBox& combo, int index) {
  const auto hwnd = static_cast<HWND>(combo.GetHandle());
  const auto notify = [&](WORD code) {
    ::SendMessageW(::GetParent(hwnd), WM_COMMAND,
                   MAKEWPARAM(static_cast<WORD>(combo.GetId()), code),
                   reinterpret_cast<LPARAM>(hwnd));
  };
  notify(CBN_DROPDOWN);
  ::SendMessageW(hwnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  for (WORD code : {WORD{CBN_SELENDOK}, WORD{CBN_CLOSEUP}, WORD{CBN_SELCHANGE}}) notify(code);
  PumpEvents();
}

unsigned long ProcessId() { return ::GetCurrentProcessId(); }
#else
// An entry chosen in the combo's list as the user's click chooses it: through
// GTK, which tells wx only when the chosen entry changes (a choice made by
// wx itself sends nothing).
void ChooseInList(wxComboBox& combo, int index) {
  using SetActive = void (*)(void*, int);
  const auto setActive =
      reinterpret_cast<SetActive>(::dlsym(RTLD_DEFAULT, "gtk_combo_box_set_active"));
  ASSERT_NE(setActive, nullptr) << "the panel runs on GTK";
  setActive(combo.GetHandle(), index);
  PumpEvents();
}

unsigned long ProcessId() { return static_cast<unsigned long>(::getpid()); }
#endif

class PanelWindowTest : public testing::Test {
 protected:
  explicit PanelWindowTest(std::size_t adapters = 2)
      : profiles(std::filesystem::temp_directory_path() /
                 ("vantor-panel-gui-" + std::to_string(ProcessId()))),
        bus(adapters) {
    std::filesystem::remove_all(profiles);
  }
  ~PanelWindowTest() override {
    if (panel && IsTopLevel(panel)) panel->Destroy();
    PumpEvents();
    std::filesystem::remove_all(profiles);
  }

  CVantorPanelDlg& Open() {
    panel = new CVantorPanelDlg({bus, mice, keys, dialogs, profiles, {}, &mice});
    panel->Show();
    PumpEvents();
    return *panel;
  }
  void ClickButton(int id) {
    Click(*panel->FindWindow(id));
    PumpEvents();
  }
  // The window has the size it asked for: Wayland compositors give it later.
  void SettleSize() {
    PumpUntil([this] { return panel->GetClientSize() == panel->GetMinClientSize(); },
              std::chrono::seconds(3));
  }
  void ChooseDevice(int index) {
    panel->DeviceListBox().SetSelection(index);
    wxCommandEvent event(wxEVT_LISTBOX, IDC_DEVICE_LIST);
    event.SetInt(index);
    panel->DeviceListBox().GetEventHandler()->ProcessEvent(event);
  }
  CKeysMapDlg& KeysPage() { return panel->PageTabs().KeysMapPage(); }

  std::filesystem::path profiles;
  SimulatedHidBus bus;
  SimulatedMouseSource mice;
  RecordingKeySink keys;
  RecordingDialogs dialogs;
  CVantorPanelDlg* panel = nullptr;
};

TEST_F(PanelWindowTest, ListsTheAdaptersWithTheFirstSelected) {
  Open();
  EXPECT_EQ(panel->GetTitle(), "Vantor Control Panel (simulated)");
  ASSERT_EQ(panel->DeviceListBox().GetCount(), 2u);
  EXPECT_EQ(panel->DeviceListBox().GetString(0), "Zel Vantor 1");
  EXPECT_EQ(panel->DeviceListBox().GetString(1), "Zel Vantor 2");
  EXPECT_EQ(panel->DeviceListBox().GetSelection(), 0);
  EXPECT_EQ(panel->PageTabs().GetSelection(), 0);
  EXPECT_FALSE(panel->Notices().IsShown());
}

// A panel just opened has the keyboard where a stray key changes no
// setting: on a button (Submit Settings is made first) Space would act.
TEST_F(PanelWindowTest, OpensWithTheKeyboardOnNoButton) {
  Open();
  panel->Raise();
  ASSERT_TRUE(PumpUntil([] { return wxWindow::FindFocus() != nullptr; }, std::chrono::seconds(3)))
      << "no control has the keyboard";
  wxWindow* focused = wxWindow::FindFocus();
  EXPECT_EQ(dynamic_cast<wxButton*>(focused), nullptr) << focused->GetLabel().utf8_string();
}

TEST_F(PanelWindowTest, SubmitWritesTheSelectedAdapterWithThePagesEdits) {
  Open();
  ChooseDevice(1);
  KeysPage().Grid().ChangePropertyValue(&KeysPage().Row(0), 10);  // "Space"
  ClickButton(IDC_SUBMIT_SETTINGS);
  GunSettings expected = ProfileDefaultSettings();
  expected.ButtonRemap1 = 10;
  EXPECT_EQ(bus.Adapters()[1].Stored, EncodeSettingsReport(expected));
  EXPECT_EQ(bus.Adapters()[0].Stored, EncodeSettingsReport(ProfileDefaultSettings()));
  EXPECT_THAT(dialogs.captions, IsEmpty());
  EXPECT_TRUE(panel->Notices().IsShown());
  EXPECT_EQ(panel->Notices().GetLabel(), "Zel Vantor 2: settings submitted and read back.");
  ASSERT_EQ(panel->Notices().LineCount(), 1u);
  EXPECT_NE(panel->Notices().Line(0).GetForegroundColour(), *wxRED)
      << "information is written in the window's text colour";
  bus.Adapters()[1].Keeps = [](SettingsReport& report) {  // a firmware that drops a remap
    GunSettings kept{};
    DecodeSettingsReport(report, kept);
    kept.ButtonRemap1 = 0;
    report = EncodeSettingsReport(kept);
  };
  ClickButton(IDC_SUBMIT_SETTINGS);
  ASSERT_EQ(panel->Notices().LineCount(), 1u) << panel->Notices().GetLabel();
  EXPECT_EQ(panel->Notices().Line(0).GetForegroundColour(), *wxRED)
      << "a value the adapter did not keep is a problem: " << panel->Notices().GetLabel();
  bus.Adapters()[1].Keeps = {};

  bus.Adapters()[1].RefuseSet = true;
  ClickButton(IDC_SUBMIT_SETTINGS);
  EXPECT_THAT(dialogs.captions, ElementsAre("Submit error"));
  EXPECT_FALSE(panel->Notices().IsShown());
}

// "Player keys..." on Keys Mapping, with Start and Select moved on Buttons
// Mapping and not submitted: the keys land on the page as an edit, nothing
// is written; a Start without a mouse button is said in a box and changes
// nothing; two adapters made one player are said under the window.
TEST_F(PanelWindowTest, PlayerKeysFollowButtonsMappingAsEditedAndTwoLikeGunsAreSaid) {
  Open();
  CButtonsMapDlg& buttons = panel->PageTabs().ButtonsMapPage();
  const auto choose = [](CPageGrid& grid, CChoiceRowProperty& row, const char* name) {
    const int index = row.GetChoices().Index(name);
    ASSERT_NE(index, wxNOT_FOUND) << name;
    grid.ChangePropertyValue(&row, index);
  };
  choose(buttons.Grid(), buttons.Row(4), "Button2");  // Start
  choose(buttons.Grid(), buttons.Row(5), "Button4");  // Select
  panel->PageTabs().SetSelection(1);
  PumpEvents();
  wxWindow* playerKeys = KeysPage().FindWindow(kIdKeysMapPlayerKeys);
  ASSERT_NE(playerKeys, nullptr);
  EXPECT_EQ(playerKeys->GetLabel(), "Player keys...");
  dialogs.players = {4};
  Click(*playerKeys);
  PumpEvents();
  EXPECT_THAT(dialogs.playersOffered, ElementsAre(1));
  EXPECT_EQ(KeysPage().Row(1).GetValueAsString(), "4");  // Button 2
  EXPECT_EQ(KeysPage().Row(3).GetValueAsString(), "8");  // Button 4
  EXPECT_EQ(KeysPage().Row(4).GetValueAsString(), "nil");
  EXPECT_EQ(panel->Notices().GetLabel(), "Zel Vantor 1 has changes that are not submitted.");
  EXPECT_EQ(bus.Adapters()[0].Stored, EncodeSettingsReport(ProfileDefaultSettings()));

  choose(buttons.Grid(), buttons.Row(4), "Disabled");
  Click(*playerKeys);
  PumpEvents();
  EXPECT_THAT(dialogs.captions, ElementsAre("Player keys"));
  EXPECT_THAT(dialogs.playersOffered, ElementsAre(1)) << "no chooser after the box";
  EXPECT_EQ(KeysPage().Row(1).GetValueAsString(), "4");

  choose(buttons.Grid(), buttons.Row(4), "Button2");
  ChooseDevice(1);
  dialogs.players = {4};
  Click(*playerKeys);
  PumpEvents();
  EXPECT_EQ(KeysPage().Row(4).GetValueAsString(), "4") << "adapter 2's Start is Button5";
  EXPECT_THAT(panel->Notices().GetLabel().utf8_string(),
              testing::HasSubstr("Zel Vantor 1 and Zel Vantor 2 both type '4' and '8'."));
}

TEST_F(PanelWindowTest, EditsSurviveASwitchAndRefreshDropsThemKeepingTabAndCombo) {
  std::filesystem::create_directories(profiles);
  std::ofstream(profiles / "Arcade.ini") << "[GunProfile]\r\nUpEdge=40\r\n";
  Open();
  KeysPage().Grid().ChangePropertyValue(&KeysPage().Row(1), 6);  // "Enter"
  ChooseDevice(1);
  ChooseDevice(0);
  EXPECT_EQ(KeysPage().Row(1).GetValueAsString(), "Enter");
  panel->PageTabs().SetSelection(1);
  dialogs.answers = {true};
  ClickButton(IDC_REFRESH);
  EXPECT_THAT(dialogs.questions, ElementsAre("Zel Vantor 1 has changes that are not submitted. "
                                             "Refresh and drop them?"));
  EXPECT_EQ(KeysPage().Row(1).GetValueAsString(), "nil");
  EXPECT_EQ(panel->PageTabs().GetSelection(), 1);
  EXPECT_EQ(panel->ProfileCombo().GetValue(), "Arcade");
  EXPECT_EQ(panel->DeviceListBox().GetSelection(), 0);
}

// An edit on a page is said under the window at once; Refresh and Exit ask
// before they drop it, No keeps everything, and Default back to what the
// adapter holds leaves nothing to ask about.
TEST_F(PanelWindowTest, EditsNotSubmittedAreSaidAndAskedAboutBeforeTheyGo) {
  Open();
  KeysPage().Grid().ChangePropertyValue(&KeysPage().Row(1), 6);  // "Enter"
  PumpEvents();
  EXPECT_TRUE(panel->Notices().IsShown());
  EXPECT_EQ(panel->Notices().GetLabel(), "Zel Vantor 1 has changes that are not submitted.");

  for (int id : {IDC_REFRESH, IDC_EXIT}) {
    dialogs.answers = {false};
    ClickButton(id);
    PumpEvents();
    ASSERT_TRUE(IsTopLevel(panel));
    EXPECT_EQ(KeysPage().Row(1).GetValueAsString(), "Enter");
    EXPECT_EQ(panel->Notices().GetLabel(), "Zel Vantor 1 has changes that are not submitted.");
  }
  EXPECT_EQ(dialogs.questions.size(), 2u);

  Click(*KeysPage().FindWindow(kIdKeysMapDefault));
  PumpEvents();
  EXPECT_FALSE(panel->Notices().IsShown());
  ClickButton(IDC_REFRESH);
  EXPECT_EQ(dialogs.questions.size(), 2u) << "nothing to lose, nothing asked";

  KeysPage().Grid().ChangePropertyValue(&KeysPage().Row(0), 10);  // "Space"
  PumpEvents();
  dialogs.answers = {true};
  ClickButton(IDC_EXIT);
  PumpEvents();
  const std::string edits = "Zel Vantor 1 has changes that are not submitted. ";
  EXPECT_THAT(dialogs.questions,
              ElementsAre(edits + "Refresh and drop them?", edits + "Exit and drop them?",
                          edits + "Exit and drop them?"));
  EXPECT_FALSE(IsTopLevel(panel));
  panel = nullptr;
}

// The program in front as the test says it.
class TestFront final : public FrontSource {
 public:
  bool Start(FrontHandler& told, std::string&) override {
    handler = &told;
    told.OnFront("");
    return true;
  }
  void Watch(const std::vector<std::string>& programs) override { watched = programs; }
  bool Dispatch(int) override { return true; }
  std::string_view Rule() const override { return "while its window is in front"; }
  FrontHandler* handler = nullptr;
  std::vector<std::string> watched;
};

class GamesTabTest : public PanelWindowTest {
 protected:
  void OpenWithGames() {
    std::filesystem::create_directories(profiles);
    std::ofstream(profiles / "hotd.ini") << "[GunProfile]\r\nUpEdge=40\r\n";
    panel = new CVantorPanelDlg(
        {bus, mice, keys, dialogs, profiles, {}, &mice, nullptr, false, &front});
    panel->Show();
    PumpEvents();
    ASSERT_TRUE(front.handler) << "the panel watches the program in front";
  }
  CGamesDlg& Games() { return panel->PageTabs().GamesPage(); }
  std::string GamesFileText() {
    std::ifstream file(GamesFilePath(profiles));
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  // The notices are wrapped to the window's width: a long sentence (a
  // games file's whole path) may stand on two lines.
  std::string NoticesUnwrapped() {
    wxString notices = panel->Notices().GetLabel();
    notices.Replace("\n", " ");
    return notices.utf8_string();
  }
  bool Says(const std::string& sentence) {
    return NoticesUnwrapped().find(sentence) != std::string::npos;
  }
  static GunSettings Hotd() {
    GunSettings settings = ProfileDefaultSettings();
    settings.UpEdge = 40;
    return settings;
  }
  TestFront front;
};

// The fifth tab lists the current adapter's games; the game in front gets
// its profile, submitted and checked, and the pages show it; the settings
// from before come back when it leaves the front.
TEST_F(GamesTabTest, AGameInFrontGetsItsProfileAndTheSettingsFromBeforeComeBack) {
  OpenWithGames();
  ASSERT_EQ(panel->PageTabs().GetPageCount(), 5u);
  EXPECT_EQ(panel->PageTabs().GetPageText(4), "Games");
  ASSERT_TRUE(panel->Logic().Games().AddGame("hotd.exe", "hotd"));
  Games().FillFromActions();
  ASSERT_EQ(Games().List().GetItemCount(), 1);
  EXPECT_EQ(Games().List().GetItemText(0, 0), "hotd.exe");
  EXPECT_EQ(Games().List().GetItemText(0, 1), "hotd");
  EXPECT_THAT(front.watched, ElementsAre("hotd.exe"));
  EXPECT_NE(GamesFileText().find("[hotd.exe]"), std::string::npos);
  EXPECT_NE(GamesFileText().find("sim-port-1=hotd"), std::string::npos) << "kept by port path";

  front.handler->OnFront("hotd.exe");
  PumpEvents();
  EXPECT_EQ(bus.Adapters()[0].Stored, EncodeSettingsReport(Hotd()));
  EXPECT_EQ(bus.Adapters()[1].Stored, EncodeSettingsReport(ProfileDefaultSettings()));
  EXPECT_EQ(panel->Logic().CurrentDevice()->Settings.UpEdge, 40);
  EXPECT_TRUE(Says(game_notice::Switched("Zel Vantor 1", "hotd", "hotd.exe")));
  EXPECT_FALSE(Says("not submitted")) << "the pages show what the adapter holds";

  front.handler->OnFront("notepad.exe");
  PumpEvents();
  EXPECT_EQ(bus.Adapters()[0].Stored, EncodeSettingsReport(ProfileDefaultSettings()));
  EXPECT_TRUE(Says(game_notice::Restored("Zel Vantor 1", "hotd.exe")));
  EXPECT_THAT(dialogs.captions, IsEmpty());
}

// Edits not submitted hold a switch back, saying why; submitted, they are
// the settings that come back. Exit puts them back too.
TEST_F(GamesTabTest, ASwitchWaitsForEditsAndExitPutsTheSettingsFromBeforeBack) {
  OpenWithGames();
  ASSERT_TRUE(panel->Logic().Games().AddGame("hotd.exe", "hotd"));
  KeysPage().Grid().ChangePropertyValue(&KeysPage().Row(1), 6);  // "Enter"
  PumpEvents();
  front.handler->OnFront("hotd.exe");
  PumpEvents();
  EXPECT_EQ(bus.Adapters()[0].Stored, EncodeSettingsReport(ProfileDefaultSettings()));
  EXPECT_TRUE(Says(game_notice::WaitsForEdits("Zel Vantor 1", "hotd", "hotd.exe")));

  ClickButton(IDC_SUBMIT_SETTINGS);
  PumpEvents();
  GunSettings submitted = ProfileDefaultSettings();
  submitted.ButtonRemap2 = 6;
  EXPECT_EQ(bus.Adapters()[0].Stored, EncodeSettingsReport(Hotd())) << "switched once submitted";
  ClickButton(IDC_EXIT);
  PumpEvents();
  EXPECT_THAT(dialogs.questions, IsEmpty()) << "nothing of the user's was left to drop";
  EXPECT_EQ(bus.Adapters()[0].Stored, EncodeSettingsReport(submitted));
  EXPECT_FALSE(IsTopLevel(panel));
  panel = nullptr;
}

// Remove takes the selected game out of the file; switching off puts the
// settings from before back, switches nothing more, and the sentence under
// the switch says so.
TEST_F(GamesTabTest, RemoveAndSwitchingOff) {
  OpenWithGames();
  ASSERT_TRUE(panel->Logic().Games().AddGame("hotd.exe", "hotd"));
  ASSERT_TRUE(panel->Logic().Games().AddGame("ghost.exe", "hotd"));
  front.handler->OnFront("hotd.exe");
  panel->PageTabs().SetSelection(kGamesPage);
  Games().FillFromActions();
  EXPECT_TRUE(Games().SwitchingBox().GetValue());
  EXPECT_EQ(Games().RuleText().GetLabel(),
            "A game's profile is used while its window is in front.");
  Games().SwitchingBox().SetValue(false);
  wxCommandEvent off(wxEVT_CHECKBOX, kIdGamesSwitching);
  off.SetInt(0);
  Games().SwitchingBox().GetEventHandler()->ProcessEvent(off);
  EXPECT_FALSE(panel->Logic().Games().Switching());
  EXPECT_EQ(Games().RuleText().GetLabel(),
            "No game's profile is used: each adapter keeps the settings it has.");
  EXPECT_EQ(bus.Adapters()[0].Stored, EncodeSettingsReport(ProfileDefaultSettings()));
  front.handler->OnFront("ghost.exe");
  EXPECT_EQ(bus.Adapters()[0].Stored, EncodeSettingsReport(ProfileDefaultSettings()));

  ASSERT_EQ(Games().List().GetItemCount(), 2);
  Games().List().Select(0);
  Click(*Games().FindWindow(kIdGamesRemove));
  PumpEvents();
  ASSERT_EQ(Games().List().GetItemCount(), 1);
  EXPECT_EQ(Games().List().GetItemText(0, 0), "ghost.exe");
  EXPECT_EQ(GamesFileText().find("hotd.exe"), std::string::npos);
}

// The games file changed beside the panel, by vantorctl (the same change it
// makes) and by hand: each change survives the panel's Add and Remove, and
// the page's list and the switching follow the file.
TEST_F(GamesTabTest, ChangesMadeBesideThePanelSurviveItsChangesAndAreUsed) {
  OpenWithGames();
  const auto path = GamesFilePath(profiles);
  ASSERT_TRUE(panel->Logic().Games().AddGame("hotd.exe", "hotd"));
  const auto byVantorctl = UpdateGamesFile(path, [](GamesFile& games) {
    games.Set("hotd4.exe", "sim-port-2", "hotd");
    return true;
  });
  ASSERT_EQ(byVantorctl.Result, GamesFileUpdate::Outcome::Written) << byVantorctl.Reason;
  std::ofstream(path, std::ios::app) << "\n; by hand\n[xlogo]\nsim-port-1=hotd\n";

  front.handler->OnFront("hotd4.exe");
  PumpEvents();
  EXPECT_EQ(bus.Adapters()[1].Stored, EncodeSettingsReport(Hotd())) << "the switch reads the file";
  EXPECT_TRUE(Says(game_notice::Switched("Zel Vantor 2", "hotd", "hotd4.exe")));
  EXPECT_THAT(front.watched, ElementsAre("hotd.exe", "hotd4.exe", "xlogo"));

  panel->PageTabs().SetSelection(kGamesPage);
  PumpEvents();
  ASSERT_EQ(Games().List().GetItemCount(), 2) << "the page reads the file as it is shown";
  EXPECT_EQ(Games().List().GetItemText(1, 0), "xlogo");

  ASSERT_TRUE(panel->Logic().Games().AddGame("mame", "hotd"));
  Games().FillFromActions();
  ASSERT_EQ(Games().List().GetItemCount(), 3);
  Games().List().Select(0);  // hotd.exe
  Click(*Games().FindWindow(kIdGamesRemove));
  PumpEvents();
  GamesFile games;
  ASSERT_TRUE(LoadGamesFile(path, games));
  EXPECT_THAT(games.Assignments(), ElementsAre(GameAssignment{"hotd4.exe", "sim-port-2", "hotd"},
                                               GameAssignment{"xlogo", "sim-port-1", "hotd"},
                                               GameAssignment{"mame", "sim-port-1", "hotd"}));
  EXPECT_NE(GamesFileText().find("; by hand\n[xlogo]\n"), std::string::npos);

  // A line removed by hand goes from the list at Refresh, and from the
  // switching before the next switch.
  std::ofstream(path, std::ios::trunc) << "[mame]\nsim-port-1=hotd\n";
  ClickButton(IDC_REFRESH);
  PumpEvents();
  Games().FillFromActions();
  ASSERT_EQ(Games().List().GetItemCount(), 1);
  EXPECT_EQ(Games().List().GetItemText(0, 0), "mame");
  front.handler->OnFront("xlogo");
  PumpEvents();
  EXPECT_EQ(bus.Adapters()[0].Stored, EncodeSettingsReport(ProfileDefaultSettings()));
  EXPECT_THAT(dialogs.captions, IsEmpty());
}

// The panel's Add beside another writer setting games at once: no line of
// either is lost.
TEST_F(GamesTabTest, AddBesideAnotherWriterLosesNoLine) {
  OpenWithGames();
  constexpr int kEach = 50;
  std::thread other([this] {
    for (int i = 0; i < kEach; ++i)
      UpdateGamesFile(GamesFilePath(profiles), [i](GamesFile& games) {
        games.Set("cli" + std::to_string(i) + ".exe", "sim-port-2", "hotd");
        return true;
      });
  });
  for (int i = 0; i < kEach; ++i)
    EXPECT_TRUE(panel->Logic().Games().AddGame("panel" + std::to_string(i) + ".exe", "hotd"));
  other.join();
  GamesFile games;
  ASSERT_TRUE(LoadGamesFile(GamesFilePath(profiles), games));
  EXPECT_EQ(games.Assignments().size(), 2u * kEach);
  EXPECT_THAT(dialogs.captions, IsEmpty());
}

// A damaged games file is said once under the window with its line, its
// games switch no more, and the panel never writes over it.
TEST_F(GamesTabTest, ADamagedGamesFileIsSaidAndNeverWritten) {
  OpenWithGames();
  const auto path = GamesFilePath(profiles);
  ASSERT_TRUE(panel->Logic().Games().AddGame("hotd.exe", "hotd"));
  front.handler->OnFront("hotd.exe");
  PumpEvents();
  ASSERT_EQ(bus.Adapters()[0].Stored, EncodeSettingsReport(Hotd()));

  const std::string damaged = "[hotd.exe]\nsim-port-1=hotd\n[mame\nsim-port-1=hotd\n";
  std::ofstream(path, std::ios::trunc | std::ios::binary) << damaged;
  front.handler->OnFront("notepad.exe");
  front.handler->OnFront("hotd.exe");
  PumpEvents();
  const std::string sentence = GamesFileNotRead(path, "line 3: the section '[mame' has no ']'");
  EXPECT_TRUE(Says(sentence));
  EXPECT_EQ(bus.Adapters()[0].Stored, EncodeSettingsReport(ProfileDefaultSettings()))
      << "nothing of a file that cannot be read is used";

  EXPECT_FALSE(panel->Logic().Games().AddGame("mame", "hotd"));
  panel->Logic().Games().RemoveGame("hotd.exe");
  panel->PageTabs().SetSelection(kGamesPage);
  PumpEvents();
  EXPECT_EQ(Games().List().GetItemCount(), 0);
  EXPECT_THAT(dialogs.captions, ElementsAre("Error", "Error"));
  EXPECT_EQ(GamesFileText(), damaged);
  const std::string notices = NoticesUnwrapped();
  EXPECT_EQ(notices.find(sentence), notices.rfind(sentence)) << "said once";

  std::ofstream(path, std::ios::trunc) << "[hotd.exe]\nsim-port-1=hotd\n";
  front.handler->OnFront("notepad.exe");
  front.handler->OnFront("hotd.exe");
  PumpEvents();
  EXPECT_FALSE(Says(sentence)) << "mended, it is read again";
  EXPECT_EQ(bus.Adapters()[0].Stored, EncodeSettingsReport(Hotd()));
  front.handler->OnFront("notepad.exe");
  PumpEvents();
}

// A name no games file can hold is refused with a sentence.
TEST_F(GamesTabTest, ABadProgramNameIsRefused) {
  OpenWithGames();
  EXPECT_FALSE(panel->Logic().Games().AddGame("", "hotd"));
  EXPECT_FALSE(panel->Logic().Games().AddGame("[x]", "hotd"));
  EXPECT_THAT(dialogs.captions, ElementsAre("Error", "Error"));
  EXPECT_FALSE(std::filesystem::exists(GamesFilePath(profiles)));
}

TEST_F(PanelWindowTest, ChoosingAProfileChangesMemoryNotTheAdapter) {
  std::filesystem::create_directories(profiles);
  std::ofstream(profiles / "Arcade.ini") << "[GunProfile]\r\nButtonRemap2=35\r\n";
  Open();
  EXPECT_EQ(panel->Logic().CurrentDevice()->Settings.ButtonRemap2, 0) << "shown, not loaded";
  panel->ProfileCombo().SetSelection(0);
  wxCommandEvent chosen(wxEVT_COMBOBOX, IDC_PROFILE_COMBO);
  chosen.SetInt(0);
  panel->ProfileCombo().GetEventHandler()->ProcessEvent(chosen);
  EXPECT_EQ(panel->Logic().CurrentDevice()->Settings.ButtonRemap2, 35);
  EXPECT_EQ(KeysPage().Row(1).GetValueAsString(), "a");
  EXPECT_EQ(bus.Adapters()[0].Stored, EncodeSettingsReport(ProfileDefaultSettings()));
}

TEST_F(PanelWindowTest, ChoosingTheShownProfileLoadsItAndChoosingItAgainReloads) {
  std::filesystem::create_directories(profiles);
  std::ofstream(profiles / "Arcade.ini") << "[GunProfile]\r\nButtonRemap2=35\r\n";
  std::ofstream(profiles / "Zoo.ini") << "[GunProfile]\r\nButtonRemap2=10\r\n";
  Open();
  ASSERT_EQ(panel->ProfileCombo().GetValue(), "Arcade");
  EXPECT_EQ(panel->Logic().CurrentDevice()->Settings.ButtonRemap2, 0) << "shown, not loaded";
  ChooseInList(panel->ProfileCombo(), 0);
  EXPECT_EQ(panel->Logic().CurrentDevice()->Settings.ButtonRemap2, 35);
  EXPECT_EQ(KeysPage().Row(1).GetValueAsString(), "a");
  EXPECT_EQ(panel->ProfileCombo().GetValue(), "Arcade");

  KeysPage().Grid().ChangePropertyValue(&KeysPage().Row(1), 6);  // "Enter", not stored
  dialogs.answers = {true};
  ChooseInList(panel->ProfileCombo(), 0);
  EXPECT_EQ(KeysPage().Row(1).GetValueAsString(), "a") << "the same profile again";
  dialogs.answers = {true};  // Arcade is a change from what the adapter was read with
  ChooseInList(panel->ProfileCombo(), 1);
  EXPECT_EQ(panel->Logic().CurrentDevice()->Settings.ButtonRemap2, 10);
  EXPECT_EQ(panel->ProfileCombo().GetValue(), "Zoo");
  EXPECT_EQ(dialogs.questions.size(), 2u);
}

TEST_F(PanelWindowTest, ARefusedProfileSaysWhyAndTheComboShowsTheOneBefore) {
  std::filesystem::create_directories(profiles);
  std::ofstream(profiles / "Arcade.ini") << "[GunProfile]\r\nButtonRemap2=35\r\n";
  std::ofstream(profiles / "Broken.ini") << "[Other]\r\nButtonRemap2=10\r\n";
  Open();
  ChooseInList(panel->ProfileCombo(), 0);
  ASSERT_EQ(panel->Logic().CurrentDevice()->Settings.ButtonRemap2, 35);
  for (std::size_t attempt = 1; attempt <= 2; ++attempt) {  // and chosen again
    ChooseInList(panel->ProfileCombo(), 1);
    EXPECT_EQ(dialogs.captions, std::vector<std::string>(attempt, "Error"));
    EXPECT_EQ(panel->Logic().CurrentDevice()->Settings.ButtonRemap2, 35);
    EXPECT_EQ(KeysPage().Row(1).GetValueAsString(), "a");
    EXPECT_EQ(panel->ProfileCombo().GetValue(), "Arcade");
  }
}

TEST_F(PanelWindowTest, EnterAndEscapeDoNothing) {
  Open();
  for (int key : {WXK_RETURN, WXK_ESCAPE}) {
    PressKey(panel->DeviceListBox(), key);
    PumpEvents();
    EXPECT_TRUE(IsTopLevel(panel) && panel->IsShown()) << key;
  }
  EXPECT_THAT(dialogs.captions, IsEmpty());
  EXPECT_EQ(bus.Adapters()[0].Stored, EncodeSettingsReport(ProfileDefaultSettings()));
}

TEST_F(PanelWindowTest, SimulatedGunLightsThePressedButtons) {
  Open();
  const auto& pressed = panel->PageTabs().ButtonsMapPage().Model().Pressed();
  panel->SendSimulatedReport(ButtonFlags::Button1Down);
  EXPECT_TRUE(pressed.IsLit(0));
  ChooseDevice(1);
  panel->SendSimulatedReport(ButtonFlags::Button1Up);  // adapter 2 is current now
  EXPECT_FALSE(pressed.IsLit(0));
}

// Adapter 2's gun, not selected, held and let go through the simulated
// mouse source: its line says so while held and the selection, the pages
// and the settings stay, with the list having the keyboard as well.
TEST_F(PanelWindowTest, AHeldGunThatIsNotSelectedMarksItsLineOnly) {
  Open();
  panel->DeviceListBox().SetFocus();
  PumpEvents();
  KeysPage().Grid().ChangePropertyValue(&KeysPage().Row(0), 10);  // an edit: "Space"
  PumpEvents();
  wxListBox& list = panel->DeviceListBox();
  int selections = 0;
  list.Bind(wxEVT_LISTBOX, [&](wxCommandEvent& event) {
    ++selections;
    event.Skip();
  });
  const std::string second = panel->Logic().DeviceList()[1]->DevicePath;
  for (std::uint16_t press : {ButtonFlags::Button2Down, ButtonFlags::Wheel}) {
    ASSERT_TRUE(mice.Inject(second, press, panel->Logic().InputHandler()));
    PumpEvents();
    EXPECT_EQ(list.GetString(1).utf8_string(), "Zel Vantor 2 ◄") << press;
    EXPECT_EQ(list.GetString(0), "Zel Vantor 1");
    EXPECT_EQ(list.GetSelection(), 0) << press;
    ASSERT_TRUE(mice.Inject(second, press == ButtonFlags::Wheel ? 0 : ButtonFlags::Button2Up,
                            panel->Logic().InputHandler()));
    PumpEvents();
    EXPECT_EQ(list.GetString(1), "Zel Vantor 2");
    EXPECT_EQ(list.GetSelection(), 0);
  }
  EXPECT_EQ(selections, 0);
  EXPECT_EQ(panel->Logic().CurrentDevice(), panel->Logic().DeviceList()[0]);
  EXPECT_EQ(KeysPage().Row(0).GetValueAsString(), "Space") << "the edit is still on the page";
  EXPECT_EQ(panel->Logic().DeviceList()[1]->Settings, ProfileDefaultSettings());
  for (std::size_t i = 0; i < 2; ++i)
    EXPECT_EQ(bus.Adapters()[i].Stored, EncodeSettingsReport(ProfileDefaultSettings()));
  EXPECT_THAT(keys.Events, IsEmpty()) << "adapter 2's keys are nil";
}

// Closed, the "Simulated gun" window only hides; the panel's button and the
// tray menu bring it back. Its title has room.
TEST_F(PanelWindowTest, TheSimulatedGunComesBackOnceClosed) {
  Open();
  panel->ShowSimulatedGun();
  PumpEvents();
  wxWindow* gun = panel->SimulatedGun();
  ASSERT_NE(gun, nullptr);
  EXPECT_TRUE(gun->IsShown());
  EXPECT_EQ(gun->GetLabel(), "Simulated gun");
  const int title = gun->GetTextExtent(gun->GetLabel()).x;
  EXPECT_GE(gun->GetClientSize().x, title * 3 / 2 + 2 * 32) << "room for the title and its buttons";

  gun->Close();
  PumpEvents();
  ASSERT_EQ(panel->SimulatedGun(), gun) << "hidden, not gone";
  EXPECT_FALSE(gun->IsShown());
  wxWindow* button = panel->FindWindow(IDC_SHOW_SIMULATED_GUN);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetLabel(), "Show simulated gun");
  Click(*button);
  PumpEvents();
  EXPECT_TRUE(gun->IsShown());

  gun->Close();
  PumpEvents();
  std::unique_ptr<wxMenu> menu(panel->TrayIcon().CreatePopupMenu());
  const int item = menu->FindItem("Show simulated gun");
  ASSERT_NE(item, wxNOT_FOUND) << "in the tray menu";
  wxCommandEvent chosen(wxEVT_MENU, item);
  panel->TrayIcon().ProcessEvent(chosen);
  PumpEvents();
  EXPECT_TRUE(gun->IsShown());
  EXPECT_EQ(panel->SimulatedGun(), gun) << "the same window, not a second one";
}

// Destroyed (the session ends), the window is not looked at again.
TEST_F(PanelWindowTest, ADestroyedSimulatedGunIsMadeAgain) {
  Open();
  panel->ShowSimulatedGun();
  ASSERT_NE(panel->SimulatedGun(), nullptr);
  panel->SimulatedGun()->Destroy();
  PumpEvents();
  EXPECT_EQ(panel->SimulatedGun(), nullptr);
  panel->ShowSimulatedGun();
  PumpEvents();
  ASSERT_NE(panel->SimulatedGun(), nullptr);
  EXPECT_TRUE(panel->SimulatedGun()->IsShown());
}

// Where windows open: the program's choice on X and Windows, the
// compositor's on Wayland.
class GunPlacement : public PanelWindowTest {};

// The "Simulated gun" window opens under the panel, left edges lined up,
// and keeps out of its way when the panel grows under it (the sentences
// under the window come after the gun).
TEST_F(GunPlacement, TheSimulatedGunOpensUnderThePanelAndNeverOverIt) {
  Open();
  panel->ShowSimulatedGun();
  PumpEvents();
  wxWindow* gun = panel->SimulatedGun();
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(gun->GetScreenPosition(), panel->GetScreenRect().GetBottomLeft() + wxPoint(0, 1));

  panel->ShowNotices(
      {Problem("The first line of a sentence under the window,"), Information("and its second.")});
  PumpEvents();
  EXPECT_FALSE(gun->GetScreenRect().Intersects(panel->GetScreenRect()));
  EXPECT_EQ(gun->GetScreenPosition(), panel->GetScreenRect().GetBottomLeft() + wxPoint(0, 1));
}

// With no room under the panel on its display, the gun opens beside it.
TEST_F(GunPlacement, TheSimulatedGunOpensBesideAPanelAtTheDisplaysBottom) {
  Open();
  const wxRect display = wxDisplay(panel).GetClientArea();
  panel->Move(display.x + 20, display.GetBottom() + 1 - panel->GetSize().y - 10);
  PumpEvents();
  panel->ShowSimulatedGun();
  PumpEvents();
  const wxRect gun = panel->SimulatedGun()->GetScreenRect(), frame = panel->GetScreenRect();
  EXPECT_FALSE(gun.Intersects(frame));
  EXPECT_TRUE(display.Contains(gun)) << "on the panel's display";
  EXPECT_EQ(gun.GetTopLeft(), frame.GetTopRight() + wxPoint(1, 0)) << "to its right, tops lined up";
}

TEST_F(PanelWindowTest, RealAdaptersHaveNoSimulatedGun) {
  panel = new CVantorPanelDlg({bus, mice, keys, dialogs, profiles, {}, nullptr});
  panel->Show();
  PumpEvents();
  EXPECT_EQ(panel->FindWindow(IDC_SHOW_SIMULATED_GUN), nullptr);
  std::unique_ptr<wxMenu> menu(panel->TrayIcon().CreatePopupMenu());
  EXPECT_EQ(menu->FindItem("Show simulated gun"), wxNOT_FOUND);
  panel->ShowSimulatedGun();
  EXPECT_EQ(panel->SimulatedGun(), nullptr);
}

TEST_F(PanelWindowTest, ExitEndsThePanel) {
  Open();
  ClickButton(IDC_EXIT);
  PumpEvents();
  EXPECT_FALSE(IsTopLevel(panel));
  panel = nullptr;
}

// The window goes only once the loop is idle again; the keys go at once,
// and the gun types nothing in between.
TEST_F(PanelWindowTest, ExitLetsGoOfTheKeysTheGunHolds) {
  Open();
  GunSettings& settings = panel->Logic().CurrentDevice()->Settings;
  settings.ButtonRemap1 = 10;  // Space
  settings.ButtonRemap6 = 1;   // Up arrow
  panel->SendSimulatedReport(ButtonFlags::Button1Down | ButtonFlags::Wheel);
  ASSERT_EQ(keys.Held.size(), 2u);
  Click(*panel->FindWindow(IDC_EXIT));
  EXPECT_TRUE(keys.Held.empty());
  panel->SendSimulatedReport(ButtonFlags::Button1Down);
  EXPECT_TRUE(keys.Held.empty());
  PumpEvents();
  EXPECT_FALSE(IsTopLevel(panel));
  panel = nullptr;
  EXPECT_EQ(keys.Events.size(), 4u);
}

// The pages hold the controller's device table: when the window goes they
// go first, while the table still has its entries.
TEST_F(PanelWindowTest, PagesGoBeforeTheDeviceTableTheyRead) {
  Open();
  std::optional<std::size_t> entriesWhenPagesWent;
  panel->PageTabs().Bind(wxEVT_DESTROY, [this, &entriesWhenPagesWent](wxWindowDestroyEvent& event) {
    if (event.GetEventObject() == &panel->PageTabs() && !entriesWhenPagesWent)
      entriesWhenPagesWent = panel->Logic().Table().Count;
    event.Skip();
  });
  panel->Destroy();
  PumpEvents();
  panel = nullptr;
  EXPECT_EQ(entriesWhenPagesWent, 4u) << "two adapters, a mouse and a settings collection each";
}

// Windows always has a notification area.
#ifndef _WIN32
// Without a notification area a hidden panel could never come back.
TEST_F(PanelWindowTest, CloseWithoutNotificationAreaKeepsThePanelReachable) {
  if (CTrayIcon::HostAvailable()) SKIP_OUTSIDE_CI() << "a notification area is running";
  Open();
  panel->Close();
  PumpEvents();
  EXPECT_TRUE(panel->InTray());
  EXPECT_TRUE(IsTopLevel(panel) && panel->IsShown());
  PanelDlgTestAccess::TrayToggle(*panel);
  EXPECT_FALSE(panel->InTray());
}
#endif

// Restored from the taskbar by the window manager, the panel goes away again
// on the very next click of the close box.
TEST_F(PanelWindowTest, CloseAfterARestoreFromTheTaskbarPutsThePanelAwayAgain) {
  Open();
  panel->Close();
  PumpEvents();
  ASSERT_TRUE(panel->InTray());
  wxIconizeEvent restored(panel->GetId(), false);
  restored.SetEventObject(panel);
  panel->GetEventHandler()->ProcessEvent(restored);
  EXPECT_FALSE(panel->InTray());
  panel->Close();
  PumpEvents();
  EXPECT_TRUE(panel->InTray()) << "one click is enough";
}

#ifdef _WIN32
// The system's notification area is always there.
class WithTrayHost : public PanelWindowTest {
 protected:
  void SetUp() override { ASSERT_TRUE(CTrayIcon::HostAvailable()); }
};
#else
// trayer is a notification area; the test starts its own and stops it.
class WithTrayHost : public PanelWindowTest {
 protected:
  void SetUp() override {
    if (CTrayIcon::HostAvailable()) SKIP_OUTSIDE_CI() << "another notification area is running";
    char trayer[] = "trayer";
    char* argv[] = {trayer, nullptr};
    ASSERT_EQ(posix_spawnp(&m_trayer, "trayer", nullptr, nullptr, argv, environ), 0);
    ASSERT_TRUE(PumpUntil([] { return CTrayIcon::HostAvailable(); }, std::chrono::seconds(10)))
        << "trayer gave no notification area";
  }
  void TearDown() override { EndTrayHost(); }
  void EndTrayHost() {
    if (m_trayer > 0) {
      ::kill(m_trayer, SIGTERM);
      ::waitpid(m_trayer, nullptr, 0);
    }
    m_trayer = -1;
  }
  pid_t m_trayer = -1;
};

// Once the notification area is gone, nothing could bring a panel hidden in
// it back: it shows itself.
TEST_F(WithTrayHost, AHiddenPanelShowsItselfWhenTheNotificationAreaGoes) {
  Open();
  panel->Close();
  PumpEvents();
  ASSERT_FALSE(panel->IsShown());
  EndTrayHost();
  EXPECT_TRUE(PumpUntil([this] { return panel->IsShown() && panel->IsShownOnScreen(); },
                        std::chrono::seconds(5)));
  EXPECT_FALSE(panel->InTray());
  panel->Close();
  PumpEvents();
  EXPECT_TRUE(panel->IsShown()) << "with no notification area it is minimised, not hidden";
}
#endif

TEST_F(WithTrayHost, CloseHidesToTheNotificationAreaAndToggleBringsItBack) {
  Open();
  panel->Close();
  PumpEvents();
  EXPECT_TRUE(panel->InTray());
  EXPECT_FALSE(panel->IsShown());
  EXPECT_TRUE(IsTopLevel(panel)) << "closing never ends the panel";
  PanelDlgTestAccess::TrayToggle(*panel);
  PumpEvents();
  EXPECT_TRUE(panel->IsShown());
}

// Exit from the tray menu asks as the button does, with the panel shown
// so that the user sees what would be dropped.
TEST_F(WithTrayHost, ExitFromTheTrayShowsThePanelBeforeAsking) {
  Open();
  KeysPage().Grid().ChangePropertyValue(&KeysPage().Row(1), 6);  // "Enter"
  panel->Close();
  PumpEvents();
  ASSERT_FALSE(panel->IsShown());
  const auto trayExit = [this] {
    wxCommandEvent exit(wxEVT_MENU, CTrayIcon::ID_TRAY_EXIT);
    panel->TrayIcon().ProcessEvent(exit);
    PumpEvents();
  };
  dialogs.answers = {false};
  trayExit();
  ASSERT_TRUE(IsTopLevel(panel));
  EXPECT_THAT(dialogs.ownerShownWhenAsked, ElementsAre(true));
  EXPECT_EQ(KeysPage().Row(1).GetValueAsString(), "Enter");
  dialogs.answers = {true};
  trayExit();
  EXPECT_FALSE(IsTopLevel(panel));
  panel = nullptr;
}

// GTK reports both clicks of a double click on the icon; each shows the
// panel, so it ends up shown, not hidden again.
TEST_F(WithTrayHost, EveryClickOnTheIconShowsThePanel) {
  Open();
  panel->Close();
  PumpEvents();
  ASSERT_FALSE(panel->IsShown());
  for (int click = 0; click < 2; ++click) {
    wxTaskBarIconEvent event(wxEVT_TASKBAR_LEFT_DCLICK, &panel->TrayIcon());
    panel->TrayIcon().ProcessEvent(event);
  }
  PumpEvents();
  EXPECT_TRUE(panel->IsShown());
  EXPECT_FALSE(panel->InTray());
}

#ifndef _WIN32
// The display's window manager holds the selection WM_S0 (ICCCM) while it
// runs; asked through the Xlib that GTK has loaded.
// openbox, a window manager, started by the test and ended again. It frames
// the panel and places it where it likes, after the panel has placed the
// simulated gun.
class UnderWindowManager : public PanelWindowTest {
 protected:
  void SetUp() override {
    std::filesystem::remove(m_started);
    // openbox runs the command once it manages the display.
    std::string openbox = "openbox", startup = "--startup", touch = "touch " + m_started.string();
    char* argv[] = {openbox.data(), startup.data(), touch.data(), nullptr};
    ASSERT_EQ(posix_spawnp(&m_openbox, "openbox", nullptr, nullptr, argv, environ), 0);
    const bool started = PumpUntil(
        [this] {
          return std::filesystem::exists(m_started) || ::waitpid(m_openbox, nullptr, WNOHANG) != 0;
        },
        std::chrono::seconds(10));
    ASSERT_TRUE(started && std::filesystem::exists(m_started))
        << "openbox did not start (does another window manager run?)";
  }
  void TearDown() override {
    ::kill(m_openbox, SIGTERM);
    ::waitpid(m_openbox, nullptr, 0);
    std::filesystem::remove(m_started);
  }
  bool Framed() { return panel->ClientToScreen(wxPoint(0, 0)) != panel->GetScreenPosition(); }

  pid_t m_openbox = -1;
  const std::filesystem::path m_started =
      std::filesystem::temp_directory_path() / ("vantor-openbox-" + std::to_string(ProcessId()));
};

TEST_F(UnderWindowManager, TheSimulatedGunOpensUnderThePanelWhereverItIsPlaced) {
  Open();
  panel->ShowSimulatedGun();  // as the program does, before the panel is placed
  ASSERT_TRUE(PumpUntil([this] { return Framed(); }, std::chrono::seconds(10)))
      << "openbox framed no window";
  wxWindow* gun = panel->SimulatedGun();
  const auto underThePanel = [&] {
    return gun->GetScreenPosition() == panel->GetScreenRect().GetBottomLeft() + wxPoint(0, 1);
  };
  EXPECT_TRUE(PumpUntil(underThePanel, std::chrono::seconds(5)))
      << "gun at " << gun->GetScreenPosition().x << "," << gun->GetScreenPosition().y
      << ", panel's bottom left " << panel->GetScreenRect().GetLeft() << ","
      << panel->GetScreenRect().GetBottom() + 1;
  EXPECT_FALSE(gun->GetScreenRect().Intersects(panel->GetScreenRect()));
}
// The aim check above every window of the program under a window manager,
// whatever the screen's size (the run's own, and 1024x768 and 800x600 on X
// servers of their own): last in the window manager's stacking, and its
// five targets on the screen itself with nothing of the panel or the
// simulated gun over them.
TEST_F(UnderWindowManager, TheAimCheckIsAboveThePanelAndTheSimulatedGun) {
  Open();
  panel->ShowSimulatedGun();
  ASSERT_TRUE(PumpUntil([this] { return Framed(); }, std::chrono::seconds(10)))
      << "openbox framed no window";
  panel->PageTabs().SetSelection(2);
  Click(
      *wxWindow::FindWindowById(kIdDriverOptionsAimCheck, &panel->PageTabs().DriverOptionsPage()));
  PumpEvents();
  CAimCheckWindow* check = panel->AimCheck();
  ASSERT_NE(check, nullptr);
  const auto onTop = [] {
    const auto names = testing_support::StackedWindowNames();
    return !names.empty() && names.back() == "Aim check";
  };
  EXPECT_TRUE(PumpUntil(onTop, std::chrono::seconds(5))) << [] {
    std::string stack;
    for (const std::string& name : testing_support::StackedWindowNames()) stack += name + " | ";
    return "from the bottom up: " + stack;
  }();
  // A target's vertical line shows above its outer circle (past where the
  // crosshair of a pointer at its centre reaches); between its circles the
  // check's black shows.
  const auto targetShows = [&](const AimPoint& target) {
    const wxPoint at = check->Canvas().ClientToScreen(wxPoint(target.X, target.Y));
    const auto centre = testing_support::ScreenPixel(at.x, at.y - 27);
    const auto between = testing_support::ScreenPixel(at.x + 14, at.y + 14);
    return centre[0] > 200 && centre[1] > 200 && centre[2] > 200 && between[0] < 40 &&
           between[1] < 40 && between[2] < 40;
  };
  const auto& targets = check->Shots().Targets();
  EXPECT_TRUE(PumpUntil([&] { return std::all_of(targets.begin(), targets.end(), targetShows); },
                        std::chrono::seconds(5)))
      << "a target is covered on a screen of " << wxGetDisplaySize().x << "x"
      << wxGetDisplaySize().y;
  for (std::size_t t = 0; t < targets.size(); ++t) {
    const wxPoint at = check->Canvas().ClientToScreen(wxPoint(targets[t].X, targets[t].Y));
    const auto centre = testing_support::ScreenPixel(at.x, at.y - 27);
    const auto between = testing_support::ScreenPixel(at.x + 14, at.y + 14);
    EXPECT_TRUE(targetShows(targets[t]))
        << "target " << t << " at " << at.x << "," << at.y << ": line " << centre[0] << ","
        << centre[1] << "," << centre[2] << ", between " << between[0] << "," << between[1] << ","
        << between[2];
  }
  PressKey(*check, WXK_ESCAPE);
  PumpEvents();
  EXPECT_EQ(panel->AimCheck(), nullptr);
}
#endif

#ifdef _WIN32
// The system menu ends with a separator and "&About VantorPanel...", which
// opens the About box.
TEST_F(PanelWindowTest, SystemMenuEndsWithAboutWhichOpensTheAboutBox) {
  Open();
  const HMENU menu = ::GetSystemMenu(static_cast<HWND>(panel->GetHandle()), FALSE);
  ASSERT_NE(menu, nullptr);
  const int count = ::GetMenuItemCount(menu);
  ASSERT_GE(count, 2);
  char text[64] = {};
  MENUITEMINFOA item{};
  item.cbSize = sizeof item;
  item.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING;
  item.dwTypeData = text;
  item.cch = sizeof text;
  ASSERT_TRUE(::GetMenuItemInfoA(menu, static_cast<UINT>(count - 1), TRUE, &item));
  EXPECT_EQ(item.wID, kIdAboutSystemCommand);
  EXPECT_STREQ(text, "&About VantorPanel...");
  MENUITEMINFOA separator{};
  separator.cbSize = sizeof separator;
  separator.fMask = MIIM_FTYPE;
  ASSERT_TRUE(::GetMenuItemInfoA(menu, static_cast<UINT>(count - 2), TRUE, &separator));
  EXPECT_TRUE(separator.fType & MFT_SEPARATOR);

  bool opened = false;
  {
    const auto about =
        WhenModal([](wxWindow& w) { return dynamic_cast<CAboutDlg*>(&w) != nullptr; },
                  [&](wxWindow& w) {
                    opened = true;
                    Click(*w.FindWindow(wxID_OK));
                  });
    ::SendMessageW(static_cast<HWND>(panel->GetHandle()), WM_SYSCOMMAND, kIdAboutSystemCommand, 0);
  }
  EXPECT_TRUE(opened);
  EXPECT_TRUE(IsTopLevel(panel) && panel->IsShown()) << "the panel stays";
}
#endif

class NoAdapterWindowTest : public PanelWindowTest {
 protected:
  NoAdapterWindowTest() : PanelWindowTest(0) {}
};

TEST_F(NoAdapterWindowTest, SubmitAndSaveAsSayThereIsNoAdapter) {
  Open();
  EXPECT_EQ(panel->DeviceListBox().GetCount(), 0u);
  ClickButton(IDC_SUBMIT_SETTINGS);
  ClickButton(IDC_SAVE_PROFILE_AS);
  EXPECT_THAT(dialogs.captions, ElementsAre("No Vantor", "Error"));
  EXPECT_EQ(dialogs.chooserRuns, 0);
}

TEST_F(NoAdapterWindowTest, AnUnopenableAdapterIsShownUnderTheList) {
  bus.Adapters().resize(1);
  bus.Adapters()[0].Path = "sim://adapter1";
  bus.Adapters()[0].Stored = EncodeSettingsReport(ProfileDefaultSettings());
  bus.Adapters()[0].OpenFailure = EACCES;
  Open();
  SettleSize();
  EXPECT_TRUE(panel->Notices().IsShown());
  EXPECT_THAT(panel->Notices().GetLabel().utf8_string(),
              testing::HasSubstr("cannot be opened: Permission denied"));
  const wxRect text = panel->Notices().GetRect();
  EXPECT_LE(text.GetBottom(), panel->GetClientSize().y) << "inside the window";
}

// A layout must not add the notice's height to a window that has it already.
TEST_F(NoAdapterWindowTest, RefreshWithANoticeShownKeepsTheWindowSize) {
  bus.Adapters().resize(1);
  bus.Adapters()[0].Path = "sim://adapter1";
  bus.Adapters()[0].Stored = EncodeSettingsReport(ProfileDefaultSettings());
  bus.Adapters()[0].OpenFailure = EACCES;
  Open();
  SettleSize();
  const wxSize before = panel->GetClientSize();
  for (int i = 0; i < 7; ++i) ClickButton(IDC_REFRESH);
  SettleSize();
  EXPECT_EQ(panel->GetClientSize(), before);
  ASSERT_TRUE(panel->Notices().IsShown());
  EXPECT_LE(panel->Notices().GetRect().GetBottom(), panel->GetClientSize().y);

  bus.Adapters()[0].OpenFailure = 0;  // the sentence goes, and its room with it
  ClickButton(IDC_REFRESH);
  SettleSize();
  EXPECT_FALSE(panel->Notices().IsShown());
  EXPECT_LT(panel->GetClientSize().y, before.y);
}

// Raw Input sends its reports to a window, not to a loop: a source of that
// kind is told the panel's window and gets every message of it. Here a
// message 0x00FF (WM_INPUT) carries the watched adapter's index in wParam
// and the button flags in lParam.
class MessageDrivenMice final : public MouseSource {
 public:
  static constexpr std::uint32_t kInput = 0x00FF;

  void WatchAdapters(std::span<GunDevice* const> listed) override {
    watched.assign(listed.begin(), listed.end());
  }
  const std::vector<std::string>& Notices() const override { return noNotices; }
  std::string ListenOn(void* window) override {
    listenedOn = window;
    return {};
  }
  bool ReadWindowMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam,
                         MouseReportHandler& handler) override {
    if (message != kInput) return false;
    if (wParam < watched.size() && watched[wParam])
      handler.OnRawMouseInput({static_cast<std::uint16_t>(lParam), watched[wParam]->DevicePath});
    return true;
  }

  std::vector<GunDevice*> watched;
  void* listenedOn = nullptr;
  std::vector<std::string> noNotices;
};

TEST_F(PanelWindowTest, MessageDrivenMiceGetTheWindowAndEveryMessage) {
  GunSettings first = ProfileDefaultSettings(), second = ProfileDefaultSettings();
  first.ButtonRemap1 = 10;   // "Space", set-1 scan code 0x39
  second.ButtonRemap1 = 35;  // "a", 0x1E
  bus.Adapters()[0].Stored = EncodeSettingsReport(first);
  bus.Adapters()[1].Stored = EncodeSettingsReport(second);
  MessageDrivenMice messageMice;
  panel = new CVantorPanelDlg({bus, messageMice, keys, dialogs, profiles, {}, nullptr});
  panel->Show();
  PumpEvents();
  EXPECT_EQ(messageMice.listenedOn, static_cast<void*>(panel->GetHandle()));
  ASSERT_EQ(messageMice.watched.size(), 2u);

  const auto& pressed = panel->PageTabs().ButtonsMapPage().Model().Pressed();
  panel->OnWindowMessage(MessageDrivenMice::kInput, 0, ButtonFlags::Button1Down);
  EXPECT_TRUE(pressed.IsLit(0)) << "the current adapter drives the display";
  panel->OnWindowMessage(MessageDrivenMice::kInput, 1, ButtonFlags::Button1Down);
  panel->OnWindowMessage(0x0200, 1, ButtonFlags::Button1Down);  // WM_MOUSEMOVE: not a report
  EXPECT_THAT(keys.Events, ElementsAre(Down(0x20, 0x39), Down(0x41, 0x1E)))
      << "each adapter with its own remap";
  // The window goes before the source it hands every message to.
  panel->Destroy();
  PumpEvents();
  panel = nullptr;
}

#ifndef _WIN32
// A hot-plug monitor behind a pipe: each change queued becomes readable on
// the pipe, as the kernel's events do on their socket.
class PipeMonitor final : public HotplugMonitor {
 public:
  PipeMonitor() { EXPECT_EQ(::pipe2(m_pipe, O_NONBLOCK | O_CLOEXEC), 0); }
  ~PipeMonitor() override {
    ::close(m_pipe[0]);
    ::close(m_pipe[1]);
  }
  int Fd() const override { return m_pipe[0]; }
  std::vector<NodeChange> ReadChanges() override {
    char byte;
    while (::read(m_pipe[0], &byte, 1) == 1) {
    }
    return std::exchange(m_queued, {});
  }
  const std::string& Notice() const override { return m_notice; }
  void Send(NodeChange change) {
    m_queued.push_back(std::move(change));
    EXPECT_EQ(::write(m_pipe[1], "x", 1), 1);
  }

 private:
  int m_pipe[2] = {-1, -1};
  std::vector<NodeChange> m_queued;
  std::string m_notice;
};

#endif

// Shown first, read afterwards: the window is up with "Reading adapters..."
// under it before discovery starts, and lists them once it is done.
TEST_F(PanelWindowTest, ProgramsWindowIsShownBeforeTheAdaptersAreRead) {
  panel = new CVantorPanelDlg({bus, mice, keys, dialogs, profiles, {}, &mice, nullptr, true});
  panel->Show();
  EXPECT_EQ(panel->DeviceListBox().GetCount(), 0u);
  EXPECT_EQ(bus.OpenHandleCount(), 0u) << "nothing read before the window is up";
  panel->ReadAdaptersWhenShown();
  EXPECT_TRUE(panel->Notices().IsShown());
  EXPECT_EQ(panel->Notices().GetLabel(), "Reading adapters...");
  PumpEvents();
  ASSERT_EQ(panel->DeviceListBox().GetCount(), 2u);
  EXPECT_EQ(panel->DeviceListBox().GetSelection(), 0);
  EXPECT_FALSE(panel->Notices().IsShown());
}

#ifndef _WIN32
// The monitor's changes reach the panel through the main loop; the list
// stays until Refresh, which also clears the sentences.
TEST_F(PanelWindowTest, AdaptersComingAndGoingAreSaidUnderTheWindowUntilRefresh) {
  PipeMonitor monitor;
  panel = new CVantorPanelDlg({bus, mice, keys, dialogs, profiles, {}, &mice, &monitor});
  panel->Show();
  PumpEvents();
  monitor.Send({NodeChange::Action::Removed, NodeChange::Kind::Settings, "sim://adapter2"});
  PumpEvents();
  EXPECT_EQ(panel->Notices().GetLabel(), "Zel Vantor 2 was unplugged.");
  EXPECT_EQ(panel->DeviceListBox().GetCount(), 2u);
  monitor.Send({NodeChange::Action::Added, NodeChange::Kind::Settings, "sim://adapter2"});
  PumpEvents();
  EXPECT_EQ(panel->Notices().GetLabel(),
            "Zel Vantor 2 was unplugged.\nAn adapter was plugged in. Press Refresh to list it.");
  ClickButton(IDC_REFRESH);
  EXPECT_FALSE(panel->Notices().IsShown());
  EXPECT_EQ(panel->DeviceListBox().GetCount(), 2u);
  // The window goes before the monitor whose descriptor it watches.
  panel->Destroy();
  PumpEvents();
  panel = nullptr;
}
#endif

#ifdef _WIN32
// Windows tells the panel's window of HID interfaces that come and go; the
// messages are built here as the system builds them, with the simulated bus
// behind them.
class WindowsHotplugTest : public PanelWindowTest {
 protected:
  void OpenWatched() {
    panel = new CVantorPanelDlg({bus, mice, keys, dialogs, profiles, {}, &mice, &monitor});
    panel->Show();
    PumpEvents();
    SettleSize();
  }
  void Tell(WPARAM event) {
    DEV_BROADCAST_DEVICEINTERFACE_W broadcast{};
    broadcast.dbcc_size = sizeof broadcast;
    broadcast.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    ::HidD_GetHidGuid(&broadcast.dbcc_classguid);
    ::SendMessageW(static_cast<HWND>(panel->GetHandle()), WM_DEVICECHANGE, event,
                   reinterpret_cast<LPARAM>(&broadcast));
    PumpEvents();
  }
  std::string NoticeText() {
    return panel->Notices().IsShown() ? panel->Notices().GetLabel().utf8_string() : "";
  }

  DeviceInterfaceMonitor monitor;
};

TEST_F(WindowsHotplugTest, AnAdapterPulledOutLetsGoAtOnceAndComingBackIsSaidUntilRefresh) {
  GunSettings second = ProfileDefaultSettings();
  second.ButtonRemap1 = 10;  // "Space", set-1 scan code 0x39
  bus.Adapters()[1].Stored = EncodeSettingsReport(second);
  OpenWatched();
  EXPECT_EQ(monitor.Notice(), "") << "the window is registered";
  const wxSize before = panel->GetClientSize();
  const std::size_t openBefore = bus.OpenHandleCount();
  ASSERT_TRUE(
      mice.Inject("sim://adapter2", ButtonFlags::Button1Down, panel->Logic().InputHandler()));
  ASSERT_THAT(keys.Events, ElementsAre(Down(0x20, 0x39)));

  const SimulatedAdapter pulled = bus.Adapters()[1];
  bus.Adapters().pop_back();
  Tell(DBT_DEVICEREMOVECOMPLETE);
  EXPECT_EQ(NoticeText(), "Zel Vantor 2 was unplugged.");
  EXPECT_THAT(keys.Events, ElementsAre(Down(0x20, 0x39), Up(0x20, 0x39)));
  EXPECT_THAT(keys.Held, IsEmpty());
  EXPECT_EQ(bus.OpenHandleCount(), openBefore / 2)
      << "its collections' handles closed, the other's open";
  EXPECT_FALSE(
      mice.Inject("sim://adapter2", ButtonFlags::Button1Down, panel->Logic().InputHandler()))
      << "listened to no more";
  EXPECT_EQ(panel->DeviceListBox().GetCount(), 2u) << "the list stays until Refresh";

  // A doubled word, and one of another kind of device, change nothing.
  Tell(DBT_DEVICEREMOVECOMPLETE);
  DEV_BROADCAST_HDR volume{sizeof volume, DBT_DEVTYP_VOLUME, 0};
  ::SendMessageW(static_cast<HWND>(panel->GetHandle()), WM_DEVICECHANGE, DBT_DEVICEARRIVAL,
                 reinterpret_cast<LPARAM>(&volume));
  PumpEvents();
  EXPECT_EQ(NoticeText(), "Zel Vantor 2 was unplugged.");

  bus.Adapters().push_back(pulled);
  Tell(DBT_DEVICEARRIVAL);
  Tell(DBT_DEVICEARRIVAL);
  EXPECT_EQ(NoticeText(),
            "Zel Vantor 2 was unplugged.\nAn adapter was plugged in. Press Refresh to list it.");
  EXPECT_EQ(bus.OpenHandleCount(), openBefore / 2) << "nothing opened before Refresh";

  ClickButton(IDC_REFRESH);
  SettleSize();
  EXPECT_EQ(NoticeText(), "");
  EXPECT_EQ(panel->DeviceListBox().GetCount(), 2u);
  EXPECT_EQ(bus.OpenHandleCount(), openBefore);
  EXPECT_EQ(panel->GetClientSize(), before);
}

// Raw Input's word of a mouse that came or went is a change too: a lost
// interface message costs nothing.
TEST_F(WindowsHotplugTest, AMouseThatComesOrGoesMakesThePanelLookAtTheBus) {
  OpenWatched();
  bus.Adapters().pop_back();
  ::SendMessageW(static_cast<HWND>(panel->GetHandle()), WM_INPUT_DEVICE_CHANGE, GIDC_REMOVAL,
                 0x1234);
  PumpEvents();
  EXPECT_EQ(NoticeText(), "Zel Vantor 2 was unplugged.");
}
#endif

}  // namespace
}  // namespace vantor
