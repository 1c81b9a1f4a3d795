#include "panel/panel_controller.h"

#include <algorithm>
#include <set>

#include "device/checked_submit.h"
#include "device/listed_adapters.h"
#include "input/shared_keys.h"
#include "pages/player_keys.h"
#include "pages/submit_sentence.h"
#include "panel/panel_messages.h"
#include "profiles/profile_file.h"
#include "profiles/profile_folder.h"

namespace vantor {

PanelController::PanelController(HidBus& bus, MouseSource& mice, KeySink& keys, PanelView& view,
                                 std::optional<std::filesystem::path> profilesFolder)
    : m_bus(bus),
      m_mice(mice),
      m_view(view),
      m_table(bus),
      m_router(*this, keys),
      m_profilesFolder(profilesFolder),
      m_games(bus, m_router, view, m_notices, *this, std::move(profilesFolder)) {
  m_router.SetHeldDisplay([this](const GunDevice& adapter, bool held) { MarkHeld(adapter, held); });
}

// The settings from before a game's profile go back while the entries are
// still there.
PanelController::~PanelController() {
  m_games.Stop();
  m_deviceList.clear();
  ReleaseTable();
}

void PanelController::Start(bool readAdapters) {
  if (readAdapters) Discover();
  {
    std::lock_guard lock(m_router.DeviceLock());
    FillDeviceList();
  }
  FillProfileCombo();
  m_games.Load();
  m_games.TellOfAdapters();
  ListenTo(m_deviceList);
}

// The old watches end with whatever they had not read, releases too: the
// keys go up before.
void PanelController::ListenTo(std::span<GunDevice* const> adapters) {
  m_router.ReleaseHeldKeys();
  m_mice.WatchAdapters(adapters);
  ShowNotices();
  if (m_onDeviceList) m_onDeviceList();
}

void PanelController::Discover() {
  m_problems.clear();
  // A failed or empty discovery leaves no entry, so the list stays empty.
  DiscoverDevices(m_bus, *m_table, &m_problems);
}

void PanelController::FillDeviceList() {
  m_deviceList = ListedAdapters(*m_table);
  m_sent.Forget();
  for (std::size_t i = 0; i < m_deviceList.size(); ++i) {
    m_view.AppendDevice(AdapterDisplayName(i + 1));
    m_sent.Remember(*m_deviceList[i]);
  }
  if (!m_deviceList.empty()) {
    m_view.SelectDevice(0);
    m_table->CurrentDevice = m_deviceList.front();
  }
}

// Only the line: a gun in hand is no choice of the user's, so neither the
// selection nor the pages change.
void PanelController::MarkHeld(const GunDevice& adapter, bool held) {
  const auto listed = std::find(m_deviceList.begin(), m_deviceList.end(), &adapter);
  if (listed != m_deviceList.end())
    m_view.MarkDevice(static_cast<int>(listed - m_deviceList.begin()), held);
}

void PanelController::EmptyDeviceList() {
  m_deviceList.clear();
  m_view.ClearDeviceList();
}

// The translator remembers what it pressed, so this works while the
// entries go as well.
void PanelController::ReleaseTable() {
  m_router.ReleaseHeldKeys();
  m_submitSaid.clear();
  m_table.Free();
}

void PanelController::OnSelchangeDeviceList(int selected) {
  GunDevice* const old = m_table->CurrentDevice;
  {
    std::lock_guard lock(m_router.DeviceLock());
    if (m_deviceList.empty() || selected < 0 ||
        static_cast<std::size_t>(selected) >= m_deviceList.size())
      return;
    m_view.StorePagesToSettings();
    m_table->CurrentDevice = m_deviceList[static_cast<std::size_t>(selected)];
  }
  if (m_table->CurrentDevice != old) m_view.RefillPages();
  ShowNotices();
}

void PanelController::OnSubmitSettings() {
  if (!m_table->CurrentDevice) {
    m_view.ShowMessage({panel_text::kNoDeviceCaption, std::string(panel_text::kNoDeviceText)});
    return;
  }
  m_view.StorePagesToSettings();
  const CheckedSubmit submit = SubmitAndReadBack(m_bus, *m_table->CurrentDevice);
  // Only the last submit is said: an older sentence may be untrue by now.
  m_notices.SetSubmit({});
  if (submit.Outcome == SubmitOutcome::NotAccepted) {
    // The box is the one every failed write shows; where the bus knows why
    // the settings were not kept, the sentence under the window says it,
    // already there while the box is open.
    if (!submit.NotKeptReason.empty())
      m_notices.SetSubmit(SubmitNotice(CurrentDeviceName(), submit));
    m_submitSaid[m_table->CurrentDevice] = submit.NotKeptReason.empty()
                                               ? std::string(panel_text::kSubmitErrorText)
                                               : SubmitNotice(CurrentDeviceName(), submit).Text;
    ShowNotices();
    m_view.ShowMessage(
        {panel_text::kSubmitErrorCaption, std::string(panel_text::kSubmitErrorText)});
    return;
  }
  m_sent.Remember(*m_table->CurrentDevice);
  m_notices.SetSubmit(SubmitNotice(CurrentDeviceName(), submit));
  m_submitSaid[m_table->CurrentDevice] = SubmitNotice(CurrentDeviceName(), submit).Text;
  ShowNotices();
  m_games.Settle();  // a switch may have waited for these edits
}

// A refusal is a message box, not a notice: it answers the click at once,
// and nothing stays wrong that a line under the window would have to
// follow.
void PanelController::OnPlayerKeys() {
  const GunDevice* current = m_table->CurrentDevice;
  if (!current) {
    m_view.ShowMessage({panel_text::kNoDeviceCaption, std::string(panel_text::kNoDeviceText)});
    return;
  }
  GunSettings shown = current->Settings;
  m_view.ReadPagesInto(shown);
  GunSettings tried = shown;
  if (const std::string refusal = ApplyPlayerKeys(1, tried); !refusal.empty()) {
    m_view.ShowMessage({player_text::kTitle, refusal});
    return;
  }
  const std::optional<int> player = m_view.ChoosePlayer(PlayerOf(shown));
  if (!player || *player < 1 || *player > kPlayerCount) return;
  ApplyPlayerKeys(*player, shown);
  m_view.TakeKeys(shown);
  OnPagesEdited();
}

std::string PanelController::CurrentDeviceName() const {
  return AdapterDisplayName(AdapterNumber(m_deviceList, m_table->CurrentDevice));
}

void PanelController::OnRefresh() { ReadAgain(); }

void PanelController::ReadAgain() {
  {
    // The input path must not see entries that are about to go.
    std::lock_guard lock(m_router.DeviceLock());
    EmptyDeviceList();
    ReleaseTable();
  }
  m_notices.ForgetUntilRefresh();
  Discover();
  {
    std::lock_guard lock(m_router.DeviceLock());
    FillDeviceList();
  }
  m_view.RefillPages();
  ListProfilesAgain();
  m_games.Load();
  m_games.TellOfAdapters();
  ListenTo(m_deviceList);
}

void PanelController::OnNodeChanges(const std::vector<NodeChange>& changes) {
  bool addedNotice = false;
  bool watchesChanged = false;
  std::vector<NodeChange> all;
  for (const NodeChange& change : changes) {
    if (change.What != NodeChange::Action::Rescan) {
      all.push_back(change);
      continue;
    }
    // The adapters whose handles are open, against what is on the bus.
    std::vector<std::string> held;
    for (std::size_t i = 0; m_table->Entries && i < m_table->Count; ++i) {
      const GunDevice& adapter = (*m_table->Entries)[i];
      if (adapter.DeviceHandle != kInvalidHandle &&
          std::find(held.begin(), held.end(), adapter.DevicePath) == held.end())
        held.push_back(adapter.DevicePath);
    }
    for (NodeChange& since : ChangesSince(m_bus, held)) all.push_back(std::move(since));
  }
  for (const NodeChange& change : all) {
    if (change.Node != NodeChange::Kind::Settings) continue;
    if (change.What == NodeChange::Action::Added) {
      if (!IsAdapterPath(m_bus, change.Path)) continue;
      m_notices.AddPassing(Information(std::string(panel_text::kAdapterPluggedIn)));
      addedNotice = true;
      continue;
    }
    if (!CloseAdapter(m_bus, *m_table, change.Path)) continue;
    m_mice.StopWatching(change.Path, m_router);
    watchesChanged = true;
    const auto listed =
        std::find_if(m_deviceList.begin(), m_deviceList.end(),
                     [&](const GunDevice* adapter) { return adapter->DevicePath == change.Path; });
    if (listed == m_deviceList.end()) continue;
    const std::size_t number = AdapterNumber(m_deviceList, *listed);
    m_games.OnAdapterRemoved({(*listed)->PortPath, number});
    m_notices.AddPassing(Information(panel_text::AdapterUnplugged(AdapterDisplayName(number))));
    addedNotice = true;
  }
  if (addedNotice || watchesChanged) ShowNotices();
  if (watchesChanged && m_onDeviceList) m_onDeviceList();
}

void PanelController::OnExit() {
  m_games.Stop();
  ListenTo({});
}

std::vector<std::string> PanelController::AdaptersWithEdits(bool currentOnly) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < m_deviceList.size(); ++i) {
    if (currentOnly && m_deviceList[i] != m_table->CurrentDevice) continue;
    if (AdapterHasEdits(*m_deviceList[i])) names.push_back(AdapterDisplayName(i + 1));
  }
  return names;
}

std::vector<AdapterKeys> PanelController::ListedKeys() {
  std::vector<AdapterKeys> listed;
  for (std::size_t i = 0; i < m_deviceList.size(); ++i) {
    AdapterKeys keys{AdapterDisplayName(i + 1), m_deviceList[i]->Settings};
    if (m_deviceList[i] == m_table->CurrentDevice) m_view.ReadPagesInto(keys.Settings);
    listed.push_back(std::move(keys));
  }
  return listed;
}

bool PanelController::AdapterHasEdits(const GunDevice& adapter) {
  GunSettings held = adapter.Settings;
  if (&adapter == m_table->CurrentDevice) m_view.ReadPagesInto(held);
  return m_sent.Differs(adapter, held);
}

bool PanelController::ConfirmDropEdits(std::string_view action,
                                       const std::function<void()>& beforeAsking) {
  return AskToDrop(AdaptersWithEdits(false), action, beforeAsking);
}

bool PanelController::AskToDrop(const std::vector<std::string>& adapters, std::string_view action,
                                const std::function<void()>& beforeAsking) {
  if (adapters.empty()) return true;
  if (beforeAsking) beforeAsking();
  return m_view.AskYesNo(panel_text::DropEditsQuestion(adapters, action));
}

void PanelController::AdapterTookSettings(const GunDevice& adapter) {
  m_sent.Remember(adapter);
  if (&adapter == m_table->CurrentDevice) m_view.RefillPages();
}

void PanelController::FillProfileCombo() {
  m_view.ClearProfiles();
  m_profileNames.clear();
  if (m_profilesFolder && ProfilesFolderExists(*m_profilesFolder))
    m_profileNames = ListProfiles(*m_profilesFolder);
  else
    EnsureProfilesFolder(m_profilesFolder);
  for (const std::string& name : m_profileNames) m_view.AppendProfile(ProfileDisplayName(name));
  // Shows the first name without loading it: only the user's choice loads.
  m_shownProfile = 0;
  m_view.SelectProfile(m_shownProfile);
}

// Another program (a second panel, vantorctl, a file manager) may have
// saved or removed profiles since the combo was filled.
std::vector<std::string> PanelController::ProfilesNow() const {
  if (!m_profilesFolder || !ProfilesFolderExists(*m_profilesFolder)) return {};
  return ListProfiles(*m_profilesFolder);
}

void PanelController::ListProfilesAgain() {
  std::vector<std::string> names = ProfilesNow();
  if (names == m_profileNames) return;
  const bool showsOne =
      m_shownProfile >= 0 && static_cast<std::size_t>(m_shownProfile) < m_profileNames.size();
  const std::string shown =
      showsOne ? m_profileNames[static_cast<std::size_t>(m_shownProfile)] : "";
  m_profileNames = std::move(names);
  m_view.ClearProfiles();
  for (const std::string& name : m_profileNames) m_view.AppendProfile(ProfileDisplayName(name));
  const auto still = std::find(m_profileNames.begin(), m_profileNames.end(), shown);
  m_shownProfile =
      still == m_profileNames.end() ? -1 : static_cast<int>(still - m_profileNames.begin());
  m_view.SelectProfile(m_shownProfile);
}

void PanelController::OnSelchangeProfile(int selected) {
  if (!m_profilesFolder || selected < 0 ||
      static_cast<std::size_t>(selected) >= m_profileNames.size())
    return;
  const std::string& name = m_profileNames[static_cast<std::size_t>(selected)];
  GunDevice* const current = m_table->CurrentDevice;
  const auto path = ListedProfilePath(*m_profilesFolder, name);
  if (!current || !path) {
    m_view.SelectProfile(m_shownProfile);
    return;
  }
  // Values out of the pages' limits are kept within them, as the pages
  // would show them; the repeat rates, which no page stores, too.
  std::vector<LimitedValue> limited;
  std::string reason;
  GunSettings loaded = current->Settings;
  if (!LoadProfileWithinLimits(*path, loaded, limited, &reason)) {
    // The combo must not name a profile the settings do not hold.
    m_view.SelectProfile(m_shownProfile);
    m_view.ShowMessage(
        {panel_text::kErrorCaption, panel_text::ProfileNotLoaded(name, reason), MessageIcon::Stop});
    return;
  }
  // Asked only once the profile can replace them.
  if (!AskToDrop(AdaptersWithEdits(true), panel_text::LoadAction(ProfileDisplayName(name)))) {
    m_view.SelectProfile(m_shownProfile);
    return;
  }
  current->Settings = loaded;
  m_shownProfile = selected;
  m_view.RefillPages();
  ShowNotices();
}

void PanelController::OnSaveProfileAs() {
  GunDevice* const current = m_table->CurrentDevice;
  if (!current) {
    m_view.ShowMessage({panel_text::kErrorCaption, std::string(panel_text::kNoProfileDeviceText),
                        MessageIcon::Stop});
    return;
  }
  EnsureProfilesFolder(m_profilesFolder);
  const auto chosen =
      m_view.ChooseProfileToSave(m_profilesFolder.value_or(std::filesystem::path()));
  if (!chosen) return;
  m_view.StorePagesToSettings();
  std::string reason;
  if (!SaveProfile(*chosen, current->Settings, &reason))
    m_view.ShowMessage({panel_text::kErrorCaption,
                        panel_text::ProfileNotSaved(chosen->string(), reason), MessageIcon::Stop});
  m_view.ClearProfiles();
  FillProfileCombo();
}

void PanelController::SetStandingNotices(std::vector<std::string> lines) {
  m_notices.SetStanding(std::move(lines));
  ShowNotices();
}

void PanelController::ShowNotices() {
  m_notices.SetSharedKeys(SharedKeySentences(ListedKeys()));
  const std::vector<Notice> lines =
      m_notices.Lines(m_problems, m_mice.Notices(), AdaptersWithEdits(false));
  m_history.Shown(lines, m_clock());
  m_view.ShowNotices(lines);
}

std::string PanelController::RecordKey(const GunDevice& adapter) const {
  return RestoreRecordKey(adapter.PortPath, AdapterNumber(m_deviceList, &adapter));
}

bool PanelController::KeepSettingsBefore(const GunDevice& adapter, const GunSettings& before,
                                         bool& added) {
  added = false;
  if (!m_record) return true;
  std::string reason;
  const auto kept = m_record->Keep(RecordKey(adapter), before, reason);
  if (kept == RestoreRecord::Kept::Failed) {
    AddPassingNotice(Problem(panel_text::AimBeforeNotKept(
        AdapterDisplayName(AdapterNumber(m_deviceList, &adapter)), reason)));
    return false;
  }
  added = kept == RestoreRecord::Kept::Added;
  return true;
}

void PanelController::ForgetSettingsBefore(const GunDevice& adapter) {
  std::string problem;
  if (m_record && !m_record->Forget(RecordKey(adapter), problem))
    AddPassingNotice(Problem(problem));
}

// Through the bus alone: the window, the pages and the notices are the
// toolkit's, which has nothing left to draw on.
void PanelController::PutBackWithoutWindow() {
  m_router.ReleaseHeldKeys();
  if (!m_record) return;
  const std::set<std::string> ours = m_record->Ours();
  for (const std::string& key : ours) {
    std::string problem;
    const std::optional<GunSettings> before = m_record->Find(key, problem);
    GunDevice* adapter = nullptr;
    for (GunDevice* listed : m_deviceList)
      if (RecordKey(*listed) == key) adapter = listed;
    if (!before || !adapter || adapter->DeviceHandle == kInvalidHandle) continue;
    adapter->Settings = *before;
    if (SubmitAndReadBack(m_bus, *adapter).Outcome != SubmitOutcome::NotAccepted)
      m_record->Forget(key, problem);
  }
}

}  // namespace vantor
