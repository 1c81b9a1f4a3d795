// What a gun holds, from its mouse reports alone, whatever its buttons type
// ("nil" too): each mouse button from its down flag to its up flag, and the
// wheel from a report with wheel movement to the next report without, as
// the translator's WheelHeld follows it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "input/button_flags.h"

namespace vantor {

// Bits 0 to 4 are mouse buttons 1 to 5; this one is the wheel.
inline constexpr std::uint8_t kWheelHeldBit = 1u << kMouseButtonCount;

// held after one report. A button pressed and let go in one report is not
// held afterwards.
constexpr std::uint8_t HeldAfter(std::uint8_t held, std::uint16_t flags) {
  for (std::size_t button = 1; button <= kMouseButtonCount; ++button) {
    const auto bit = static_cast<std::uint8_t>(1u << (button - 1));
    if (flags & ButtonDownFlag(button)) held = static_cast<std::uint8_t>(held | bit);
    if (flags & ButtonUpFlag(button)) held = static_cast<std::uint8_t>(held & ~bit);
  }
  if (flags & ButtonFlags::Wheel) return static_cast<std::uint8_t>(held | kWheelHeldBit);
  return static_cast<std::uint8_t>(held & ~kWheelHeldBit);
}

}  // namespace vantor
