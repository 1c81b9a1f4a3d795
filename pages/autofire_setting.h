// The AutoFire setting dialog: one slider for the repeat rate of one gun
// button, 0 to 25, the slider position being the value itself. A row's "AF"
// button opens it, and the row shows the rate beside that button.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "device/settings_fields.h"
#include "pages/dialog_template.h"

namespace vantor {

inline constexpr std::string_view kAutoFireButtonCaption = "AF";
// Each row with an "AF" button shows its repeat rate beside it: "rate 12".
inline constexpr std::string_view kAutoFireRateLabel = "rate ";

// The text a row shows for its repeat rate.
inline std::string AutoFireRateText(std::uint8_t rate) {
  return std::string(kAutoFireRateLabel) + std::to_string(rate);
}

inline constexpr int kAutoFireSliderMax = SettingsFieldNamed("AutoFire1").Range.High;
inline constexpr int kIdAutoFireSlider = 1025;

// A stored value above the slider's range shows at its end.
constexpr int AutoFireSliderPosition(std::uint8_t value) {
  return std::min<int>(value, kAutoFireSliderMax);
}

// The value OK hands back: the slider position's low 8 bits.
constexpr std::uint8_t AutoFireFromSlider(int position) {
  return static_cast<std::uint8_t>(position);
}

// How a page asks the user for the repeat rate of the button its row
// names ("D (trigger1)"): the chosen value on OK, nothing on Cancel. The
// dialog stands behind it in the program; tests put their own answers there.
class AutoFirePrompt {
 public:
  virtual ~AutoFirePrompt() = default;
  virtual std::optional<std::uint8_t> Ask(std::string_view button, std::uint8_t current) = 0;
};

// The frame round the slider names the button it sets.
inline std::string AutoFireFrameLabel(std::string_view button) {
  return "AutoFire of " + std::string(button);
}

inline constexpr std::string_view kAutoFireFrameText = "AutoFire";
inline constexpr std::array<TemplateControl, 4> kAutoFireControls = {{
    {kIdCancel, ControlKind::Button, "Cancel", {161, 49, 50, 14}},
    {kIdOk, ControlKind::DefaultButton, "OK", {107, 49, 50, 14}},
    {kIdAutoFireSlider, ControlKind::Custom, "", {26, 16, 154, 26}},
    {kNoId, ControlKind::GroupBox, kAutoFireFrameText, {14, 7, 179, 39}},
}};
inline constexpr DialogTemplate kAutoFireTemplate{"AutoFire Setting", 218, 70, kAutoFireControls};

}  // namespace vantor
