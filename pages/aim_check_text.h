// Every text the aim check shows, with its exact wording.
#pragma once

#include <string>
#include <string_view>

namespace vantor::aim_text {

inline constexpr std::string_view kButton = "Aim check...";
inline constexpr std::string_view kCaption = "Aim check";
inline constexpr std::string_view kKeys =
    "Shoot at the targets.  T B L R X Y C: pick a value  Up/Down: change it (Shift: by 10)  "
    "Enter: keep  Escape: put back and close";
// After the first part of the keys line, on simulated adapters.
inline constexpr std::string_view kSimulatedShot =
    "Simulated gun: aim with the pointer, shoot with Space or a click";
inline constexpr std::string_view kPixels = " px";
inline constexpr std::string_view kMean = "mean ";
inline constexpr std::string_view kOn = "on";
inline constexpr std::string_view kOff = "off";

// Why a check closed, or could not open, by the adapter's name.
inline std::string Unplugged(const std::string& name) {
  return name +
         " was unplugged: the aim check closed. The Drivers Options page keeps the values "
         "from before it.";
}
inline std::string WriteFailed(const std::string& name) {
  return name +
         " did not accept the settings: the aim check closed. The Drivers Options page "
         "keeps the values from before it.";
}
inline std::string CannotRead(const std::string& name) {
  return "The aim check cannot start: " + name + " did not give its settings.";
}

}  // namespace vantor::aim_text
