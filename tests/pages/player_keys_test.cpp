// Player keys go where Start and Select are mapped, or nowhere with a reason.
#include "pages/player_keys.h"

#include <gtest/gtest.h>

#include "device/gun_settings.h"
#include "input/key_table.h"

namespace vantor {
namespace {

// KeyOf turns a stored key code into its name through KeyNameFromCode, so the expectations read as
// key names such as "2" or "nil" rather than raw codes.
std::string KeyOf(std::uint8_t code) { return std::string(KeyNameFromCode(code)); }

// With Start on Button5 and Select on Wheel Up, player 2 gets Start "2" in ButtonRemap5 and Select
// "6" in ButtonRemap6. Player 4 below gets "4" and "8", so Select's key is four above the player's
// number.
TEST(PlayerKeys, StartAndSelectTypeThePlayersKeysWhereverTheyAreMapped) {
  GunSettings settings = ProfileDefaultSettings();  // Start Button5, Select Wheel Up
  // An empty string from ApplyPlayerKeys means the keys were written; any other string is the
  // reason nothing was.
  ASSERT_EQ(ApplyPlayerKeys(2, settings), "");
  EXPECT_EQ(KeyOf(settings.ButtonRemap5), "2");
  EXPECT_EQ(KeyOf(settings.ButtonRemap6), "6");
  EXPECT_EQ(KeyOf(settings.ButtonRemap1), "nil") << "the other buttons keep theirs";

  // Moving Start to Button2 and Select to Button4 moves where the keys land, ButtonRemap2 and
  // ButtonRemap4, which shows the targets come from the current mapping.
  settings.ButtonMap5 = MouseAction::Button2;  // Start
  settings.ButtonMap4 = MouseAction::Button4;  // Select
  ASSERT_EQ(ApplyPlayerKeys(4, settings), "");
  EXPECT_EQ(KeyOf(settings.ButtonRemap2), "4");
  EXPECT_EQ(KeyOf(settings.ButtonRemap4), "8");
}

// Each case is one way of refusing: Start Disabled, Select on a non-button action such as Reload,
// both on one button, or both on the wheel.
TEST(PlayerKeys, StartOrSelectWithoutItsOwnMouseButtonChangesNothing) {
  const struct {
    std::uint8_t start, select;
    const char* sentence;
  } cases[] = {
      {MouseAction::Disabled, MouseAction::WheelUp,
       "Start is Disabled on Buttons Mapping: player keys need Start and Select each on a mouse "
       "button or the wheel."},
      {MouseAction::Button5, MouseAction::Reload,
       "Select is Reload on Buttons Mapping: player keys need Start and Select each on a mouse "
       "button or the wheel."},
      {MouseAction::Button3, MouseAction::Button3,
       "Start and Select are both Button3 on Buttons Mapping: player keys need Start and Select "
       "each on a mouse button or the wheel."},
      {MouseAction::WheelUp, MouseAction::WheelDown,
       "Start and Select are both on the wheel on Buttons Mapping: player keys need Start and "
       "Select each on a mouse button or the wheel."},
  };
  // Every case starts from fresh defaults so that a write left by one case cannot hide a failure
  // in the next.
  for (const auto& c : cases) {
    GunSettings settings = ProfileDefaultSettings();
    settings.ButtonMap5 = c.start;
    settings.ButtonMap4 = c.select;
    const GunSettings before = settings;
    EXPECT_EQ(ApplyPlayerKeys(1, settings), c.sentence);
    // A refusal must leave every field equal to the copy taken before the call, not just the
    // remaps.
    EXPECT_EQ(settings, before);
  }
}

// The chooser starts at the player Start types now, by the settings' own
// Buttons Mapping, else at player 1.
TEST(PlayerKeys, ThePlayerOfAGunIsTheOneItsStartTypes) {
  // PlayerOf reads the key typed by the remap slot Start is mapped to; with the defaults that key
  // is nil, so the answer falls back to player 1.
  GunSettings settings = ProfileDefaultSettings();
  EXPECT_EQ(PlayerOf(settings), 1) << "Start types nil";
  // Writing each player's keys in turn and reading the player back checks that ApplyPlayerKeys and
  // PlayerOf agree for every player from 1 to kPlayerCount.
  for (int player = 1; player <= kPlayerCount; ++player) {
    ASSERT_EQ(ApplyPlayerKeys(player, settings), "");
    EXPECT_EQ(PlayerOf(settings), player);
  }
  // With Start on Button1, the answer follows ButtonRemap1. A nil key gives 1, and "3" gives 3.
  // Disabling Start gives 1 whatever the remap holds, and "5", which no player's Start types, also
  // gives 1.
  settings.ButtonMap5 = MouseAction::Button1;  // Start moved: Button1 types nil
  EXPECT_EQ(PlayerOf(settings), 1);
  settings.ButtonRemap1 = KeyCodeFromName("3");
  EXPECT_EQ(PlayerOf(settings), 3);
  settings.ButtonMap5 = MouseAction::Disabled;
  EXPECT_EQ(PlayerOf(settings), 1);
  settings.ButtonMap5 = MouseAction::Button1;
  settings.ButtonRemap1 = KeyCodeFromName("5");  // a coin key, no player's Start
  EXPECT_EQ(PlayerOf(settings), 1);
}

}  // namespace
}  // namespace vantor
