#include "panel/panel_games.h"

#include <algorithm>

#include "device/checked_submit.h"
#include "device/listed_adapters.h"
#include "panel/panel_messages.h"
#include "profiles/profile_file.h"
#include "profiles/profile_folder.h"

namespace vantor {

void EnsureProfilesFolder(const std::optional<std::filesystem::path>& folder) {
  if (folder && !ProfilesFolderExists(*folder)) CreateProfilesFolder(*folder);
}

PanelGames::PanelGames(HidBus& bus, InputRouter& router, PanelView& view, PanelNotices& notices,
                       PanelGamesHost& panel, std::optional<std::filesystem::path> profilesFolder)
    : m_bus(bus),
      m_router(router),
      m_view(view),
      m_notices(notices),
      m_panel(panel),
      m_profilesFolder(std::move(profilesFolder)) {
  m_switcher.ReadAssignmentsFrom([this] { return ReadGames(); });
}

void PanelGames::ReportsThenGames::OnRawMouseInput(const MouseReport& report) {
  m_games.m_router.OnRawMouseInput(report);
  m_games.m_switcher.Settle();
}

void PanelGames::ReportsThenGames::OnReportsEnd(std::string_view source) {
  m_games.m_router.OnReportsEnd(source);
  m_games.m_switcher.Settle();
}

// The file as it is now, each time: another program (vantorctl, an
// editor) may change it while the panel runs, and a copy kept here would
// hide its changes. A file that cannot be read assigns nothing and says why
// under the window, once, until it reads again.
std::vector<GameAssignment> PanelGames::ReadGames() {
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

void PanelGames::SetGamesProblem(std::string problem) {
  if (m_notices.SetGamesProblem(std::move(problem))) m_panel.ShowNotices();
}

void PanelGames::Load() { TakeAssignments(ReadGames()); }

// Handed on only when they changed: the switching tries again what failed
// whenever it gets assignments.
void PanelGames::TakeAssignments(std::vector<GameAssignment> assignments) {
  if (m_front) m_front->Watch(GamePrograms(assignments));
  if (assignments != m_switcher.Assignments()) m_switcher.SetAssignments(std::move(assignments));
}

// One change of the file, made on the file as it is now.
bool PanelGames::ChangeGames(const std::function<bool(GamesFile&)>& change) {
  EnsureProfilesFolder(m_profilesFolder);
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
      m_view.ShowMessage({panel_text::kErrorCaption, m_notices.GamesProblem(), MessageIcon::Stop});
      return false;
    case GamesFileUpdate::Outcome::NotSaved:
      m_view.ShowMessage(
          {panel_text::kErrorCaption, GamesFileNotSaved(path, update.Reason), MessageIcon::Stop});
      Load();  // what the file still says
      return false;
  }
  return false;
}

void PanelGames::SetFrontSource(FrontSource* front) {
  m_front = front;
  if (m_front) m_front->Watch(m_switcher.Programs());
}

// The switching learns of every listed adapter, and of those no longer
// listed; an adapter still listed keeps what the switching knows of it.
void PanelGames::TellOfAdapters() {
  const std::span<GunDevice* const> devices = m_panel.ListedDevices();
  std::vector<GameAdapter> listed;
  for (std::size_t i = 0; i < devices.size(); ++i) listed.push_back({devices[i]->PortPath, i + 1});
  for (const GameAdapter& old : m_gameAdapters)
    if (std::none_of(listed.begin(), listed.end(), [&](const GameAdapter& now) {
          return now.PortPath.empty() ? now.Number == old.Number : now.PortPath == old.PortPath;
        }))
      m_switcher.OnAdapterRemoved(old);
  m_gameAdapters = listed;
  for (const GameAdapter& adapter : listed) m_switcher.OnAdapterAdded(adapter);
}

void PanelGames::OnGameNotice(const Notice& notice) {
  m_notices.SetSwitch(notice);
  m_panel.ShowNotices();
}

GunDevice* PanelGames::GameDevice(const GameAdapter& adapter) const {
  const std::span<GunDevice* const> devices = m_panel.ListedDevices();
  for (std::size_t i = 0; i < devices.size(); ++i) {
    GunDevice* listed = devices[i];
    if (!adapter.PortPath.empty() ? listed->PortPath == adapter.PortPath : i + 1 == adapter.Number)
      return listed->DeviceHandle != kInvalidHandle ? listed : nullptr;
  }
  return nullptr;
}

// Assignments keep the port path, which survives renumbering, where there is one.
std::string PanelGames::CurrentAdapterKey() const {
  const GunDevice* current = m_panel.CurrentDevice();
  if (!current) return {};
  if (!current->PortPath.empty()) return current->PortPath;
  return std::to_string(AdapterNumber(m_panel.ListedDevices(), current));
}

std::vector<GameRow> PanelGames::GameRows() {
  std::vector<GameRow> rows;
  const GunDevice* current = m_panel.CurrentDevice();
  if (!current) return rows;
  const GameAdapter adapter{current->PortPath, AdapterNumber(m_panel.ListedDevices(), current)};
  for (const GameAssignment& assignment : m_switcher.AssignmentsOf(adapter))
    rows.push_back({assignment.Program, assignment.Profile});
  return rows;
}

std::vector<std::string> PanelGames::ProfileChoices() {
  std::vector<std::string> names;
  for (const std::string& file : m_panel.ProfileNames()) names.push_back(ProfileDisplayName(file));
  return names;
}

std::vector<std::string> PanelGames::ProgramsWithWindows() {
  return m_programsWithWindows ? m_programsWithWindows() : std::vector<std::string>{};
}

bool PanelGames::AddGame(const std::string& program, const std::string& profile) {
  const std::string adapter = CurrentAdapterKey();
  std::string problem;
  if (adapter.empty())
    problem = panel_text::kNoGameAdapter;
  else if (!m_profilesFolder)
    problem = panel_text::kNoGamesFolder;
  else if (!IsValidGameProgram(program))
    problem = panel_text::NotAProgramName(program);
  else if (profile.empty())
    problem = panel_text::kChooseAProfile;
  else if (!IsProfileName(profile))
    problem = NotAProfileName(GameProfileName(profile)) + ".";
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
void PanelGames::RemoveGame(const std::string& program) {
  const std::string adapter = CurrentAdapterKey();
  if (adapter.empty() || !m_profilesFolder) return;
  ChangeGames([&](GamesFile& games) { return games.Remove(program, adapter) > 0; });
}

std::string PanelGames::SwitchingRule() const {
  return m_front ? std::string(m_front->Rule()) : std::string(panel_text::kNothingTellsTheFront);
}

// While the aim check has the gun (the keys paused), its settings are the
// check's: a switch waits as for a held button.
bool PanelGames::HoldsButtons(const GameAdapter& adapter) {
  GunDevice* listed = GameDevice(adapter);
  return listed && (m_router.KeysPaused() || m_router.HoldsKeys(*listed));
}

void PanelGames::ReleaseKeys(const GameAdapter& adapter) {
  if (GunDevice* listed = GameDevice(adapter)) m_router.ReleaseHeldKeys(*listed);
}

bool PanelGames::HasUnsubmittedEdits(const GameAdapter& adapter) {
  GunDevice* listed = GameDevice(adapter);
  return listed && m_panel.AdapterHasEdits(*listed);
}

GunSettings PanelGames::HeldSettings(const GameAdapter& adapter) {
  GunDevice* listed = GameDevice(adapter);
  return listed ? listed->Settings : GunSettings{};
}

// The adapter's entry then holds what it kept, so that its keys are typed
// by those settings and the pages show them; nothing of the user's is
// lost, as the switching waits for edits to be submitted.
CheckedSubmit PanelGames::Submit(const GameAdapter& adapter, const GunSettings& settings) {
  GunDevice* listed = GameDevice(adapter);
  if (!listed) return {};
  const GunSettings before = listed->Settings;
  listed->Settings = settings;
  const CheckedSubmit submit = SubmitAndReadBack(m_bus, *listed);
  if (submit.Outcome == SubmitOutcome::NotAccepted) {
    listed->Settings = before;
    return submit;
  }
  if (submit.Outcome != SubmitOutcome::ReadBackFailed) listed->Settings = submit.Kept;
  m_panel.AdapterTookSettings(*listed);
  return submit;
}

bool PanelGames::LoadProfile(const std::string& profile, GunSettings& settings,
                             std::string& reason) {
  const auto path = m_profilesFolder ? GameProfilePath(*m_profilesFolder, profile) : std::nullopt;
  if (!path) {
    reason = panel_text::kNoProfileOfThatName;
    return false;
  }
  std::vector<LimitedValue> limited;
  return LoadProfileWithinLimits(*path, settings, limited, &reason);
}

}  // namespace vantor
