// Shows each page (the Games tab with a few games), the AutoFire dialog, the About box and the aim
// check on a simulated adapter and saves a picture of each, to check under
// Xvfb that nothing is clipped and for the README:
//   page_shots OUTDIR   ->  OUTDIR/pages-buttons-mapping.png, ...
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "device/discovery.h"
#include "device/listed_adapters.h"
#include "device/owned_device_table.h"
#include "device/settings_report.h"
#include "device/simulated_hid_bus.h"
#include "pages/pressed_buttons.h"
#include "pages/wx/about_dlg.h"
#include "pages/wx/aim_check_window.h"
#include "pages/wx/app_icon.h"
#include "pages/wx/autofire_setting_dlg.h"
#include "pages/wx/property_tab_ctrl.h"

namespace vantor {
namespace {

void Settle() {
  for (int round = 0; round < 20; ++round) {
    wxTheApp->ProcessPendingEvents();
    wxYield();
    while (wxTheApp->ProcessIdle()) {
    }
    wxMilliSleep(15);
  }
}

// wx's screen DC under GTK 3 keeps showing the first picture it took, so
// the X server's own view of the screen is taken with ImageMagick.
// A picture of a whole screen is halved: the README shows it beside the
// pages.
bool Save(wxWindow& window, const std::string& path, bool halved = false) {
  Settle();
  const wxRect area = window.GetScreenRect();
  const std::string command = "import -window root -crop " + std::to_string(area.width) + "x" +
                              std::to_string(area.height) + "+" + std::to_string(area.x) + "+" +
                              std::to_string(area.y) + " +repage " +
                              (halved ? "-resize 50% " : "") + "'" + path + "'";
  const bool saved = std::system(command.c_str()) == 0;
  std::printf("%s %s (%dx%d)\n", saved ? "saved" : "FAILED", path.c_str(), area.width, area.height);
  return saved;
}

// The aim check's writes go to the simulated adapter.
class AdapterWriter final : public AimSettingsWriter {
 public:
  AdapterWriter(HidBus& bus, const GunDevice& adapter) : m_bus(bus), m_adapter(adapter) {}
  bool WriteSettings(const GunSettings& settings) override {
    return m_bus.SetFeature(m_adapter.DeviceHandle, EncodeSettingsReport(settings));
  }

 private:
  HidBus& m_bus;
  const GunDevice& m_adapter;
};

// A key typed into the check, as the keyboard gives it.
void TypeKey(CAimCheckWindow& check, int keyCode) {
  wxKeyEvent key(wxEVT_CHAR_HOOK);
  key.m_keyCode = keyCode;
  key.SetEventObject(&check);
  check.GetEventHandler()->ProcessEvent(key);
}

// Something to see: shots at the targets, then a change of the Y offset
// that fades them, then shots after it.
bool SaveAimCheck(wxFrame& panel, HidBus& bus, const GunDevice& adapter, const std::string& path) {
  AdapterWriter writer(bus, adapter);
  auto* check = new CAimCheckWindow(&panel, adapter.Settings, writer, nullptr);
  Settle();
  wxUIActionSimulator pointer;
  const auto shootNear = [&](std::size_t target, int dx, int dy) {
    const AimPoint at = check->Shots().Targets()[target];
    pointer.MouseMove(check->ClientToScreen(wxPoint(at.X + dx, at.Y + dy)));
    Settle();
    check->OnGunReport(ButtonFlags::Button1Down);
  };
  shootNear(0, 30, 44);
  shootNear(0, 46, 20);
  shootNear(4, -20, 40);
  TypeKey(*check, 'Y');
  for (int i = 0; i < 5; ++i) TypeKey(*check, WXK_UP);
  Settle();
  wxMilliSleep(300);  // the last change's turn to be written
  Settle();
  shootNear(0, 6, -8);
  shootNear(3, -9, 12);
  shootNear(4, 4, -3);
  pointer.MouseMove(check->ClientToScreen(
      wxPoint(check->Shots().Targets()[1].X - 20, check->Shots().Targets()[1].Y + 30)));
  const bool saved = Save(*check, path, true);
  check->PutBackAndClose();
  Settle();
  return saved;
}

// A cabinet's games, for the Games tab.
class ShownGames final : public GamesPageActions {
 public:
  void ReadGamesFile() override {}
  std::vector<GameRow> GameRows() override {
    return {{"hotd4.exe", "hotd"}, {"ghostsquad", "arcade"}, {"pcsx2-qt", "ps2-guncon"}};
  }
  std::vector<std::string> ProfileChoices() override { return {"arcade", "hotd", "ps2-guncon"}; }
  std::vector<std::string> ProgramsWithWindows() override { return {}; }
  bool AddGame(const std::string&, const std::string&) override { return false; }
  void RemoveGame(const std::string&) override {}
  bool Switching() const override { return true; }
  void SetSwitching(bool) override {}
  std::string SwitchingRule() const override { return "while its window is in front"; }
};

int Run(const std::string& folder) {
  SimulatedHidBus bus(1);
  OwnedDeviceTable owner(bus);  // goes after the pages that read it
  DeviceTable& devices = *owner;
  DiscoverDevices(bus, devices);
  devices.CurrentDevice = ListedAdapters(devices).at(0);

  auto* frame = new wxFrame(nullptr, wxID_ANY, "Vantor Control Panel");
  frame->SetIcon(AppIcon());
  auto* tabs = new CPropertyTabCtrl(frame, devices);
  tabs->CreatePages();
  ShownGames games;
  tabs->GamesPage().SetActions(&games);
  tabs->GamesPage().FillFromActions();
  tabs->InsertTabs();
  tabs->ShowSelectedPage();
  frame->SetClientSize(tabs->GetBestSize());
  frame->Move(0, 0);
  frame->Show();

  // Something to see: two buttons held, the first row's editor open.
  tabs->ButtonsMapPage().UpdatePressedButtons(ButtonFlags::Button1Down | ButtonFlags::Button5Down);
  tabs->ButtonsMapPage().Grid().SelectProperty(&tabs->ButtonsMapPage().Row(0));
  tabs->DriverOptionsPage().Grid().SelectProperty(&tabs->DriverOptionsPage().Item(2));

  const char* names[kPageCount] = {"buttons-mapping", "keys-mapping", "driver-options", "info",
                                   "games"};
  bool ok = true;
  for (std::size_t i = 0; i < kPageCount; ++i) {
    tabs->ChangeSelection(i);
    tabs->ShowSelectedPage();
    ok &= Save(*frame, folder + "/pages-" + names[i] + ".png");
  }

  {
    CAutoFireSettingDlg autoFire(frame, "D (trigger1)");
    autoFire.SetAutoFire(12);
    autoFire.Move(0, 0);
    autoFire.Show();
    ok &= Save(autoFire, folder + "/pages-autofire.png");
    autoFire.Hide();

    CAboutDlg about(frame);
    about.Move(0, 0);
    about.Show();
    ok &= Save(about, folder + "/pages-about.png");
    about.Hide();
  }

  ok &= SaveAimCheck(*frame, bus, *devices.CurrentDevice, folder + "/aim-check.png");

  frame->Destroy();
  Settle();
  return ok ? 0 : 1;
}

}  // namespace
}  // namespace vantor

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: page_shots OUTDIR\n");
    return 2;
  }
  const std::string folder = argv[1];
  // wx sees no arguments of ours.
  int wxArgc = 1;
  wxApp::SetInstance(new wxApp);
  if (!wxEntryStart(wxArgc, argv)) {
    std::fprintf(stderr, "page_shots: no display\n");
    return 1;
  }
  if (!wxTheApp->CallOnInit()) return 1;
  const int result = vantor::Run(folder);
  wxTheApp->OnExit();
  wxEntryCleanup();
  return result;
}
