#include "panel/vantor_panel_dlg.h"

#include <wx/app.h>
#include <wx/display.h>
#include <wx/utils.h>
#include <wx/versioninfo.h>
#ifdef __WXMSW__
#include <wx/msw/wrapwin.h>
#endif

#include <algorithm>
#include <array>

#include "device/settings_report.h"
#include "device/simulated_aim.h"
#include "diagnostics/render_report.h"
#include "front/programs_with_windows.h"
#include "input/button_flags.h"
#include "pages/info_model.h"
#include "pages/wx/about_dlg.h"
#include "pages/wx/aim_check_window.h"
#include "pages/wx/app_icon.h"
#include "pages/wx/enter_escape_filter.h"
#include "pages/wx/fixed_size.h"
#include "pages/wx/property_tab_ctrl.h"
#include "pages/wx/tab_ring.h"
#include "pages/wx/template_window.h"
#include "pages/wx/wx_text.h"
#include "panel/aim_check_session.h"
#include "panel/clipboard_text.h"
#include "panel/event_watch.h"
#include "panel/panel_messages.h"
#include "panel/simulated_gun_dlg.h"
#include "panel/tray_icon.h"
#include "panel/window_placement.h"

namespace vantor {
namespace {

// The panel's window in dialog units; what GTK draws taller grows.
constexpr TemplateControl kPanelControls[] = {
    {kNoId, ControlKind::Label, panel_text::kDeviceListLabel, {4, 17, 70, 8}},
    {kIdPageTabs, ControlKind::Custom, "", {86, 18, 277, 194}},
    {IDC_DEVICE_LIST, ControlKind::Custom, "", {4, 26, 70, 82}},
    {IDC_SUBMIT_SETTINGS, ControlKind::DefaultButton, panel_text::kSubmitButton, {9, 127, 55, 14}},
    {IDC_EXIT, ControlKind::Button, panel_text::kExitButton, {9, 181, 55, 14}},
    {IDC_REFRESH, ControlKind::Button, panel_text::kRefreshButton, {9, 163, 55, 14}},
    // 46 units high on Windows, where the height includes the open list.
    {IDC_PROFILE_COMBO, ControlKind::Custom, "", {86, 3, 277, 12}},
    {kNoId, ControlKind::Label, panel_text::kProfilesLabel, {4, 5, 23, 8}},
    {IDC_SAVE_PROFILE_AS, ControlKind::Button, panel_text::kSaveProfileButton, {9, 145, 55, 14}},
};
constexpr DialogTemplate kPanelTemplate = {panel_text::kCaption, 370, 217, kPanelControls};
// On simulated adapters a button under Exit brings a closed "Simulated gun"
// window back.
constexpr auto kSimulatedPanelControls = [] {
  std::array<TemplateControl, std::size(kPanelControls) + 1> controls{};
  std::copy(std::begin(kPanelControls), std::end(kPanelControls), controls.begin());
  controls.back() = {
      IDC_SHOW_SIMULATED_GUN, ControlKind::Button, panel_text::kShowSimulatedGun, {4, 199, 78, 14}};
  return controls;
}();
constexpr DialogTemplate kSimulatedPanelTemplate = {panel_text::kCaption, 370, 217,
                                                    kSimulatedPanelControls};
constexpr int kMargin = 4;  // dialog units around the notices
// How often a panel hidden in the notification area looks whether the area
// is still there.
constexpr int kTrayWatchMs = 500;

PixelRect Pixels(const wxRect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

wxString Caption(const PanelPlatform& platform) {
  std::string caption(panel_text::kCaption);
  if (platform.SimulatedMice) caption += panel_text::kSimulatedSuffix;
  return WxText(caption);
}

}  // namespace

CVantorPanelDlg::CVantorPanelDlg(PanelPlatform platform)
    : wxDialog(nullptr, wxID_ANY, Caption(platform), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX),
      m_platform(std::move(platform)),
      m_logic(m_platform.Bus, m_platform.Mice, m_platform.Keys, *this, m_platform.ProfilesFolder) {
  OnInitDialog();
}

CVantorPanelDlg::~CVantorPanelDlg() {
  // What the check tuned goes back before the adapter is let go.
  if (m_aimCheck) m_aimCheck->PutBackAndClose();
  if (m_trayIcon) m_trayIcon->RemoveIcon();
  // The reports must not reach the pages once they go, and the pages go
  // now, while the controller and the device table they read are still
  // there: wx would destroy them only after every member of this window.
  m_logic.SetPressedButtonsDisplay(nullptr);
  m_hotplugWatch.reset();
  m_miceWatch.reset();
  DestroyChildren();
  m_pageTabs = nullptr;
  m_deviceList = nullptr;
  m_profileCombo = nullptr;
  m_notices = nullptr;
}

void CVantorPanelDlg::OnInitDialog() {
#ifdef __WXMSW__
  AddAboutToSystemMenu();
#endif
  SetIcon(AppIcon());
  CreateControls();
  StartLogic();
  WatchHotplug();
  CreatePages();
  LayOut();
  // A refusal is among the mice's notices.
  m_platform.Mice.ListenOn(GetHandle());
  CreateTrayIcon();
  BindCommands();
  BindWindowEvents();
  SwallowEnterAndEscape(*this);
  FollowTabRing(*this, [this] { return TabStops(); });
  WatchTheProgramInFront();
}

void CVantorPanelDlg::StartLogic() {
  m_platform.Mice.ReportTo(&m_logic.InputHandler());
  m_miceWatch = std::make_unique<CEventWatch>(m_platform.Mice);
  m_logic.SetDeviceListObserver([this] { m_miceWatch->Rewatch(); });
  m_logic.SetStandingNotices(m_platform.StandingNotices);
  m_logic.KeepSettingsBeforeIn(m_platform.Record);
  m_logic.Start(!m_platform.ReadAdaptersLater);
}

void CVantorPanelDlg::WatchHotplug() {
  if (!m_platform.Hotplug) return;
  m_platform.Hotplug->ReportTo([this](const std::vector<NodeChange>& changes) {
    m_logic.OnNodeChanges(changes);
    if (m_aimCheck && m_aimSession->AdapterGone()) m_aimCheck->OnAdapterGone();
  });
  m_hotplugWatch = std::make_unique<CEventWatch>(*m_platform.Hotplug);
  m_platform.Hotplug->ListenOn(GetHandle());
  // A monitor told by window messages knows only now whether it can be.
  const std::string& notice = m_platform.Hotplug->Notice();
  auto& standing = m_platform.StandingNotices;
  if (!notice.empty() && std::find(standing.begin(), standing.end(), notice) == standing.end()) {
    standing.push_back(notice);
    m_logic.SetStandingNotices(standing);
  }
}

void CVantorPanelDlg::CreatePages() {
  m_pageTabs->CreatePages();
  m_pageTabs->SetEditedCommand([this] { m_logic.OnPagesEdited(); });
  m_pageTabs->KeysMapPage().SetPlayerKeysCommand([this] { m_logic.OnPlayerKeys(); });
  m_pageTabs->GamesPage().SetActions(&m_logic.Games());
  m_pageTabs->InsertTabs();
  m_pageTabs->ShowSelectedPage();
  m_logic.SetPressedButtonsDisplay([this](std::uint16_t flags) {
    m_pageTabs->ButtonsMapPage().UpdatePressedButtons(flags);
    if (m_aimCheck) m_aimCheck->OnGunReport(flags);
  });
  m_aimSession = std::make_unique<AimCheckSession>(m_logic, m_platform.Bus, *this);
  m_pageTabs->DriverOptionsPage().SetAimCheckCommand([this] { OnAimCheck(); });
  if (kAboutButtonOnInfoPage) m_pageTabs->InfoPage().SetAboutCommand([this] { RunAboutBox(this); });
  m_pageTabs->InfoPage().SetCopyDiagnosticsCommand([this] { OnCopyDiagnostics(); });
}

void CVantorPanelDlg::CreateTrayIcon() {
  std::function<void()> showGun;
  if (m_platform.SimulatedMice) showGun = [this] { ShowSimulatedGun(); };
  m_trayIcon = std::make_unique<CTrayIcon>([this] { OnTrayToggle(); }, [this] { BringToFront(); },
                                           [this] { OnExitCommand(true); }, showGun);
  m_trayIcon->SetIcon(AppIcon(), WxText(panel_text::kTrayTooltip));
}

void CVantorPanelDlg::BindCommands() {
  Bind(wxEVT_LISTBOX, &CVantorPanelDlg::OnSelchangeDeviceList, this, IDC_DEVICE_LIST);
  Bind(wxEVT_BUTTON, &CVantorPanelDlg::OnSubmitSettings, this, IDC_SUBMIT_SETTINGS);
  Bind(wxEVT_BUTTON, &CVantorPanelDlg::OnRefresh, this, IDC_REFRESH);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnExitCommand(false); }, IDC_EXIT);
  Bind(wxEVT_COMBOBOX, &CVantorPanelDlg::OnSelchangeProfile, this, IDC_PROFILE_COMBO);

  Bind(wxEVT_BUTTON, &CVantorPanelDlg::OnSaveProfileAs, this, IDC_SAVE_PROFILE_AS);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { ShowSimulatedGun(); }, IDC_SHOW_SIMULATED_GUN);
  Bind(wxEVT_CLOSE_WINDOW, &CVantorPanelDlg::OnClose, this);
}

void CVantorPanelDlg::BindWindowEvents() {
  // Under Wayland GTK draws the window's frame itself, and wx learns its
  // size only once the window is up: a size given before counts the frame as
  // nothing, and the window comes up smaller than its layout. It is laid out
  // again then.
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    event.Skip();
    const wxSize shown = event.GetSize(), needed = GetMinSize();
    if (shown.x < needed.x || shown.y < needed.y) CallAfter([this] { LayOut(); });
  });
  Bind(wxEVT_ICONIZE, [this](wxIconizeEvent& event) {
    if (!event.IsIconized()) m_tray.RestoredByTaskbar();
    event.Skip();
  });
  m_trayWatch.SetOwner(this);
  Bind(
      wxEVT_TIMER, [this](wxTimerEvent&) { Take(m_tray.HostChanged(CurrentTrayHost())); },
      m_trayWatch.GetId());
  // The simulated gun goes with the panel: a panel that grows (notices
  // under it) would be covered by it, and a window manager places the panel
  // only after the gun was placed under it.
  const auto keepGunBeside = [this](wxEvent& event) {
    event.Skip();
    if (m_simulatedGun && m_simulatedGun->IsShown()) PlaceSimulatedGun();
  };
  Bind(wxEVT_SIZE, keepGunBeside);
  Bind(wxEVT_MOVE, keepGunBeside);
}

// Once the pages exist: a switch at once (the game in front now) fills them.
void CVantorPanelDlg::WatchTheProgramInFront() {
  m_logic.Games().SetProgramsWithWindows(&ProgramsWithWindows);
  std::string reason;
  if (m_platform.Front && m_platform.Front->Start(m_logic.Games().FrontEvents(), reason)) {
    m_logic.Games().SetFrontSource(m_platform.Front);
    m_gamesFront = std::make_unique<GamesFileFront>(*m_platform.Front,
                                                    [this] { m_logic.Games().ReadGamesFile(); });
    m_frontWatch = std::make_unique<CEventWatch>(*m_gamesFront);
  }
  m_pageTabs->GamesPage().FillFromActions();
}

std::vector<wxWindow*> CVantorPanelDlg::TabStops() {
  std::vector<wxWindow*> stops = {m_profileCombo, m_deviceList};
  constexpr PanelControlId kButtons[] = {IDC_SUBMIT_SETTINGS, IDC_SAVE_PROFILE_AS, IDC_REFRESH,
                                         IDC_EXIT, IDC_SHOW_SIMULATED_GUN};
  for (int id : kButtons)
    if (wxWindow* button = m_layout.Control(id)) stops.push_back(button);
  stops.push_back(m_pageTabs);
  // Every page's, the hidden ones are passed over.
  for (std::size_t page = 0; page < kPageCount; ++page)
    for (wxWindow* stop : m_pageTabs->Page(page).TabStops()) stops.push_back(stop);
  return stops;
}

void CVantorPanelDlg::CreateControls() {
  m_layout.CreateControls(*this,
                          m_platform.SimulatedMice ? kSimulatedPanelTemplate : kPanelTemplate);
  m_profileCombo = new wxComboBox(this, IDC_PROFILE_COMBO, wxEmptyString, wxDefaultPosition,
                                  wxDefaultSize, 0, nullptr, wxCB_DROPDOWN);
  m_deviceList = new wxListBox(this, IDC_DEVICE_LIST, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                               wxLB_SINGLE | wxLB_ALWAYS_SB);
  m_pageTabs = new CPropertyTabCtrl(this, m_logic.Table(), kIdPageTabs);
  m_layout.Attach(IDC_PROFILE_COMBO, *m_profileCombo);
  // The combo lists the folder as it is now before it can be opened: when
  // the panel becomes the active window (a profile is saved in another
  // program) and when the combo takes the keyboard. Not once it is open:
  // GTK's open list breaks when its entries change.
  m_profileCombo->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
    event.Skip();
    m_logic.ListProfilesAgain();
  });
  Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
    event.Skip();
    if (event.GetActive()) m_logic.ListProfilesAgain();
  });
  m_layout.Attach(IDC_DEVICE_LIST, *m_deviceList);
  m_layout.Attach(kIdPageTabs, *m_pageTabs);
  // The keyboard starts in the adapter list, where a stray key changes no
  // setting: wx hands it to the first child that takes it, and the
  // template's buttons, Submit Settings first, are made before the list.
  wxWindow* first = GetChildren().GetFirst()->GetData();
  if (first != m_deviceList) m_deviceList->MoveBeforeInTabOrder(first);
  m_notices = new CNoticeLines(this);
  m_notices->Hide();
}

// The notices, when there are any, go under everything else and the
// window grows by them.
void CVantorPanelDlg::LayOut() {
  // The size grown for the notices of an earlier layout must not count:
  // the window is measured from the template every time.
  SetSizeHints(wxDefaultSize, wxDefaultSize);
  m_layout.Place();
  const wxSize client(m_layout.Grown().Window.Width, m_layout.Grown().Window.Height);
  if (!m_notices->IsShown()) {
    SetMinClientSize(client);
    SetClientSize(client);
    KeepSizeFixed(*this);
    return;
  }
  const int margin = ConvertDialogToPixels(wxSize(kMargin, 0)).x;
  m_notices->FitWidth(client.x - 2 * margin);
  m_notices->Move(wxPoint(margin, client.y));
  const wxSize grown(client.x, client.y + m_notices->GetSize().y + margin);
  SetMinClientSize(grown);
  SetClientSize(grown);
  KeepSizeFixed(*this);
}

void CVantorPanelDlg::OnSelchangeDeviceList(wxCommandEvent&) {
  m_logic.OnSelchangeDeviceList(m_deviceList->GetSelection());
}

void CVantorPanelDlg::OnSubmitSettings(wxCommandEvent&) { m_logic.OnSubmitSettings(); }

void CVantorPanelDlg::OnRefresh(wxCommandEvent&) {
  if (!m_logic.ConfirmDropEdits(panel_text::kRefreshAction)) return;
  SayReadingAdapters();
  m_logic.OnRefresh();
}

void CVantorPanelDlg::SayReadingAdapters() {
  ShowNotices({Information(std::string(panel_text::kReadingAdapters))});
  Update();
}

void CVantorPanelDlg::ReadAdaptersWhenShown() {
  SayReadingAdapters();
  CallAfter([this] {
    // Painted before the read blocks the loop.
    Update();
    m_logic.ReadAdapters();
  });
}

void CVantorPanelDlg::OnSelchangeProfile(wxCommandEvent& event) {
  m_logic.OnSelchangeProfile(event.GetSelection());
  // GTK reports a choice only when it changes the combo's chosen entry: the
  // field keeps the name but no entry stays chosen, so choosing the same
  // profile again loads it again. A refused profile has had the name before
  // it put back that way already.
  const int chosen = m_profileCombo->GetSelection();
  const wxString shown = chosen != wxNOT_FOUND
                             ? m_profileCombo->GetString(static_cast<unsigned>(chosen))
                             : m_profileCombo->GetValue();
  CallAfter([this, shown] { ShowProfileName(shown); });
}

void CVantorPanelDlg::ShowProfileName(const wxString& name) {
  m_profileCombo->ChangeValue(name);
  if (m_profileCombo->GetSelection() != wxNOT_FOUND) m_profileCombo->SetSelection(wxNOT_FOUND);
  m_profileCombo->ChangeValue(name);
}

void CVantorPanelDlg::OnSaveProfileAs(wxCommandEvent&) { m_logic.OnSaveProfileAs(); }

void CVantorPanelDlg::OnTrayToggle() { Take(m_tray.Toggle(CurrentTrayHost())); }

void CVantorPanelDlg::BringToFront() { Take(m_tray.Restore()); }

void CVantorPanelDlg::OnCopyDiagnostics() {
  const std::string text = RenderText(m_logic.MakeDiagnosticReport(CurrentWindowFacts()));
  m_logic.AddPassingNotice(CopyToClipboard(text)
                               ? Information(std::string(panel_text::kDiagnosticsCopied))
                               : Problem(std::string(panel_text::kClipboardNotOpened)));
}

WindowFacts CVantorPanelDlg::CurrentWindowFacts() const {
  WindowFacts facts;
  const wxVersionInfo wx = wxGetLibraryVersionInfo();
  facts.WxVersion = std::to_string(wx.GetMajor()) + "." + std::to_string(wx.GetMinor()) + "." +
                    std::to_string(wx.GetMicro());
  facts.NotificationArea = CTrayIcon::HostAvailable();
  const wxDisplay display(this);
  facts.DisplayWidth = display.GetGeometry().width;
  facts.DisplayHeight = display.GetGeometry().height;
  facts.DisplayScale = display.GetScaleFactor();
  facts.Simulated = m_platform.SimulatedMice != nullptr;
  if (m_platform.Hotplug) facts.HotplugNotice = m_platform.Hotplug->Notice();
  return facts;
}

TrayHost CVantorPanelDlg::CurrentTrayHost() const {
  return {CTrayIcon::HostAvailable(), m_trayIcon && m_trayIcon->IsIconInstalled()};
}

void CVantorPanelDlg::Take(TrayPresence::Step step) {
  switch (step) {
    case TrayPresence::Step::Hide:
      Hide();
      break;
    case TrayPresence::Step::Minimise:
      Iconize(true);
      break;
    case TrayPresence::Step::Show:
      Iconize(false);
      Show();
      Raise();
      break;
    case TrayPresence::Step::None:
      break;
  }
  const bool hidden = m_tray.Where() == TrayPresence::Place::Hidden;
  if (hidden && !m_trayWatch.IsRunning()) m_trayWatch.Start(kTrayWatchMs);
  if (!hidden) m_trayWatch.Stop();
}

void CVantorPanelDlg::OnClose(wxCloseEvent& event) {
  if (!event.CanVeto()) {  // the session ends: go
    OnExit();
    return;
  }
  event.Veto();
  OnTrayToggle();
}

// From the tray the question comes with the panel shown, so the user sees
// what would be dropped.
void CVantorPanelDlg::OnExitCommand(bool fromTray) {
  std::function<void()> showPanel;
  if (fromTray) showPanel = [this] { BringToFront(); };
  if (m_logic.ConfirmDropEdits(panel_text::kExitAction, showPanel)) OnExit();
}

void CVantorPanelDlg::OnAimCheck() {
  if (m_aimCheck) return;
  const std::optional<GunSettings> before = m_aimSession->Begin();
  if (!before) return;
  // The panel's controls wait: Refresh or another adapter would pull the
  // adapter away from under the check. The pages' rows say so as well.
  Disable();
  m_pageTabs->ShowRowsEnabled(false);
  m_aimCheck = new CAimCheckWindow(this, *before, *m_aimSession, [this](const AimTuning& tuning) {
    m_aimCheck = nullptr;
    m_aimSession->End(tuning);
    m_pageTabs->ShowRowsEnabled(true);
    Enable();
    Raise();
  });
  AimTheSimulatedGun();
}

void CVantorPanelDlg::AimTheSimulatedGun() {
  SimulatedHidBus* const bus = m_platform.SimulatedBus;
  const GunDevice* current = m_logic.CurrentDevice();
  if (!bus || !m_platform.SimulatedMice || !current) return;
  // The adapter's settings as it holds them now: the check's writes move
  // the cursor at once.
  const auto cursorFor = [bus, path = current->DevicePath](wxPoint aimed, wxSize screen) {
    GunSettings held = ProfileDefaultSettings();
    for (const SimulatedAdapter& adapter : bus->Adapters())
      if (adapter.Path == path) DecodeSettingsReport(adapter.Stored, held);
    const ScreenPoint cursor = SimulatedAim({aimed.x, aimed.y}, screen.x, screen.y, held);
    return wxPoint(cursor.X, cursor.Y);
  };
  m_aimCheck->AimSimulatedGun({cursorFor, [this](bool down) {
                                 SendSimulatedReport(down ? ButtonFlags::Button1Down
                                                          : ButtonFlags::Button1Up);
                               }});
}

// The window goes only when the loop is idle again; the gun must not type
// in between, and nothing it holds may stay down.
void CVantorPanelDlg::OnExit() {
  // A request to end may come while a question of Exit is open; the
  // answer then finds the panel gone.
  if (m_exited) return;
  m_exited = true;
  if (m_aimCheck) m_aimCheck->PutBackAndClose();
  m_frontWatch.reset();
  m_logic.OnExit();
  m_trayWatch.Stop();  // the icon goes now, the window later: it must not show meanwhile
  if (m_trayIcon) m_trayIcon->RemoveIcon();
  Destroy();
}

void CVantorPanelDlg::OnEndRequest() { OnExit(); }

void CVantorPanelDlg::ShowSimulatedGun() {
  if (!m_platform.SimulatedMice) return;
  if (!m_simulatedGun) {
    m_simulatedGun = new CSimulatedGunDlg(
        this, {[this](std::uint16_t flags) { SendSimulatedReport(flags); },
               [this] { PullOutSimulatedAdapter(); }, [this] { PlugInSimulatedAdapters(); }});
    // Gone only with the session or the panel; not looked at afterwards.
    m_simulatedGun->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& event) {
      if (event.GetEventObject() == m_simulatedGun) m_simulatedGun = nullptr;
      event.Skip();
    });
  }
  if (!m_simulatedGun->IsShown()) PlaceSimulatedGun();
  m_simulatedGun->Show();
  m_simulatedGun->Raise();
}

void CVantorPanelDlg::PlaceSimulatedGun() {
  const wxSize gun = m_simulatedGun->GetSize();
  const PixelRect display = Pixels(wxDisplay(this).GetClientArea());
  PixelRect panel = Pixels(GetScreenRect());
  // On a small screen the panel goes up to make room under it, but never
  // while the user drags it.
  const auto raised = PanelRaisedForRoom(panel, {gun.x, gun.y}, display);
  if (raised && !wxGetMouseState().ButtonIsDown(wxMOUSE_BTN_ANY)) {
    panel = *raised;
    Move(panel.X, panel.Y);
  }
  const PixelRect placed = PlaceBesidePanel(panel, {gun.x, gun.y}, display);
  m_simulatedGun->Move(placed.X, placed.Y);
}

void CVantorPanelDlg::SendSimulatedReport(std::uint16_t flags) {
  const GunDevice* current = m_logic.CurrentDevice();
  if (m_platform.SimulatedMice && current)
    m_platform.SimulatedMice->Inject(current->DevicePath, flags, m_logic.InputHandler());
}

void CVantorPanelDlg::PullOutSimulatedAdapter() {
  const GunDevice* current = m_logic.CurrentDevice();
  if (!m_platform.SimulatedHotplug || !current) return;
  if (m_platform.SimulatedHotplug->Unplug(current->DevicePath)) ReadHotplugChanges();
}

void CVantorPanelDlg::PlugInSimulatedAdapters() {
  if (!m_platform.SimulatedHotplug) return;
  const std::vector<std::string> pulledOut = m_platform.SimulatedHotplug->PulledOut();
  for (const std::string& path : pulledOut) m_platform.SimulatedHotplug->PlugIn(path);
  if (!pulledOut.empty()) ReadHotplugChanges();
}

// The simulated monitor has no descriptor: its changes are read at once.
void CVantorPanelDlg::ReadHotplugChanges() {
  if (m_platform.Hotplug) m_platform.Hotplug->Dispatch(-1);
}

void CVantorPanelDlg::OnWindowMessage(std::uint32_t message, std::uintptr_t wParam,
                                      std::intptr_t lParam) {
  for (CEventWatch* watch : {m_miceWatch.get(), m_hotplugWatch.get(), m_frontWatch.get()})
    if (watch) watch->OnWindowMessage(message, wParam, lParam);
}

#ifdef __WXMSW__
void CVantorPanelDlg::AddAboutToSystemMenu() {
  const HMENU menu = ::GetSystemMenu(static_cast<HWND>(GetHWND()), FALSE);
  if (!menu) return;
  const std::string text(kAboutCommandText);
  ::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  ::AppendMenuA(menu, MF_STRING, kIdAboutSystemCommand, text.c_str());
}

WXLRESULT CVantorPanelDlg::MSWWindowProc(WXUINT message, WXWPARAM wParam, WXLPARAM lParam) {
  if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == kIdAboutSystemCommand) {
    RunAboutBox(this);
    return 0;
  }
  OnWindowMessage(message, wParam, lParam);
  return wxDialog::MSWWindowProc(message, wParam, lParam);
}
#endif

void CVantorPanelDlg::ClearDeviceList() { m_deviceList->Clear(); }
void CVantorPanelDlg::AppendDevice(const std::string& name) { m_deviceList->Append(WxText(name)); }
void CVantorPanelDlg::SelectDevice(int index) { m_deviceList->SetSelection(index); }
void CVantorPanelDlg::MarkDevice(int index, bool held) {
  if (index >= 0 && static_cast<unsigned>(index) < m_deviceList->GetCount())
    m_deviceList->SetString(
        static_cast<unsigned>(index),
        WxText(panel_text::ListedName(static_cast<std::size_t>(index) + 1, held)));
}
void CVantorPanelDlg::StorePagesToSettings() { m_pageTabs->StorePagesToSettings(); }
void CVantorPanelDlg::ReadPagesInto(GunSettings& settings) { m_pageTabs->ReadPagesInto(settings); }
void CVantorPanelDlg::TakeDriverOptions(const GunSettings& settings,
                                        std::span<const std::size_t> options) {
  m_pageTabs->DriverOptionsPage().TakeValues(settings, options);
}

void CVantorPanelDlg::TakeKeys(const GunSettings& settings) {
  if (m_pageTabs->PagesCreated()) m_pageTabs->KeysMapPage().TakeValues(settings);
}

void CVantorPanelDlg::RefillPages() {
  // Settings put back as the adapters are first read come before the pages,
  // which are filled from the device table as they are made.
  if (!m_pageTabs->PagesCreated()) return;
  m_pageTabs->ButtonsMapPage().FillFromSettings();
  m_pageTabs->KeysMapPage().FillFromSettings();
  m_pageTabs->DriverOptionsPage().FillFromSettings();
  m_pageTabs->GamesPage().FillFromActions();
}

// The text stays: a list made anew keeps showing the name it showed.
void CVantorPanelDlg::ClearProfiles() {
  const wxString shown = m_profileCombo->GetValue();
  m_profileCombo->Clear();
  m_profileCombo->ChangeValue(shown);
}
void CVantorPanelDlg::AppendProfile(const std::string& name) {
  m_profileCombo->Append(WxText(name));
}
// The name is shown with no entry chosen, so that choosing any entry, the
// shown one too, is a change that GTK reports.
void CVantorPanelDlg::SelectProfile(int index) {
  if (index >= 0 && static_cast<unsigned>(index) < m_profileCombo->GetCount())
    ShowProfileName(m_profileCombo->GetString(static_cast<unsigned>(index)));
}

void CVantorPanelDlg::ShowMessage(const PanelMessage& message) {
  m_platform.Dialogs.ShowMessage(this, message);
}
bool CVantorPanelDlg::AskYesNo(const std::string& question) {
  return m_platform.Dialogs.AskYesNo(this, question);
}
std::optional<int> CVantorPanelDlg::ChoosePlayer(int player) {
  return m_platform.Dialogs.ChoosePlayer(this, player);
}

std::optional<std::filesystem::path> CVantorPanelDlg::ChooseProfileToSave(
    const std::filesystem::path& folder) {
  return m_platform.Dialogs.ChooseProfileToSave(this, folder);
}

void CVantorPanelDlg::ShowNotices(const std::vector<Notice>& notices) {
  // Said again after every edit on a page: the window is laid out again
  // only when the sentences change.
  const bool changed = m_notices->ShowNotices(notices);
  if (!changed && m_notices->IsShown() == !notices.empty()) return;
  m_notices->Show(!notices.empty());
  if (m_pageTabs && m_pageTabs->GetPageCount() > 0) LayOut();
}

}  // namespace vantor
