// Turns a mouse's input reports, as its hidraw node gives them, into mouse
// reports: the flags of the buttons that went down or up since the report
// before, and of a wheel turn. Every report of the mouse becomes one, an
// unchanged or all-zero one too (a report without flags): that is the
// report that lets the wheel's key go up.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "input/mouse_report_layout.h"

namespace vantor {

class HidMouseReports {
 public:
  explicit HidMouseReports(const MouseReportLayout& layout) : m_layout(layout) {}

  // The flags of one report read from the node (its ID first when the
  // mouse has IDs); nothing for another report ID or a report too short.
  std::optional<std::uint16_t> Decode(std::span<const std::uint8_t> report);

  // Buttons already down as the node opened (down flags, ButtonDownFlag):
  // counted as pressed, and not pressed again by the next report.
  std::uint16_t AlreadyDown(std::uint16_t downFlags);
  // The up flags of every button held now.
  std::uint16_t ReleaseOfHeld() const;

 private:
  MouseReportLayout m_layout;
  std::uint16_t m_down = 0;  // down flags of the buttons held now
};

}  // namespace vantor
