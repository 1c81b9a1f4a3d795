// Profiles per game: when a program with an assignment comes to the front,
// its profile goes into that adapter, submitted with the check of Submit
// Settings; when it leaves the front or ends, the settings the adapter held
// before go back the same way. No window and no platform: the program in
// front comes as FrontHandler events, the adapters and their keys through a
// GameSwitchHost, which the panel and "vantorctl remap --games" implement.
//
// A switch waits while any of the adapter's buttons or its wheel is held,
// and while the adapter has edits not yet submitted (saying why, once); the
// keys the gun held go up before anything is sent. A profile that cannot be
// read, an adapter that does not accept the settings: one sentence, nothing
// else sent, and no new try until the program in front changes. Stop (or
// switching off) puts back the settings from before, whatever waits.
//
// Given a record of settings from before (restore_record.h), a switch puts
// them on disk before the profile is sent, and takes them out once they
// are back; an adapter listed with an entry the switching did not make (a
// run that ended without putting them back) gets those settings back first.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "device/checked_submit.h"
#include "device/gun_settings.h"
#include "device/notice.h"
#include "front/front_source.h"
#include "profiles/games_file.h"
#include "profiles/restore_record.h"

namespace vantor {

// An adapter as the user and the games file name it.
struct GameAdapter {
  std::string PortPath;    // empty when unknown
  std::size_t Number = 0;  // "Zel Vantor N"
};

// The switch's sentences. Each is one line under the panel's window, one
// line of "vantorctl remap --games".
namespace game_notice {
std::string Switched(std::string_view adapter, std::string_view profile, std::string_view program);
std::string SwitchedDiffering(std::string_view adapter, std::string_view profile,
                              std::string_view program, std::string_view fields);
std::string Restored(std::string_view adapter, std::string_view program);
std::string RestoredDiffering(std::string_view adapter, std::string_view program,
                              std::string_view fields);
std::string ProfileUnreadable(std::string_view adapter, std::string_view profile,
                              std::string_view program, std::string_view reason);
std::string NotAccepted(std::string_view adapter, std::string_view profile,
                        std::string_view program);
std::string RestoreNotAccepted(std::string_view adapter, std::string_view program);
std::string NotReadBack(std::string_view adapter);
std::string WaitsForEdits(std::string_view adapter, std::string_view profile,
                          std::string_view program);
std::string PulledOut(std::string_view adapter, std::string_view profile, std::string_view program);
std::string BeforeNotKept(std::string_view adapter, std::string_view profile,
                          std::string_view program, std::string_view reason);
std::string BackAfterEnd(std::string_view adapter);
std::string BackAfterEndNotAccepted(std::string_view adapter);
std::string FrontUnknown(std::string_view title);
}  // namespace game_notice

class GameSwitchHost {
 public:
  virtual ~GameSwitchHost() = default;
  // True while a button or the wheel of the adapter's gun is held.
  virtual bool HoldsButtons(const GameAdapter& adapter) = 0;
  // The keys the adapter's gun holds go up.
  virtual void ReleaseKeys(const GameAdapter& adapter) = 0;
  // True while the adapter has edits not yet submitted, which a switch
  // would drop. The command line has none.
  virtual bool HasUnsubmittedEdits(const GameAdapter& adapter) = 0;
  // The settings the adapter holds, as last read or submitted.
  virtual GunSettings HeldSettings(const GameAdapter& adapter) = 0;
  // Sends settings as Submit Settings does, with its read back; afterwards
  // the host's entry of the adapter holds what the adapter kept, so its
  // remaps are typed from then on.
  virtual CheckedSubmit Submit(const GameAdapter& adapter, const GunSettings& settings) = 0;
  // The settings of the named profile of the Profiles folder, within the
  // pages' limits; false, with the reason, when it cannot be read.
  virtual bool LoadProfile(const std::string& profile, GunSettings& settings,
                           std::string& reason) = 0;
};

class GameSwitcher final : public FrontHandler {
 public:
  using NoticeSink = std::function<void(const Notice& notice)>;

  // host must outlive the switcher; notices go to notice.
  GameSwitcher(GameSwitchHost& host, NoticeSink notice);
  // Stop, if not done.
  ~GameSwitcher() override;
  GameSwitcher(const GameSwitcher&) = delete;
  GameSwitcher& operator=(const GameSwitcher&) = delete;

  // The assignments of the games file; switches as they ask now.
  void SetAssignments(std::vector<GameAssignment> assignments);
  // Asked for the assignments before each change of the program in front,
  // so that a line another program set meanwhile is used by that switch.
  using AssignmentsSource = std::function<std::vector<GameAssignment>()>;
  void ReadAssignmentsFrom(AssignmentsSource source) { m_source = std::move(source); }
  // Where the settings from before are kept on disk; null (at first): in
  // memory only. It must outlive the switcher.
  void KeepBeforeIn(RestoreRecord* record) { m_record = record; }
  const std::vector<GameAssignment>& Assignments() const { return m_assignments; }
  // The programs of the assignments, each once, for FrontSource::Watch.
  std::vector<std::string> Programs() const;
  // The assignments that name this adapter (by its port path or number).
  std::vector<GameAssignment> AssignmentsOf(const GameAdapter& adapter) const;

  // Off: every adapter gets its settings from before back, and nothing
  // switches until it is on again. On at first.
  void SetEnabled(bool enabled);
  bool Enabled() const { return m_enabled; }
  // The program in front as the switching was last told it; empty when no
  // program is known to be.
  const std::string& Front() const { return m_front; }

  // FrontHandler.
  void OnFront(const std::string& program) override;
  void OnEnded(const std::string& program) override;
  // Said once per window title, not at each return of the window.
  void OnUnknownFront(const std::string& title) override;

  // An adapter listed (at start or plugged in), and one pulled out.
  void OnAdapterAdded(const GameAdapter& adapter);
  void OnAdapterRemoved(const GameAdapter& adapter);

  // Tries again what waited: after the adapter's buttons or wheel changed,
  // after its edits were submitted or undone.
  void Settle();

  // Every adapter that holds a game's profile gets its settings from
  // before back, its keys up first, whatever held it back until now.
  void Stop();

 private:
  struct State {
    GameAdapter Adapter;
    bool Present = false;
    std::optional<GunSettings> Before;  // while a game's profile is in it
    std::string Active;                 // the program whose profile it holds
    std::string ActiveProfile;
    bool GaveUp = false;  // a switch failed: no new try until the front changes
    bool SaidWaiting = false;
    bool OwnsEntry = false;  // Before is in the record by this switcher's hand
  };

  State* Find(const GameAdapter& adapter);
  const GameAssignment* Wanted(const GameAdapter& adapter) const;
  void SettleOne(State& state);
  void TryAgain();
  void SwitchTo(State& state, const GameAssignment& assignment);
  void Restore(State& state);
  void PutBackLeftOver(State& state);
  void ForgetEntry(State& state);
  // A notice about the state's adapter.
  void Tell(const State& state, Notice notice);
  std::string Name(const State& state) const;

  GameSwitchHost& m_host;
  NoticeSink m_notice;
  AssignmentsSource m_source;
  RestoreRecord* m_record = nullptr;
  std::string m_saidRecordProblem;
  std::vector<GameAssignment> m_assignments;
  std::vector<State> m_states;  // one per adapter ever listed
  std::string m_front;
  std::vector<std::string> m_saidUnknown;  // titles of windows of no known program
  bool m_enabled = true;
};

}  // namespace vantor
