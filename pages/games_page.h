// The Games page: which profile the current adapter uses while a program is
// in front, and whether profiles switch at all. The page shows and asks;
// what it asks for is done by GamesPageActions, which the panel implements.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "pages/dialog_template.h"

namespace vantor {

namespace games_text {
inline constexpr std::string_view kCaption = "Games";
inline constexpr std::string_view kProgramColumn = "Program";
inline constexpr std::string_view kProfileColumn = "Profile";
inline constexpr std::string_view kAddButton = "Add...";
inline constexpr std::string_view kRemoveButton = "Remove";
inline constexpr std::string_view kSwitching = "Switch profiles per game";
inline constexpr std::string_view kAddTitle = "Add a game";
inline constexpr std::string_view kProgramLabel =
    "Program: choose one running now, or type its file name (hotd.exe)";
inline constexpr std::string_view kProfileLabel = "Profile:";
inline constexpr std::string_view kSwitchingOff =
    "No game's profile is used: each adapter keeps the settings it has.";
// "A game's profile is used while its window is in front.", or, with the
// switching off, kSwitchingOff.
inline std::string Rule(bool switching, std::string_view when) {
  if (!switching) return std::string(kSwitchingOff);
  return "A game's profile is used " + std::string(when) + ".";
}
}  // namespace games_text

inline constexpr int kIdGamesList = 1060;
inline constexpr int kIdGamesAdd = 1061;
inline constexpr int kIdGamesRemove = 1062;
inline constexpr int kIdGamesSwitching = 1063;
inline constexpr int kIdGamesRule = 1064;

// The size of the other pages, so the panel keeps its size with a fifth.
inline constexpr std::array<TemplateControl, 5> kGamesControls = {{
    {kIdGamesList, ControlKind::Custom, "", {7, 11, 250, 118}, Anchor::Stretch},
    {kIdGamesAdd,
     ControlKind::Button,
     games_text::kAddButton,
     {7, 134, 50, 14},
     Anchor::FollowBottom},
    {kIdGamesRemove,
     ControlKind::Button,
     games_text::kRemoveButton,
     {62, 134, 50, 14},
     Anchor::FollowBottom},
    {kIdGamesSwitching,
     ControlKind::Custom,
     games_text::kSwitching,
     {7, 153, 250, 10},
     Anchor::FollowBottom},
    {kIdGamesRule, ControlKind::Custom, "", {7, 166, 250, 10}, Anchor::FollowBottom},
}};
inline constexpr DialogTemplate kGamesTemplate{"", 266, 181, kGamesControls};

struct GameRow {
  std::string Program;
  std::string Profile;
  bool operator==(const GameRow&) const = default;
};

class GamesPageActions {
 public:
  virtual ~GamesPageActions() = default;
  // The games file as it is now: another program may have changed it.
  virtual void ReadGamesFile() = 0;
  // The assignments of the current adapter, in the games file's order.
  virtual std::vector<GameRow> GameRows() = 0;
  // The profiles an assignment can name, as the profile combo lists them.
  virtual std::vector<std::string> ProfileChoices() = 0;
  // The programs that have a window now, each once, for the Add dialog.
  virtual std::vector<std::string> ProgramsWithWindows() = 0;
  // The current adapter uses profile while program is in front. False
  // when it could not be kept; the panel has said why.
  virtual bool AddGame(const std::string& program, const std::string& profile) = 0;
  virtual void RemoveGame(const std::string& program) = 0;
  virtual bool Switching() const = 0;
  virtual void SetSwitching(bool on) = 0;
  // When a game's profile is used here: "while its window is in front".
  virtual std::string SwitchingRule() const = 0;
};

}  // namespace vantor
