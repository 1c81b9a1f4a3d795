// Profiles per game in the panel: the Games page's assignments, kept in the
// games file of the Profiles folder, and the switching, which sends through
// the same checked submit as Submit Settings and waits for the adapter's
// edits and held buttons.
#include <algorithm>
#include <set>

#include "device/checked_submit.h"
#include "device/listed_adapters.h"
#include "profiles/profile_file.h"
#include "profiles/profile_folder.h"
#include "panel/panel_controller.h"
#include "panel/panel_messages.h"

namespace vantor {

void PanelController::ReportsThenGames::OnRawMouseInput(const MouseReport& report) {
  m_panel.m_router.OnRawMouseInput(report);
  m_panel.m_switcher.Settle();
}

void PanelController::ReportsThenGames::OnReportsEnd(std::string_view source) {
  m_panel.m_router.OnReportsEnd(source);
  m_panel.m_switcher.Settle();
}

// The file as it is now, each time: another program (vantorctl, an
// editor) may change it while the panel runs, and a copy kept here would
// hide its changes. A file that cannot be read assigns nothing and says why
// under the window, once, until it reads again.
std::vector<GameAssignment> PanelController::ReadGames() {
  GamesFile games;
  std::string problem;
  if (m_profilesFolder) {
    const auto path = GamesFilePath(*m_profilesFolder);
    std::string reason;
    if (!LoadGamesFile(path, games, &reason)) {
      games = GamesFile();
      problem = GamesFileNotRead(path, reason);
    }
  }
  SetGamesProblem(std::move(problem));
  std::vector<GameAssignment> assignments = games.Assignments();
  if (m_front) m_front->Watch(GamePrograms(assignments));
  return assignments;
}

void PanelController::SetGamesProblem(std::string problem) {
  if (problem == m_gamesProblem) return;
  m_gamesProblem = std::move(problem);
  ShowNotices();
}

void PanelController::LoadGames() { TakeAssignments(ReadGames()); }

// Handed on only when they changed: the switching tries again what failed
// whenever it gets assignments.
void PanelController::TakeAssignments(std::vector<GameAssignment> assignments) {
  if (m_front) m_front->Watch(GamePrograms(assignments));
  if (assignments != m_switcher.Assignments()) m_switcher.SetAssignments(std::move(assignments));
}

// One change of the file, made on the file as it is now.
bool PanelController::ChangeGames(const std::function<bool(GamesFile&)>& change) {
  EnsureProfilesFolder();
  const auto path = GamesFilePath(*m_profilesFolder);
  GamesFileUpdate update = UpdateGamesFile(path, change);
  switch (update.Result) {
    case GamesFileUpdate::Outcome::Written:
    case GamesFileUpdate::Outcome::Unchanged:
      SetGamesProblem({});
      TakeAssignments(update.Games.Assignments());
      return true;
    case GamesFileUpdate::Outcome::NotRead:
      SetGamesProblem(GamesFileNotRead(path, update.Reason));
      TakeAssignments({});
      m_view.ShowMessage({panel_text::kErrorCaption, m_gamesProblem, MessageIcon::Stop});
      return false;
    case GamesFileUpdate::Outcome::NotSaved:
      m_view.ShowMessage({panel_text::kErrorCaption, GamesFileNotSaved(path, update.Reason),
                          MessageIcon::Stop});
      LoadGames();  // what the file still says
      return false;
  }
  return false;
}

void PanelController::SetFrontSource(FrontSource* front) {
  m_front = front;
  if (m_front) m_front->Watch(m_switcher.Programs());
}

void PanelController::ReadGamesFile() { LoadGames(); }

// The switching learns of every listed adapter, and of those no longer
// listed; an adapter still listed keeps what the switching knows of it.
void PanelController::TellGamesOfAdapters() {
  std::vector<GameAdapter> listed;
  for (std::size_t i = 0; i < m_deviceList.size(); ++i)
    listed.push_back({m_deviceList[i]->PortPath, i + 1});
  for (const GameAdapter& old : m_gameAdapters)
    if (std::none_of(listed.begin(), listed.end(), [&](const GameAdapter& now) {
          return now.PortPath.empty() ? now.Number == old.Number : now.PortPath == old.PortPath;
        }))
      m_switcher.OnAdapterRemoved(old);
  m_gameAdapters = listed;
  for (const GameAdapter& adapter : listed) m_switcher.OnAdapterAdded(adapter);
}

// One sentence per adapter: its latest switch.
void PanelController::OnGameNotice(const std::string& sentence) {
  const std::string adapter = sentence.substr(0, sentence.find(' ', sentence.find(' ') + 1));
  std::erase_if(m_gameNotices, [&](const std::string& said) { return said.starts_with(adapter + " "); });
  m_gameNotices.push_back(sentence);
  ShowNotices();
}

GunDevice* PanelController::GameDevice(const GameAdapter& adapter) const {
  for (std::size_t i = 0; i < m_deviceList.size(); ++i) {
    GunDevice* gun = m_deviceList[i];
    if (!adapter.PortPath.empty() ? gun->PortPath == adapter.PortPath : i + 1 == adapter.Number)
      return gun->DeviceHandle != kInvalidHandle ? gun : nullptr;
  }
  return nullptr;
}

// Assignments keep the port path, which survives renumbering, where there is one.
std::string PanelController::CurrentAdapterKey() const {
  const GunDevice* current = m_table->CurrentDevice;
  if (!current) return {};
  if (!current->PortPath.empty()) return current->PortPath;
  const auto at = std::find(m_deviceList.begin(), m_deviceList.end(), current);
  return std::to_string(static_cast<std::size_t>(at - m_deviceList.begin()) + 1);
}

std::vector<GameRow> PanelController::GameRows() {
  std::vector<GameRow> rows;
  const GunDevice* current = m_table->CurrentDevice;
  if (!current) return rows;
  const auto at = std::find(m_deviceList.begin(), m_deviceList.end(), current);
  const GameAdapter adapter{current->PortPath, static_cast<std::size_t>(at - m_deviceList.begin()) + 1};
  for (const GameAssignment& assignment : m_switcher.AssignmentsOf(adapter))
    rows.push_back({assignment.Program, assignment.Profile});
  return rows;
}

std::vector<std::string> PanelController::ProfileChoices() {
  std::vector<std::string> names;
  for (const std::string& file : m_profileNames) names.push_back(ProfileDisplayName(file));
  return names;
}

std::vector<std::string> PanelController::ProgramsWithWindows() {
  return m_programsWithWindows ? m_programsWithWindows() : std::vector<std::string>{};
}

bool PanelController::AddGame(const std::string& program, const std::string& profile) {
  const std::string adapter = CurrentAdapterKey();
  std::string problem;
  if (adapter.empty())
    problem = panel_text::kNoGameAdapter;
  else if (!m_profilesFolder)
    problem = panel_text::kNoGamesFolder;
  else if (!IsValidGameProgram(program))
    problem = panel_text::NotAProgramName(program);
  else if (!IsValidGameName(GameProfileName(profile)))
    problem = panel_text::kChooseAProfile;
  if (!problem.empty()) {
    m_view.ShowMessage({panel_text::kErrorCaption, problem, MessageIcon::Stop});
    return false;
  }
  const std::string name = GameProfileName(profile);
  return ChangeGames([&](GamesFile& games) {
    games.Set(program, adapter, name);
    return true;
  });
}

// A line another program removed meanwhile is no error: the list then
// shows the file as it is.
void PanelController::RemoveGame(const std::string& program) {
  const std::string adapter = CurrentAdapterKey();
  if (adapter.empty() || !m_profilesFolder) return;
  ChangeGames([&](GamesFile& games) { return games.Remove(program, adapter) > 0; });
}

void PanelController::SetSwitching(bool on) { m_switcher.SetEnabled(on); }

std::string PanelController::SwitchingRule() const {
  return m_front ? std::string(m_front->Rule()) : std::string(panel_text::kNothingTellsTheFront);
}

// While the aim check has the gun (the keys paused), its settings are the
// check's: a switch waits as for a held button.
bool PanelController::HoldsButtons(const GameAdapter& adapter) {
  GunDevice* gun = GameDevice(adapter);
  return gun && (m_router.KeysPaused() || m_router.HoldsKeys(*gun));
}

void PanelController::ReleaseKeys(const GameAdapter& adapter) {
  if (GunDevice* gun = GameDevice(adapter)) m_router.ReleaseHeldKeys(*gun);
}

bool PanelController::HasUnsubmittedEdits(const GameAdapter& adapter) {
  GunDevice* gun = GameDevice(adapter);
  if (!gun) return false;
  const auto at = std::find(m_deviceList.begin(), m_deviceList.end(), gun);
  return AdapterHasEdits(static_cast<std::size_t>(at - m_deviceList.begin()));
}

GunSettings PanelController::HeldSettings(const GameAdapter& adapter) {
  GunDevice* gun = GameDevice(adapter);
  return gun ? gun->Settings : GunSettings{};
}

// The adapter's entry then holds what it kept, so that its keys are typed
// by those settings and the pages show them; nothing of the user's is
// lost, as the switching waits for edits to be submitted.
CheckedSubmit PanelController::Submit(const GameAdapter& adapter, const GunSettings& settings) {
  GunDevice* gun = GameDevice(adapter);
  if (!gun) return {};
  const GunSettings before = gun->Settings;
  gun->Settings = settings;
  const CheckedSubmit submit = SubmitAndReadBack(m_bus, *gun);
  if (submit.Outcome == SubmitOutcome::NotAccepted) {
    gun->Settings = before;
    return submit;
  }
  if (submit.Outcome != SubmitOutcome::ReadBackFailed) gun->Settings = submit.Kept;
  m_sent.Remember(*gun);
  if (gun == m_table->CurrentDevice) m_view.RefillPages();
  return submit;
}

bool PanelController::LoadProfile(const std::string& profile, GunSettings& settings, std::string& reason) {
  const auto path = m_profilesFolder ? GameProfilePath(*m_profilesFolder, profile) : std::nullopt;
  if (!path) {
    reason = panel_text::kNoProfileOfThatName;
    return false;
  }
  std::vector<LimitedValue> limited;
  return LoadProfileWithinLimits(*path, settings, limited, &reason);
}

std::string PanelController::RecordKey(const GunDevice& adapter) const {
  const auto at = std::find(m_deviceList.begin(), m_deviceList.end(), &adapter);
  return RestoreRecordKey(adapter.PortPath,
                          static_cast<std::size_t>(at - m_deviceList.begin()) + 1);
}

bool PanelController::KeepSettingsBefore(const GunDevice& adapter, const GunSettings& before,
                                         bool& added) {
  added = false;
  if (!m_record) return true;
  std::string reason;
  const auto kept = m_record->Keep(RecordKey(adapter), before, reason);
  if (kept == RestoreRecord::Kept::Failed) {
    const auto at = std::find(m_deviceList.begin(), m_deviceList.end(), &adapter);
    AddPassingNotice(panel_text::AimBeforeNotKept(
        AdapterDisplayName(static_cast<std::size_t>(at - m_deviceList.begin()) + 1), reason));
    return false;
  }
  added = kept == RestoreRecord::Kept::Added;
  return true;
}

void PanelController::ForgetSettingsBefore(const GunDevice& adapter) {
  std::string problem;
  if (m_record && !m_record->Forget(RecordKey(adapter), problem)) AddPassingNotice(problem);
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
    GunDevice* gun = nullptr;
    for (GunDevice* listed : m_deviceList)
      if (RecordKey(*listed) == key) gun = listed;
    if (!before || !gun || gun->DeviceHandle == kInvalidHandle) continue;
    gun->Settings = *before;
    if (SubmitAndReadBack(m_bus, *gun).Outcome != SubmitOutcome::NotAccepted)
      m_record->Forget(key, problem);
  }
}

}  // namespace vantor
