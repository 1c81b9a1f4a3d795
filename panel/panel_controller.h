// The main panel's behaviour without its window: the device list and the
// current device, Submit Settings, Refresh, the profile commands, the
// gun's mouse reports and the notices. Profiles per game are its
// PanelGames'. The wx dialog forwards its events here and implements
// PanelView.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "device/discovery.h"
#include "device/gun_device.h"
#include "device/hid_bus.h"
#include "device/hotplug_monitor.h"
#include "device/owned_device_table.h"
#include "diagnostics/diagnostic_report.h"
#include "input/device_list_view.h"
#include "input/input_router.h"
#include "input/key_sink.h"
#include "input/mouse_source.h"
#include "input/shared_keys.h"
#include "panel/notice_history.h"
#include "panel/panel_games.h"
#include "panel/panel_notices.h"
#include "panel/panel_report.h"
#include "panel/panel_view.h"
#include "panel/unsubmitted_edits.h"
#include "profiles/restore_record.h"

namespace vantor {

class PanelController final : public DeviceListView, private PanelGamesHost {
 public:
  // mice are listened to for the listed adapters, keys get their remapped
  // key presses. profilesFolder is where profiles are listed, loaded and
  // saved; nothing when this machine gives no such place (the combo stays
  // empty).
  PanelController(HidBus& bus, MouseSource& mice, KeySink& keys, PanelView& view,
                  std::optional<std::filesystem::path> profilesFolder);
  // Releases the held keys and the devices, as the window's destruction
  // does.
  ~PanelController();
  PanelController(const PanelController&) = delete;
  PanelController& operator=(const PanelController&) = delete;

  // Discovery, the device list with its first adapter current, the
  // profile combo, the notices. The pages are created afterwards and read the current
  // device as they initialise. Without readAdapters the list starts empty,
  // for a window that shows itself before it reads them (ReadAdapters).
  void Start(bool readAdapters = true);
  // The adapters read as Refresh reads them, for a window that is shown by
  // now: an adapter slow to answer keeps the window waiting no longer than
  // the read itself.
  void ReadAdapters() { ReadAgain(); }

  void OnSelchangeDeviceList(int selected);
  // Writes the current device and reads its settings back: a notice says
  // whether it keeps what was sent, and names each value it kept otherwise.
  // A failed transfer is a message box, and a notice too where the bus
  // says why the settings were not kept.
  void OnSubmitSettings();
  // Drops every unsubmitted edit and reads the adapters afresh; the profile
  // combo and the current tab stay as they are. The keys the adapters held
  // go up first. The window asks ConfirmDropEdits before.
  void OnRefresh();
  // A page's value changed: the notice of edits not submitted follows, and
  // a switch of profiles that waited for the edits to go may go ahead.
  void OnPagesEdited() {
    ShowNotices();
    m_games.Settle();
  }
  // "Player keys..." on Keys Mapping: the pages' values, Buttons Mapping's
  // edits included, decide which remaps get the chosen player's keys, and
  // the Keys Mapping page shows them, an edit like any other. Where Start
  // or Select has no mouse button of its own, a message says so before any
  // question and nothing changes.
  void OnPlayerKeys();
  // Before Refresh or Exit (action: panel_text::kRefreshAction,
  // kExitAction) drops what Submit Settings has not sent: when an adapter
  // holds such edits, asks once whether to do the action and drop them,
  // after beforeAsking (the window shows itself there). True when there is
  // nothing to lose or the answer is Yes.
  bool ConfirmDropEdits(std::string_view action, const std::function<void()>& beforeAsking = {});
  // Adapters plugged in or pulled out while the panel runs. One pulled out
  // is listened to no more, the keys it held go up and its handles close at
  // once; one plugged in is listed by the next Refresh, which is the user's
  // choice because it drops unsubmitted edits. The device list stays as it
  // is meanwhile, and a passing notice says what happened until the next
  // Refresh.
  void OnNodeChanges(const std::vector<NodeChange>& changes);

  // Exit: the adapters' mice are no longer listened to and every key still
  // held for them goes up. The window goes afterwards.
  void OnExit();

  // The record of settings from before (null: in memory only, at first);
  // set before Start, which puts back what a run that ended hard left in it.
  void KeepSettingsBeforeIn(RestoreRecord* record) {
    m_record = record;
    m_games.KeepBeforeIn(record);
  }
  // The aim check's side of it: the adapter's settings as the check finds
  // them go on disk, unless a game's profile put older ones there (then
  // added stays false). False, with a notice, when they could not be kept.
  bool KeepSettingsBefore(const GunDevice& adapter, const GunSettings& before, bool& added);
  void ForgetSettingsBefore(const GunDevice& adapter);
  // The display is gone and the window with it: no toolkit call may follow.
  // Every key goes up and every adapter this panel changed gets its
  // settings from before back straight from the record.
  void PutBackWithoutWindow();

  // Loads the chosen profile into the current device and shows it; the
  // adapter is written only by Submit Settings. Edits to the current
  // device that were not submitted are dropped only after the user agrees. A file that is no
  // profile changes nothing: the message says why, and the combo shows the entry it showed before.
  void OnSelchangeProfile(int selected);
  // The profile combo lists the Profiles folder as it is now, showing the
  // name it showed (when that profile is gone, the view keeps its text).
  // At Refresh, and before the combo is opened.
  void ListProfilesAgain();
  // Collects the pages and saves the current device's settings under a name
  // the user chooses, then lists the profiles again.
  void OnSaveProfileAs();

  // The table the pages read and edit; it stays the controller's, which
  // frees it (on Refresh, when it goes) and tells the pages to refill.
  DeviceTable& Table() { return *m_table; }
  // The listed adapters in list order; what each list line stands for.
  const std::vector<GunDevice*>& DeviceList() const { return m_deviceList; }
  std::span<GunDevice* const> ListedDevices() const override { return m_deviceList; }
  GunDevice* CurrentDevice() const override { return m_table->CurrentDevice; }

  // Where the mouse source hands each report of a listened-to mouse: to
  // routing, then to the switching of profiles per game, which may wait for
  // the gun's buttons to go up.
  MouseReportHandler& InputHandler() { return m_games.Reports(); }

  // Profiles per game: the Games page's actions and the switching.
  PanelGames& Games() { return m_games; }
  // The Buttons Mapping page's pressed-button display.
  void SetPressedButtonsDisplay(std::function<void(std::uint16_t flags)> display) {
    m_router.SetPressedButtonsDisplay(std::move(display));
  }

  // While paused, no gun button types its key; pausing lets go of what is
  // held first.
  // A switch of profiles per game that waited for the check goes ahead.
  void PauseKeys(bool paused) {
    m_router.PauseKeys(paused);
    if (!paused) m_games.Settle();
  }
  // Settings were written to the adapter outside Submit Settings: those are
  // what it was last submitted with.
  void AdapterHolds(const GunDevice& adapter, const GunSettings& settings) {
    m_sent.Remember(adapter, settings);
  }
  // A notice shown under the window until the next Refresh.
  void AddPassingNotice(Notice notice) {
    m_notices.AddPassing(std::move(notice));
    ShowNotices();
  }

  // The sentences shown under the window lately, with the time each came.
  const NoticeHistory& ShownNotices() const { return m_history; }
  // The report for whoever helps the user: the listed adapters with what
  // their last open, read and submit said, the system's checks, the
  // Profiles folder, the program in front, the sentences shown lately, and
  // what only the window knows. Never a key the gun typed, nor a profile's
  // contents.
  DiagnosticReport MakeDiagnosticReport(const WindowFacts& window) const;
  // Where the times of the notices come from (tests tell them).
  void SetClock(std::function<std::chrono::system_clock::time_point()> clock) {
    m_clock = std::move(clock);
  }

  // The standing notices: sentences that stay shown under the device list,
  // besides those of the last discovery (e.g. why key presses are off).
  void SetStandingNotices(std::vector<std::string> lines);
  // Runs after every rebuild of the device list (start and Refresh), once
  // the mouse source listens to the new list, and at Exit, once it listens
  // to none: the window watches the source's descriptors afresh there.
  void SetDeviceListObserver(std::function<void()> observer) {
    m_onDeviceList = std::move(observer);
  }

 private:
  void Discover();
  void ReadAgain();
  // The names of the listed adapters, or of the current device alone, whose
  // settings in the panel, the pages' included, were not submitted.
  std::vector<std::string> AdaptersWithEdits(bool currentOnly);
  bool AskToDrop(const std::vector<std::string>& adapters, std::string_view action,
                 const std::function<void()>& beforeAsking = {});
  void FillDeviceList();
  // The adapter's line in the device list follows what its gun holds.
  void MarkHeld(const GunDevice& adapter, bool held);
  void ListenTo(std::span<GunDevice* const> adapters);
  void EmptyDeviceList();
  void ReleaseTable();
  void FillProfileCombo();
  std::vector<std::string> ProfilesNow() const;
  std::string CurrentDeviceName() const;
  std::string RecordKey(const GunDevice& adapter) const;

  // PanelGamesHost.
  const std::vector<std::string>& ProfileNames() const override { return m_profileNames; }
  // Each listed adapter's name and settings, the pages' edits in the
  // current one's.
  std::vector<AdapterKeys> ListedKeys();
  bool AdapterHasEdits(const GunDevice& adapter) override;
  void AdapterTookSettings(const GunDevice& adapter) override;
  void ShowNotices() override;

  HidBus& m_bus;
  MouseSource& m_mice;
  PanelView& m_view;
  // Freed on Refresh and when the panel goes, after the keys went up.
  OwnedDeviceTable m_table;
  std::vector<GunDevice*> m_deviceList;
  // Holds m_deviceLock, taken while the device list is built, emptied or
  // consulted and while the current device changes.
  InputRouter m_router;
  std::vector<DeviceProblem> m_problems;
  PanelNotices m_notices;
  NoticeHistory m_history;
  // What the last submit of each listed adapter said, for the report.
  std::map<const GunDevice*, std::string> m_submitSaid;
  std::function<std::chrono::system_clock::time_point()> m_clock = [] {
    return std::chrono::system_clock::now();
  };
  // What each listed adapter was last read or submitted with.
  UnsubmittedEdits m_sent;
  std::function<void()> m_onDeviceList;
  std::optional<std::filesystem::path> m_profilesFolder;
  std::vector<std::string> m_profileNames;  // file names, in combo order
  // The combo's entry the settings came from, or the first; -1 when that
  // profile is no longer listed.
  int m_shownProfile = 0;
  RestoreRecord* m_record = nullptr;
  // Declared last, so it goes first: its end puts the settings from before
  // back through the members above.
  PanelGames m_games;
};

}  // namespace vantor
