// Profiles per game in the panel: the Games page's assignments, kept in the
// games file of the Profiles folder, and the switching, which sends through
// the same checked submit as Submit Settings and waits for the adapter's
// edits and held buttons. The main panel owns it and answers what it asks
// through PanelGamesHost.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "device/gun_device.h"
#include "device/hid_bus.h"
#include "front/front_source.h"
#include "input/input_router.h"
#include "input/mouse_source.h"
#include "pages/games_page.h"
#include "panel/panel_notices.h"
#include "panel/panel_view.h"
#include "profiles/game_switcher.h"
#include "profiles/games_file.h"
#include "profiles/restore_record.h"

namespace vantor {

// What the games half asks of the main panel.
class PanelGamesHost {
 public:
  // The listed adapters in list order, and the current one (null: none).
  virtual std::span<GunDevice* const> ListedDevices() const = 0;
  virtual GunDevice* CurrentDevice() const = 0;
  // The profile combo's file names, in its order.
  virtual const std::vector<std::string>& ProfileNames() const = 0;
  // Whether the panel, its pages included, holds edits of the listed
  // adapter that Submit Settings has not sent.
  virtual bool AdapterHasEdits(const GunDevice& adapter) = 0;
  // The listed adapter was written outside Submit Settings and took its
  // entry's settings: those are what it was last submitted with, and the
  // pages show them where it is current.
  virtual void AdapterTookSettings(const GunDevice& adapter) = 0;
  // A part of the notices changed.
  virtual void ShowNotices() = 0;

 protected:
  ~PanelGamesHost() = default;
};

// The Profiles folder, made where the machine gives one and it is missing.
void EnsureProfilesFolder(const std::optional<std::filesystem::path>& folder);

class PanelGames final : public GameSwitchHost, public GamesPageActions {
 public:
  // The switch sentences and why the games file cannot be read go into
  // notices; keys and buttons are the router's.
  PanelGames(HidBus& bus, InputRouter& router, PanelView& view, PanelNotices& notices,
             PanelGamesHost& panel, std::optional<std::filesystem::path> profilesFolder);
  PanelGames(const PanelGames&) = delete;
  PanelGames& operator=(const PanelGames&) = delete;

  // The record of settings from before a game's profile (null: in memory only).
  void KeepBeforeIn(RestoreRecord* record) { m_switcher.KeepBeforeIn(record); }
  // The games file read again and its assignments handed on.
  void Load();
  // After each rebuild of the device list.
  void TellOfAdapters();
  void OnAdapterRemoved(const GameAdapter& adapter) { m_switcher.OnAdapterRemoved(adapter); }
  // A switch that waited (for edits, held buttons or the aim check) may go
  // ahead now.
  void Settle() { m_switcher.Settle(); }
  // Every adapter gets its settings from before a game's profile back.
  void Stop() { m_switcher.Stop(); }

  // Where the mouse source hands each report: to routing, then to the
  // switching, which may wait for the gun's buttons to go up.
  MouseReportHandler& Reports() { return m_reports; }

  // The program in front comes from front, which must outlive the use of it
  // here (null: nothing tells it, and nothing switches). The switching is
  // told the programs to watch.
  void SetFrontSource(FrontSource* front);
  FrontHandler& FrontEvents() { return m_switcher; }
  // The program in front as the switching sees it: empty when no program
  // is known to be; nothing when no source tells it.
  std::optional<std::string> ProgramInFront() const {
    if (!m_front) return std::nullopt;
    return m_switcher.Front();
  }
  // Where the Games page's Add dialog finds the programs to offer.
  void SetProgramsWithWindows(std::function<std::vector<std::string>()> list) {
    m_programsWithWindows = std::move(list);
  }

  // GamesPageActions.
  void ReadGamesFile() override { Load(); }
  std::vector<GameRow> GameRows() override;
  std::vector<std::string> ProfileChoices() override;
  std::vector<std::string> ProgramsWithWindows() override;
  bool AddGame(const std::string& program, const std::string& profile) override;
  void RemoveGame(const std::string& program) override;
  bool Switching() const override { return m_switcher.Enabled(); }
  void SetSwitching(bool on) override { m_switcher.SetEnabled(on); }
  std::string SwitchingRule() const override;

  // GameSwitchHost.
  bool HoldsButtons(const GameAdapter& adapter) override;
  void ReleaseKeys(const GameAdapter& adapter) override;
  bool HasUnsubmittedEdits(const GameAdapter& adapter) override;
  GunSettings HeldSettings(const GameAdapter& adapter) override;
  CheckedSubmit Submit(const GameAdapter& adapter, const GunSettings& settings) override;
  bool LoadProfile(const std::string& profile, GunSettings& settings, std::string& reason) override;

 private:
  std::vector<GameAssignment> ReadGames();
  void TakeAssignments(std::vector<GameAssignment> assignments);
  bool ChangeGames(const std::function<bool(GamesFile&)>& change);
  void SetGamesProblem(std::string problem);
  void OnGameNotice(const Notice& notice);
  GunDevice* GameDevice(const GameAdapter& adapter) const;
  std::string CurrentAdapterKey() const;

  // Each report to routing, then the switching settles what waited.
  class ReportsThenGames final : public MouseReportHandler {
   public:
    explicit ReportsThenGames(PanelGames& games) : m_games(games) {}
    void OnRawMouseInput(const MouseReport& report) override;
    void OnReportsEnd(std::string_view source) override;

   private:
    PanelGames& m_games;
  };

  HidBus& m_bus;
  InputRouter& m_router;
  PanelView& m_view;
  PanelNotices& m_notices;
  PanelGamesHost& m_panel;
  std::optional<std::filesystem::path> m_profilesFolder;
  ReportsThenGames m_reports{*this};
  FrontSource* m_front = nullptr;
  std::function<std::vector<std::string>()> m_programsWithWindows;
  std::vector<GameAdapter> m_gameAdapters;  // the listed adapters as the switching knows them
  // Declared last, so it goes first: its end puts the settings from before
  // back through the members above and the panel.
  GameSwitcher m_switcher{*this, [this](const Notice& notice) { OnGameNotice(notice); }};
};

}  // namespace vantor
