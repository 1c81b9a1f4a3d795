/*
 * Switches each listed adapter to the profile a games file assigns to the program in front, and
 * puts back the settings it held before once no assignment applies. Front events, adapter arrivals
 * and removals, new assignments and Settle all lead to SettleOne, which compares what the adapter
 * holds with what Wanted picks. SettleOne then waits, switches through SwitchTo or restores
 * through Restore. Each adapter's State keeps the settings from before, taken at the first switch,
 * until a restore is accepted; when a RestoreRecord is set, those settings go on disk first. Every
 * outcome becomes one sentence from game_notice, passed to the notice sink with the adapter's
 * name.
 */
#include "profiles/game_switcher.h"

#include <algorithm>
#include <utility>

#include "device/listed_adapters.h"
#include "front/program_name.h"

namespace vantor {
namespace game_notice {
namespace {

// For example, ProfileFor("fast", "game.exe") gives "the profile 'fast' for game.exe".
std::string ProfileFor(std::string_view profile, std::string_view program) {
  return "the profile '" + std::string(profile) + "' for " + std::string(program);
}
std::string SettingsBefore(std::string_view program) {
  return "its settings from before " + std::string(program);
}

}  // namespace

// For example, Switched("Gun 2", "fast", "game.exe") gives "Gun 2 now uses the profile 'fast' for
// game.exe.".
std::string Switched(std::string_view adapter, std::string_view profile, std::string_view program) {
  return std::string(adapter) + " now uses " + ProfileFor(profile, program) + ".";
}
std::string SwitchedDiffering(std::string_view adapter, std::string_view profile,
                              std::string_view program, std::string_view fields) {
  return std::string(adapter) + " now uses " + ProfileFor(profile, program) +
         ", but keeps other values for " + std::string(fields) + ".";
}
std::string Restored(std::string_view adapter, std::string_view program) {
  return std::string(adapter) + " is back to " + SettingsBefore(program) + ".";
}
std::string RestoredDiffering(std::string_view adapter, std::string_view program,
                              std::string_view fields) {
  return std::string(adapter) + " is back to " + SettingsBefore(program) +
         ", but keeps other values for " + std::string(fields) + ".";
}
std::string ProfileUnreadable(std::string_view adapter, std::string_view profile,
                              std::string_view program, std::string_view reason) {
  return std::string(adapter) + " keeps its settings: " + ProfileFor(profile, program) +
         " could not be read: " + std::string(reason) + ".";
}
std::string NotAccepted(std::string_view adapter, std::string_view profile,
                        std::string_view program) {
  return std::string(adapter) + " did not accept " + ProfileFor(profile, program) + ".";
}
std::string RestoreNotAccepted(std::string_view adapter, std::string_view program) {
  return std::string(adapter) + " did not accept " + SettingsBefore(program) + ".";
}
std::string NotReadBack(std::string_view adapter) {
  return std::string(adapter) + " took the settings, but they could not be read back.";
}
// An empty profile means a restore is what waits, so the sentence names the settings from before
// instead of a profile.
std::string WaitsForEdits(std::string_view adapter, std::string_view profile,
                          std::string_view program) {
  return std::string(adapter) + " has changes that are not submitted; " +
         (profile.empty() ? SettingsBefore(program) : ProfileFor(profile, program)) +
         " waits until they are submitted or undone.";
}
std::string PulledOut(std::string_view adapter, std::string_view profile,
                      std::string_view program) {
  return std::string(adapter) + " was pulled out holding " + ProfileFor(profile, program) +
         "; its settings from before go back when it is plugged in again.";
}

std::string BeforeNotKept(std::string_view adapter, std::string_view profile,
                          std::string_view program, std::string_view reason) {
  return std::string(adapter) + " keeps its settings: " + ProfileFor(profile, program) +
         " waits, as its settings from before could not be kept: " + std::string(reason) + ".";
}
std::string BackAfterEnd(std::string_view adapter) {
  return std::string(adapter) +
         " is back to its settings from before: the panel or remap that changed them ended"
         " without putting them back.";
}
std::string BackAfterEndNotAccepted(std::string_view adapter) {
  return std::string(adapter) +
         " did not accept its settings from before; they are tried again at the next start.";
}

// With a title, the commas make the window a parenthesis: "The program of the window in front,
// 'X', cannot be known: ...".
std::string FrontUnknown(std::string_view title) {
  const std::string window = title.empty() ? std::string("the window in front")
                                           : "the window in front, '" + std::string(title) + "',";
  return "The program of " + window +
         " cannot be known: no game's profile is used while it is in front.";
}

}  // namespace game_notice

namespace {

// If either adapter has a port path, only the paths are compared, so a known path and an unknown
// one never match, even with equal numbers. Numbers decide only when both paths are empty.
bool SameAdapter(const GameAdapter& a, const GameAdapter& b) {
  if (!a.PortPath.empty() || !b.PortPath.empty()) return a.PortPath == b.PortPath;
  return a.Number == b.Number;
}

// Joins the names of the fields where what was sent and what the adapter kept differ, for example
// "a, b"; it is empty when none differ.
std::string FieldNames(const CheckedSubmit& submit) {
  std::string names;
  for (const SettingsField* field : DifferingFields(submit.Sent, submit.Kept))
    names += (names.empty() ? "" : ", ") + std::string(field->Name);
  return names;
}

}  // namespace

GameSwitcher::GameSwitcher(GameSwitchHost& host, NoticeSink notice)
    : m_host(host), m_notice(std::move(notice)) {}

GameSwitcher::~GameSwitcher() { Stop(); }

// TryAgain clears every GaveUp, so new assignments get a fresh try even on adapters where a switch
// failed.
void GameSwitcher::SetAssignments(std::vector<GameAssignment> assignments) {
  m_assignments = std::move(assignments);
  TryAgain();
}

std::vector<std::string> GameSwitcher::Programs() const { return GamePrograms(m_assignments); }

// Unlike Wanted, this ignores the program in front and returns matches by port path and by number
// alike, in file order.
std::vector<GameAssignment> GameSwitcher::AssignmentsOf(const GameAdapter& adapter) const {
  std::vector<GameAssignment> found;
  for (const GameAssignment& a : m_assignments)
    if ((!adapter.PortPath.empty() && SameName(a.Adapter, adapter.PortPath)) ||
        a.Adapter == std::to_string(adapter.Number))
      found.push_back(a);
  return found;
}

// Turning it off goes through Stop, which also clears m_enabled; turning it on only settles what
// is wanted now.
void GameSwitcher::SetEnabled(bool enabled) {
  if (!enabled) {
    Stop();
    return;
  }
  m_enabled = true;
  Settle();
}

// The assignments are re-read first, so a change to them alone also triggers TryAgain. The program
// is compared here with == rather than SameProgramName.
void GameSwitcher::OnFront(const std::string& program) {
  bool changed = false;
  if (m_source) {
    std::vector<GameAssignment> now = m_source();
    changed = now != m_assignments;
    if (changed) m_assignments = std::move(now);
  }
  if (program == m_front && !changed) return;
  m_front = program;
  TryAgain();
}

// The end of the program in front counts as no program in front, which leads each adapter back to
// its settings from before.
void GameSwitcher::OnEnded(const std::string& program) {
  if (SameProgramName(m_front, program)) OnFront("");
}

// Each distinct title is kept, so it is reported once for the switcher's life.
void GameSwitcher::OnUnknownFront(const std::string& title) {
  if (std::find(m_saidUnknown.begin(), m_saidUnknown.end(), title) != m_saidUnknown.end()) return;
  m_saidUnknown.push_back(title);
  m_notice(Problem(game_notice::FrontUnknown(title)));
}

void GameSwitcher::TryAgain() {
  for (State& state : m_states) state.GaveUp = false;
  Settle();
}

// A returning adapter reuses its State, so Before and Active survive being pulled out. An entry
// left in the record is put back only when this run holds no settings from before for the adapter.
void GameSwitcher::OnAdapterAdded(const GameAdapter& adapter) {
  State* state = Find(adapter);
  if (!state) {
    m_states.push_back({});
    state = &m_states.back();
  }
  state->Adapter = adapter;
  state->Present = true;
  state->GaveUp = false;
  state->SaidWaiting = false;
  if (!state->Before) PutBackLeftOver(*state);
  SettleOne(*state);
}

// Only Present drops; Before, Active and OwnsEntry stay, so a later OnAdapterAdded continues from
// them.
void GameSwitcher::OnAdapterRemoved(const GameAdapter& adapter) {
  State* state = Find(adapter);
  if (!state || !state->Present) return;
  state->Present = false;
  if (!state->Active.empty())
    Tell(*state,
         Information(game_notice::PulledOut(Name(*state), state->ActiveProfile, state->Active)));
}

void GameSwitcher::Settle() {
  for (State& state : m_states) SettleOne(state);
}

// This skips the GaveUp, held-button and unsubmitted-edit checks of SettleOne. Adapters not
// present keep their Before, and an adapter whose restore is not accepted keeps it too.
void GameSwitcher::Stop() {
  m_enabled = false;
  for (State& state : m_states) {
    if (!state.Present || !state.Before) continue;
    // Whatever held the switch back, the old settings go back now: the
    // switching ends here.
    m_host.ReleaseKeys(state.Adapter);
    Restore(state);
  }
}

GameSwitcher::State* GameSwitcher::Find(const GameAdapter& adapter) {
  for (State& state : m_states)
    if (SameAdapter(state.Adapter, adapter)) return &state;
  return nullptr;
}

// Of the assignments of the program in front, the one by the adapter's port
// path comes before the one by its number.
const GameAssignment* GameSwitcher::Wanted(const GameAdapter& adapter) const {
  // An empty front means no assignment, so SettleOne restores.
  if (m_front.empty()) return nullptr;
  const GameAssignment* byNumber = nullptr;
  for (const GameAssignment& a : m_assignments) {
    if (!SameProgramName(a.Program, m_front)) continue;
    if (!adapter.PortPath.empty() && SameName(a.Adapter, adapter.PortPath)) return &a;
    // For example, with lines "2=fast" then "<path>=slow" for the same program, an adapter
    // numbered 2 at that path gets "slow", since the number match is only remembered while the
    // loop looks on.
    if (!byNumber && a.Adapter == std::to_string(adapter.Number)) byNumber = &a;
  }
  return byNumber;
}

// The checks run in order: present and enabled, already in place, given up, buttons held, edits
// pending. Only then does SettleOne send.
void GameSwitcher::SettleOne(State& state) {
  if (!state.Present || !m_enabled) return;
  const GameAssignment* wanted = Wanted(state.Adapter);
  // With an assignment, the adapter is in place when it holds that program's profile. Without one,
  // it is in place when it holds no game's profile of ours.
  const bool inPlace = wanted ? SameProgramName(state.Active, wanted->Program) &&
                                    state.ActiveProfile == wanted->Profile
                              : state.Active.empty();
  if (inPlace) {
    state.GaveUp = false;
    state.SaidWaiting = false;
    return;
  }
  // What failed is not tried again until the program in front changes.
  if (state.GaveUp) return;
  // A key must not be let go by one profile's remaps and the next press
  // come from another's while the gun holds the button: wait for it.
  if (m_host.HoldsButtons(state.Adapter)) return;
  // SaidWaiting keeps the sentence to one per wait; reaching the place or sending resets it.
  if (m_host.HasUnsubmittedEdits(state.Adapter)) {
    if (!state.SaidWaiting) {
      Notice waits = Information(game_notice::WaitsForEdits(
          Name(state), wanted ? wanted->Profile : "", wanted ? wanted->Program : state.Active));
      waits.NamesEdits = true;
      Tell(state, waits);
    }
    state.SaidWaiting = true;
    return;
  }
  state.SaidWaiting = false;
  // Keys go up before anything is sent, so no key stays down under settings that no longer type
  // it.
  m_host.ReleaseKeys(state.Adapter);
  if (wanted)
    SwitchTo(state, *wanted);
  else
    Restore(state);
}

// Before is taken only at the first switch, so going from one game's profile to another's still
// leads back to the settings held before any game.
void GameSwitcher::SwitchTo(State& state, const GameAssignment& assignment) {
  GunSettings settings;
  std::string reason;
  if (!m_host.LoadProfile(assignment.Profile, settings, reason)) {
    Tell(state, Problem(game_notice::ProfileUnreadable(Name(state), assignment.Profile,
                                                       assignment.Program, reason)));
    state.GaveUp = true;
    return;
  }
  if (!state.Before) {
    const GunSettings before = m_host.HeldSettings(state.Adapter);
    // On disk before the first byte of the profile goes: however the
    // program ends from here, the next start finds them.
    if (m_record) {
      std::string why;
      const auto kept = m_record->Keep(
          RestoreRecordKey(state.Adapter.PortPath, state.Adapter.Number), before, why);
      // On failure nothing is sent and Before stays unset, so the adapter is left as it was.
      if (kept == RestoreRecord::Kept::Failed) {
        Tell(state, Problem(game_notice::BeforeNotKept(Name(state), assignment.Profile,
                                                       assignment.Program, why)));
        state.GaveUp = true;
        return;
      }
      // Only an entry this switch added is owned; ForgetEntry leaves any other entry in the
      // record.
      state.OwnsEntry = kept == RestoreRecord::Kept::Added;
    }
    state.Before = before;
  }
  // Active is set whatever the outcome, so even a refused transfer counts as in place until the
  // front changes.
  const CheckedSubmit submit = m_host.Submit(state.Adapter, settings);
  // Even a refused transfer may have left part of the profile in the
  // adapter: the settings from before go back when the program leaves.
  state.Active = assignment.Program;
  state.ActiveProfile = assignment.Profile;
  const std::string name = Name(state);
  switch (submit.Outcome) {
    case SubmitOutcome::Kept:
      Tell(state, Information(game_notice::Switched(name, assignment.Profile, assignment.Program)));
      break;
    case SubmitOutcome::Differs:
      Tell(state, Problem(game_notice::SwitchedDiffering(name, assignment.Profile,
                                                         assignment.Program, FieldNames(submit))));
      break;
    case SubmitOutcome::NotAccepted:
      Tell(state, Problem(game_notice::NotAccepted(name, assignment.Profile, assignment.Program)));
      break;
    case SubmitOutcome::ReadBackFailed:
      Tell(state, Problem(game_notice::NotReadBack(name)));
      break;
  }
}

// Only NotAccepted keeps Before and Active for another try. Differing or unread-back results still
// count as back and clear the state.
void GameSwitcher::Restore(State& state) {
  if (!state.Before) return;
  const CheckedSubmit submit = m_host.Submit(state.Adapter, *state.Before);
  const std::string name = Name(state);
  const std::string program = state.Active;
  if (submit.Outcome == SubmitOutcome::NotAccepted) {
    Tell(state, Problem(game_notice::RestoreNotAccepted(name, program)));
    state.GaveUp = true;  // tried again on the next change of the front, and on Stop
    return;
  }
  if (submit.Outcome == SubmitOutcome::Kept)
    Tell(state, Information(game_notice::Restored(name, program)));
  else if (submit.Outcome == SubmitOutcome::Differs)
    Tell(state, Problem(game_notice::RestoredDiffering(name, program, FieldNames(submit))));
  else
    Tell(state, Problem(game_notice::NotReadBack(name)));
  state.Before.reset();
  state.Active.clear();
  state.ActiveProfile.clear();
  ForgetEntry(state);
}

// An entry of an adapter that holds no game's profile of ours: what a run
// that ended hard left in it.
void GameSwitcher::PutBackLeftOver(State& state) {
  // Without a record there is nothing left from an earlier run to find.
  if (!m_record) return;
  std::string problem;
  const std::string key = RestoreRecordKey(state.Adapter.PortPath, state.Adapter.Number);
  const std::optional<GunSettings> before = m_record->FindToPutBack(key, problem);
  if (!problem.empty()) {
    // Said once, not for each adapter listed.
    if (problem != m_saidRecordProblem) m_notice(Problem(problem));
    m_saidRecordProblem = problem;
    return;
  }
  if (!before) return;
  m_host.ReleaseKeys(state.Adapter);
  const CheckedSubmit submit = m_host.Submit(state.Adapter, *before);
  const std::string name = Name(state);
  // A refused put-back leaves the entry in the record, so the next start tries it again.
  if (submit.Outcome == SubmitOutcome::NotAccepted) {
    Tell(state, Problem(game_notice::BackAfterEndNotAccepted(name)));
    return;
  }
  // Out of the record before it is said: whoever hears it finds it gone.
  if (!m_record->Forget(key, problem)) m_notice(Problem(problem));
  // A differing result counts as back; only a failed read-back is told as a problem.
  Tell(state, submit.Outcome == SubmitOutcome::ReadBackFailed
                  ? Problem(game_notice::NotReadBack(name))
                  : Information(game_notice::BackAfterEnd(name)));
}

// OwnsEntry is cleared before Forget, so an entry that could not be removed is not tried again by
// this switcher.
void GameSwitcher::ForgetEntry(State& state) {
  if (!m_record || !state.OwnsEntry) return;
  state.OwnsEntry = false;
  std::string problem;
  if (!m_record->Forget(RestoreRecordKey(state.Adapter.PortPath, state.Adapter.Number), problem))
    m_notice(Problem(problem));
}

void GameSwitcher::Tell(const State& state, Notice notice) {
  notice.Adapter = Name(state);
  m_notice(notice);
}

// The name comes from the number alone, not from the port path.
std::string GameSwitcher::Name(const State& state) const {
  return AdapterDisplayName(state.Adapter.Number);
}

}  // namespace vantor
