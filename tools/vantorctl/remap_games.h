// "remap --games": the adapters remap types for, handed to the profile
// switching, and each mouse report handed on to the router and then to the
// switching, which may have waited for the gun's buttons to go up.
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "device/hid_bus.h"
#include "input/mouse_report.h"
#include "profiles/game_switcher.h"
#include "tools/vantorctl/remap_adapters.h"

namespace vantor::cli {

class RemapGames final : public GameSwitchHost, public MouseReportHandler {
 public:
  // All are kept by reference and must outlive this, which puts the
  // settings from before back as it goes. profilesFolder holds the
  // profiles the assignments name; the switches are said on out. record
  // (null: none) keeps the settings from before on disk; what a run that
  // ended hard left there goes back into each adapter as it is listed.
  // From now on adapters tells the switching of each adapter that comes
  // and goes.
  RemapGames(HidBus& bus, RemapAdapters& adapters,
             std::optional<std::filesystem::path> profilesFolder, RestoreRecord* record,
             std::ostream& out);
  ~RemapGames() override;
  RemapGames(const RemapGames&) = delete;
  RemapGames& operator=(const RemapGames&) = delete;

  GameSwitcher& Switcher() { return m_switcher; }

  // Before each change of the program in front the games file is read
  // again, so that a line set meanwhile (vantorctl games, the panel, a
  // hand) is used, and front is told its programs. A file that cannot be
  // read switches nothing; why is said on err once, until it reads again.
  void FollowGamesFile(FrontSource& front, std::ostream& err);
  // The games file read again now, its assignments handed to the switching.
  void ReadGamesAgain();

  // MouseReportHandler.
  void OnRawMouseInput(const MouseReport& report) override;
  void OnReportsEnd(std::string_view source) override;

  // GameSwitchHost.
  bool HoldsButtons(const GameAdapter& adapter) override;
  void ReleaseKeys(const GameAdapter& adapter) override;
  bool HasUnsubmittedEdits(const GameAdapter& adapter) override;
  GunSettings HeldSettings(const GameAdapter& adapter) override;
  CheckedSubmit Submit(const GameAdapter& adapter, const GunSettings& settings) override;
  bool LoadProfile(const std::string& profile, GunSettings& settings, std::string& reason) override;

 private:
  HidBus& m_bus;
  RemapAdapters& m_adapters;
  std::optional<std::filesystem::path> m_profilesFolder;
  std::string m_gamesProblem;  // said once
  std::function<std::vector<GameAssignment>()> m_readGames;
  GameSwitcher m_switcher;
};

}  // namespace vantor::cli
