/*
 * Sets up player keys from a GunSettings' own Buttons Mapping: the mouse actions that Start and
 * Select are mapped to decide which remap fields get the player's keys. ApplyPlayerKeys writes the
 * player's keys through those fields, or returns the reason it cannot. PlayerOf reads Start's
 * field back to find the player.
 */
#include "pages/player_keys.h"

#include <optional>

#include "input/key_table.h"

namespace vantor {
namespace {

// These index ButtonMap's list, so Select reads ButtonMap4 and Start reads ButtonMap5.
constexpr std::size_t kSelect = 3, kStart = 4;  // in kGunButtonCaptions

constexpr std::string_view kNeed =
    " on Buttons Mapping: player keys need Start and Select each on a mouse button or the "
    "wheel.";

std::uint8_t ButtonMap(const GunSettings& settings, std::size_t button) {
  const std::uint8_t maps[] = {settings.ButtonMap1, settings.ButtonMap2, settings.ButtonMap3,
                               settings.ButtonMap4, settings.ButtonMap5, settings.ButtonMap6,
                               settings.ButtonMap7, settings.ButtonMap8, settings.ButtonMap9,
                               settings.ButtonMap10};
  // button must be 0 to 9; the callers here pass only kSelect and kStart.
  return maps[button];
}

// The remap a mouse action types through: buttons 1 to 5, then the wheel.
using RemapField = std::uint8_t GunSettings::*;
// Any action not listed gets nothing. Both wheel directions share the sixth remap.
RemapField RemapOf(std::uint8_t action) {
  switch (action) {
    case MouseAction::Button1:
      return &GunSettings::ButtonRemap1;
    case MouseAction::Button2:
      return &GunSettings::ButtonRemap2;
    case MouseAction::Button3:
      return &GunSettings::ButtonRemap3;
    case MouseAction::Button4:
      return &GunSettings::ButtonRemap4;
    case MouseAction::Button5:
      return &GunSettings::ButtonRemap5;
    case MouseAction::WheelUp:
    case MouseAction::WheelDown:
      return &GunSettings::ButtonRemap6;
    default:
      return nullptr;
  }
}

std::string ActionName(std::uint8_t action) {
  const std::optional<std::string_view> name = NameOfCode(MouseAction::kList, action);
  // An action code missing from MouseAction's list is shown as its number.
  return name ? std::string(*name) : std::to_string(action);
}

}  // namespace

std::string player_text::PlayerName(int player) { return "Player " + std::to_string(player); }

std::string ApplyPlayerKeys(int player, GunSettings& settings) {
  const std::uint8_t start = ButtonMap(settings, kStart), select = ButtonMap(settings, kSelect);
  const RemapField startKey = RemapOf(start), selectKey = RemapOf(select);
  if (!startKey) return "Start is " + ActionName(start) + std::string(kNeed);
  if (!selectKey) return "Select is " + ActionName(select) + std::string(kNeed);
  // Same field means either the same action, which is named, or WheelUp and WheelDown, which both
  // type through ButtonRemap6.
  if (startKey == selectKey)
    return "Start and Select are both " +
           (start == select ? ActionName(start) : std::string("on the wheel")) + std::string(kNeed);
  // Example: player 2 gives Start the key named "2" and Select the key named "6".
  settings.*startKey = KeyCodeFromName(std::to_string(player));
  settings.*selectKey = KeyCodeFromName(std::to_string(player + kPlayerCount));
  return {};
}

int PlayerOf(const GunSettings& settings) {
  const RemapField startKey = RemapOf(ButtonMap(settings, kStart));
  // When Start has no remap field the loop never runs and the answer is 1. Otherwise the answer is
  // the first player whose key Start's field holds.
  for (int player = 1; startKey && player <= kPlayerCount; ++player)
    if (settings.*startKey == KeyCodeFromName(std::to_string(player))) return player;
  return 1;
}

}  // namespace vantor
