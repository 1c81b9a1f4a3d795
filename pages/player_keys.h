// Player keys: the keys emulators give player 1 to 4 by default, set on the
// Keys Mapping page for the mouse buttons that Start and Select are mapped
// to on the Buttons Mapping page: Start types "1" to "4", Select, the coin,
// "5" to "8".
#pragma once

#include <string>

#include "device/gun_settings.h"

namespace vantor {

namespace player_text {
inline constexpr std::string_view kButton = "Player keys...";
inline constexpr std::string_view kTitle = "Player keys";
inline constexpr std::string_view kQuestion =
    "Which player is this gun? Start and Select get that player's keys.";
// "Player 1" to "Player 4".
std::string PlayerName(int player);
}  // namespace player_text

inline constexpr int kPlayerCount = 4;

// The remaps of player (1 to kPlayerCount) into settings, by settings' own
// Buttons Mapping. Empty when done; else, with settings unchanged, the
// sentence that says why not:
//   "Start is Disabled on Buttons Mapping: player keys need Start and Select
//    each on a mouse button or the wheel."
//   "Start and Select are both Button5 on Buttons Mapping: ..."
std::string ApplyPlayerKeys(int player, GunSettings& settings);

// The player whose key Start types by settings' own Buttons Mapping, or 1
// where it types none of theirs: the one a chooser starts at.
int PlayerOf(const GunSettings& settings);

}  // namespace vantor
