/*
 * RemapGames sits between the adapter list, the mouse report router and the game switcher. Each
 * adapter reported as listed or unlisted becomes a GameAdapter and goes to the switcher. Each
 * mouse report, and each end of reports, goes to the router first and then lets the switcher
 * settle. As the switcher's host, it finds an adapter by its list number and answers from that
 * device; an adapter that is no longer listed gets a neutral answer. Submitting writes the
 * settings through the bus and keeps what the adapter reads back.
 */
#include "tools/vantorctl/remap_games.h"

#include <ostream>
#include <system_error>
#include <utility>
#include <vector>

#include "profiles/profile_file.h"

namespace vantor::cli {
namespace {

constexpr std::string_view kNoProfilesFolder = "there is no Profiles folder";
constexpr std::string_view kNoProfileOfThatName = "no profile has that name";

// An adapter is known to the switcher by its port path together with its place in the list.
GameAdapter GameAdapterOf(const GunDevice& adapter, std::size_t number) {
  return {adapter.PortPath, number};
}

}  // namespace

RemapGames::RemapGames(HidBus& bus, RemapAdapters& adapters,
                       std::optional<std::filesystem::path> profilesFolder, RestoreRecord* record,
                       std::ostream& out)
    : m_bus(bus),
      m_adapters(adapters),
      m_profilesFolder(std::move(profilesFolder)),
      m_switcher(*this, [&out](const Notice& notice) { out << notice.Text << std::endl; }) {
  // The record is handed over before the listing callback is registered, so it is in place for
  // every adapter announced from then on.
  m_switcher.KeepBeforeIn(record);
  m_adapters.OnListed([this](GunDevice& adapter, std::size_t number, bool listed) {
    if (listed)
      m_switcher.OnAdapterAdded(GameAdapterOf(adapter, number));
    else
      m_switcher.OnAdapterRemoved(GameAdapterOf(adapter, number));
  });
}

RemapGames::~RemapGames() {
  // The switcher stops before the callback, which captures this, is cleared; after that no adapter
  // coming or going reaches it.
  m_switcher.Stop();
  m_adapters.OnListed(nullptr);
}

void RemapGames::FollowGamesFile(FrontSource& front, std::ostream& err) {
  if (!m_profilesFolder) return;
  // front and err are captured by reference and must outlive this. A file that fails to load
  // becomes an empty GamesFile, so it yields no assignments. A successful read empties
  // m_gamesProblem, so a later failure is said again even if its text matches the earlier one.
  m_readGames = [this, &front, &err] {
    const std::filesystem::path file = GamesFilePath(*m_profilesFolder);
    GamesFile games;
    std::string reason;
    std::string problem;
    if (!LoadGamesFile(file, games, &reason)) {
      games = GamesFile();
      problem = GamesFileNotRead(file, reason);
    }
    if (!problem.empty() && problem != m_gamesProblem) err << problem << std::endl;
    m_gamesProblem = problem;
    std::vector<GameAssignment> assignments = games.Assignments();
    front.Watch(GamePrograms(assignments));
    return assignments;
  };
  m_switcher.ReadAssignmentsFrom(m_readGames);
}

void RemapGames::ReadGamesAgain() {
  if (!m_readGames) return;
  std::vector<GameAssignment> assignments = m_readGames();
  // An unchanged file leaves the switcher's assignments untouched.
  if (assignments != m_switcher.Assignments()) m_switcher.SetAssignments(std::move(assignments));
}

void RemapGames::OnRawMouseInput(const MouseReport& report) {
  m_adapters.Router().OnRawMouseInput(report);
  // The router sees the report first, so the switcher settles against the buttons as they are
  // after it.
  m_switcher.Settle();
}

void RemapGames::OnReportsEnd(std::string_view source) {
  m_adapters.Router().OnReportsEnd(source);
  m_switcher.Settle();
}

bool RemapGames::HoldsButtons(const GameAdapter& adapter) {
  GunDevice* listed = m_adapters.Numbered(adapter.Number);
  return listed && m_adapters.Router().HoldsKeys(*listed);
}

void RemapGames::ReleaseKeys(const GameAdapter& adapter) {
  if (GunDevice* listed = m_adapters.Numbered(adapter.Number))
    m_adapters.Router().ReleaseHeldKeys(*listed);
}

// Nothing in this tool holds edits apart from what is submitted.
bool RemapGames::HasUnsubmittedEdits(const GameAdapter&) { return false; }

GunSettings RemapGames::HeldSettings(const GameAdapter& adapter) {
  GunDevice* listed = m_adapters.Numbered(adapter.Number);
  // An adapter that is no longer listed gets default settings.
  return listed ? listed->Settings : GunSettings{};
}

CheckedSubmit RemapGames::Submit(const GameAdapter& adapter, const GunSettings& settings) {
  GunDevice* listed = m_adapters.Numbered(adapter.Number);
  if (!listed) return {};
  // The device carries the requested settings into SubmitAndReadBack; any other outcome leaves
  // them in place.
  listed->Settings = settings;
  const CheckedSubmit submit = SubmitAndReadBack(m_bus, *listed);
  // The keys are typed by what the adapter keeps from now on.
  if (submit.Outcome == SubmitOutcome::Kept || submit.Outcome == SubmitOutcome::Differs)
    listed->Settings = submit.Kept;
  return submit;
}

bool RemapGames::LoadProfile(const std::string& profile, GunSettings& settings,
                             std::string& reason) {
  if (!m_profilesFolder) {
    reason = kNoProfilesFolder;
    return false;
  }
  // No path comes back when no profile has that name.
  const auto path = GameProfilePath(*m_profilesFolder, profile);
  if (!path) {
    reason = kNoProfileOfThatName;
    return false;
  }
  std::vector<LimitedValue> limited;
  // The list of values held to their limits is filled but not used here.
  return LoadProfileWithinLimits(*path, settings, limited, &reason);
}

}  // namespace vantor::cli
