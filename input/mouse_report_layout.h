// Where a mouse's input report carries buttons 1 to 5 and the wheel, as its
// report descriptor lays them out: what reading the gun's reports from its
// hidraw node needs, whatever firmware or report IDs the adapter has.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "input/button_flags.h"

namespace vantor {

struct MouseReportLayout {
  // The report's ID, its first byte on the node; 0 for a device without
  // report IDs, whose reports carry none.
  std::uint8_t ReportId = 0;
  std::size_t Bytes = 0;  // the report's length after the ID
  // Bit offsets after the ID; none for a button the mouse does not have.
  std::array<std::optional<std::size_t>, kMouseButtonCount> ButtonBits{};
  std::optional<std::size_t> WheelBit;
  std::size_t WheelBits = 0;
  bool operator==(const MouseReportLayout&) const = default;
};

// The layout of the first input report of the first mouse's application
// collection (Generic Desktop, Mouse or Pointer) that has a button or a
// wheel; nothing
// when there is none. Reads only inside the span.
std::optional<MouseReportLayout> ParseMouseReportLayout(std::span<const std::uint8_t> descriptor);

}  // namespace vantor
