// The main panel: the adapters, the five pages, Submit Settings, Refresh,
// Exit, the profile commands and the notification-area icon. A thin window
// over PanelController, which holds the behaviour.
#pragma once

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device/hid_bus.h"
#include "device/hotplug_monitor.h"
#include "device/simulated_hid_bus.h"
#include "device/simulated_hotplug_monitor.h"
#include "input/key_sink.h"
#include "input/mouse_source.h"
#include "input/simulated_mouse_source.h"
#include "pages/wx/template_window.h"
#include "panel/dialog_services.h"
#include "panel/notice_lines.h"
#include "panel/panel_controller.h"
#include "panel/panel_view.h"
#include "panel/tray_presence.h"
#include "profiles/games_file_front.h"

namespace vantor {

class AimCheckSession;
class CAimCheckWindow;
class CEventWatch;
class CPropertyTabCtrl;
class CTrayIcon;

// Control ids of the panel's window (the tab control's is kIdPageTabs).
enum PanelControlId {
  IDC_DEVICE_LIST = 1001,
  IDC_EXIT = 1006,
  IDC_REFRESH = 1007,
  IDC_SAVE_PROFILE_AS = 1008,
  IDC_SUBMIT_SETTINGS = 1024,
  IDC_PROFILE_COMBO = 1030,
  IDC_SHOW_SIMULATED_GUN = 1032,  // on simulated adapters only
};

// The About item of the window's system menu (Windows); the system keeps
// the low four bits of a command id for itself.
inline constexpr unsigned kIdAboutSystemCommand = 0x10;

// What the window works with besides its own controls.
struct PanelPlatform {
  HidBus& Bus;
  MouseSource& Mice;
  KeySink& Keys;
  DialogServices& Dialogs;
  std::optional<std::filesystem::path> ProfilesFolder;
  // Why some of the panel cannot work (key presses off), shown under the
  // device list for as long as the panel runs.
  std::vector<std::string> StandingNotices;
  // Set on simulated adapters: the caption says so, and the "Simulated gun"
  // window injects the current adapter's reports here.
  SimulatedMouseSource* SimulatedMice = nullptr;
  // Tells of adapters plugged in or pulled out; none on simulated adapters.
  // One told by window messages listens on the panel's window.
  HotplugMonitor* Hotplug = nullptr;
  // The program's window is shown before the adapters are read
  // (ReadAdaptersWhenShown); otherwise they are read as it is made.
  bool ReadAdaptersLater = false;
  // Tells the program in front, for profiles per game; none where nothing
  // can tell it (then nothing switches).
  FrontSource* Front = nullptr;
  // Where the settings from before a game's profile or the aim check are
  // kept on disk; none (tests): in memory only. It outlives the window.
  RestoreRecord* Record = nullptr;
  // Set on simulated adapters (tests may leave them out): the aim check
  // aims the simulated gun by the bus's adapters, and the "Simulated gun"
  // window pulls them out and plugs them in, told as Hotplug (which must be
  // this monitor then).
  SimulatedHidBus* SimulatedBus = nullptr;
  SimulatedHotplugMonitor* SimulatedHotplug = nullptr;
};

class CVantorPanelDlg final : public wxDialog, public PanelView {
 public:
  explicit CVantorPanelDlg(PanelPlatform platform);
  ~CVantorPanelDlg() override;

  PanelController& Logic() { return m_logic; }
  CPropertyTabCtrl& PageTabs() { return *m_pageTabs; }
  // Put away by the user: hidden in the notification area, or minimised.
  bool InTray() const { return m_tray.Away(); }
  CTrayIcon& TrayIcon() { return *m_trayIcon; }
  wxListBox& DeviceListBox() { return *m_deviceList; }
  wxComboBox& ProfileCombo() { return *m_profileCombo; }
  CNoticeLines& Notices() { return *m_notices; }

  // Once the window is shown: "Reading adapters..." under it, then the
  // adapters read, so that a slow adapter keeps it waiting no longer than
  // the read itself.
  void ReadAdaptersWhenShown();

  // The demo's window standing in for the current adapter's gun; shown
  // again when it was closed.
  void ShowSimulatedGun();
  wxWindow* SimulatedGun() const { return m_simulatedGun; }
  // One report of the current adapter's mouse, as the simulated gun sends it.
  void SendSimulatedReport(std::uint16_t flags);
  // The current adapter pulled out, or those pulled out plugged in again,
  // as the "Simulated gun" window does it; told as the system tells of a
  // real adapter.
  void PullOutSimulatedAdapter();
  void PlugInSimulatedAdapters();

  // One message of the window as its window procedure got it: a mouse
  // source that takes its reports as window messages (Raw Input) gets them
  // from here, and then a hot-plug monitor told by window messages.
  void OnWindowMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);

  // Shows the panel in front, from wherever it is: what a click on the
  // notification-area icon and a later start of the program do.
  void BringToFront();
  void OnExit();
  // The program is being ended (a signal, the session's end): Exit without
  // a question, the keys up and the settings from before back.
  void OnEndRequest();
  // The open aim check, or null.
  CAimCheckWindow* AimCheck() const { return m_aimCheck; }

  // PanelView
  void ClearDeviceList() override;
  void AppendDevice(const std::string& name) override;
  void SelectDevice(int index) override;
  void MarkDevice(int index, bool held) override;
  void StorePagesToSettings() override;
  void ReadPagesInto(GunSettings& settings) override;
  void TakeDriverOptions(const GunSettings& settings,
                         std::span<const std::size_t> options) override;
  void RefillPages() override;
  void TakeKeys(const GunSettings& settings) override;
  void ClearProfiles() override;
  void AppendProfile(const std::string& name) override;
  void SelectProfile(int index) override;
  void ShowMessage(const PanelMessage& message) override;
  bool AskYesNo(const std::string& question) override;
  std::optional<int> ChoosePlayer(int player) override;
  std::optional<std::filesystem::path> ChooseProfileToSave(
      const std::filesystem::path& folder) override;
  void ShowNotices(const std::vector<Notice>& notices) override;

 private:
  // Tests drive the handlers as the events would.
  friend struct PanelDlgTestAccess;

#ifdef __WXMSW__
  WXLRESULT MSWWindowProc(WXUINT message, WXWPARAM wParam, WXLPARAM lParam) override;
  void AddAboutToSystemMenu();
#endif
  void OnInitDialog();
  void CreateControls();
  // The controller started, the adapters read unless later.
  void StartLogic();
  void WatchHotplug();
  // The pages, after the adapters: they read the current device as they
  // initialise.
  void CreatePages();
  void CreateTrayIcon();
  void BindCommands();
  void BindWindowEvents();
  void WatchTheProgramInFront();

  // Handlers.
  void OnSelchangeDeviceList(wxCommandEvent& event);
  void OnSubmitSettings(wxCommandEvent& event);
  void OnRefresh(wxCommandEvent& event);
  void OnSelchangeProfile(wxCommandEvent& event);
  void OnSaveProfileAs(wxCommandEvent& event);
  void OnTrayToggle();
  // Exit from the button or the tray menu: asks before dropping changes
  // that were not submitted.
  void OnExitCommand(bool fromTray);
  // "Aim check..." on the Drivers Options page: the check on the current
  // adapter, full-screen on the panel's monitor; the panel waits meanwhile.
  void OnAimCheck();
  // "Copy diagnostics" on the Info page: the report on the clipboard, and a
  // notice that says so or that the clipboard could not be opened.
  void OnCopyDiagnostics();
  // What only the window knows for the report.
  WindowFacts CurrentWindowFacts() const;
  // On simulated adapters: the pointer aims the current adapter's gun.
  void AimTheSimulatedGun();
  // The hot-plug monitor's changes, now.
  void ReadHotplugChanges();
  void LayOut();
  void OnClose(wxCloseEvent& event);
  void ShowProfileName(const wxString& name);
  void Take(TrayPresence::Step step);
  // The notification area as it is now.
  TrayHost CurrentTrayHost() const;
  // The simulated gun beside the panel, out of its way, on its display.
  void PlaceSimulatedGun();
  // Tab's round: the panel's controls, then the shown page's.
  std::vector<wxWindow*> TabStops();
  // "Reading adapters..." shown now, before a read that may take seconds.
  void SayReadingAdapters();

  PanelPlatform m_platform;
  PanelController m_logic;
  std::unique_ptr<CEventWatch> m_miceWatch;
  std::unique_ptr<CEventWatch> m_hotplugWatch;
  // The platform's source of the program in front, with the games file
  // read before each of its looks at its interval; made before the watch
  // that dispatches it.
  std::unique_ptr<GamesFileFront> m_gamesFront;
  std::unique_ptr<CEventWatch> m_frontWatch;
  CTemplateLayout m_layout;
  CPropertyTabCtrl* m_pageTabs = nullptr;
  wxListBox* m_deviceList = nullptr;
  wxComboBox* m_profileCombo = nullptr;
  CNoticeLines* m_notices = nullptr;
  std::unique_ptr<CTrayIcon> m_trayIcon;
  TrayPresence m_tray;
  // wx tells nothing when the notification area goes: it is looked at while
  // the panel is hidden in it.
  wxTimer m_trayWatch;
  wxWindow* m_simulatedGun = nullptr;  // a child: wx destroys it with the panel
  std::unique_ptr<AimCheckSession> m_aimSession;
  CAimCheckWindow* m_aimCheck = nullptr;  // destroys itself as it closes
  bool m_exited = false;
};

}  // namespace vantor
