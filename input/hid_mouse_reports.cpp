/*
 * Turns raw HID mouse reports into the shared button-transition flags. Each button's bit in the
 * report is compared with m_down, the buttons this decoder last saw down. A button held through
 * many reports therefore yields one down flag and, later, one up flag. AlreadyDown marks buttons
 * as down from outside, and ReleaseOfHeld builds the up flags for whatever is held.
 */
#include "input/hid_mouse_reports.h"

namespace vantor {
namespace {

bool Bit(std::span<const std::uint8_t> data, std::size_t at) {
  // Bits count from the least significant bit of byte 0; callers keep at inside the report.
  return (data[at / 8] >> (at % 8)) & 1;
}

}  // namespace

std::optional<std::uint16_t> HidMouseReports::Decode(std::span<const std::uint8_t> report) {
  if (m_layout.ReportId != 0) {
    if (report.empty() || report[0] != m_layout.ReportId) return std::nullopt;
    // The ID byte is dropped so that bit positions count from the first data byte.
    report = report.subspan(1);
  }
  // A short report or one of another ID changes nothing in m_down.
  if (report.size() < m_layout.Bytes) return std::nullopt;

  std::uint16_t flags = 0;
  for (std::size_t button = 1; button <= kMouseButtonCount; ++button) {
    const auto& at = m_layout.ButtonBits[button - 1];
    if (!at) continue;
    const std::uint16_t down = ButtonDownFlag(button);
    const bool pressed = Bit(report, *at);
    // For example, button 2 set with m_down empty adds 0x0004 to both flags and m_down; a
    // following report with it still set adds nothing.
    if (pressed && !(m_down & down)) {
      flags |= down;
      m_down |= down;
    } else if (!pressed && (m_down & down)) {
      flags |= ButtonUpFlag(button);
      m_down &= static_cast<std::uint16_t>(~down);
    }
  }
  if (m_layout.WheelBit) {
    bool turned = false;
    for (std::size_t i = 0; i < m_layout.WheelBits; ++i)
      turned = turned || Bit(report, *m_layout.WheelBit + i);
    if (turned) flags |= ButtonFlags::Wheel;
  }
  return flags;
}

std::uint16_t HidMouseReports::AlreadyDown(std::uint16_t downFlags) {
  const auto fresh = static_cast<std::uint16_t>(downFlags & ~m_down);
  m_down |= downFlags;
  return fresh;
}

// Leaves m_down as it is, so the buttons still count as held afterwards.
std::uint16_t HidMouseReports::ReleaseOfHeld() const {
  std::uint16_t up = 0;
  for (std::size_t button = 1; button <= kMouseButtonCount; ++button)
    if (m_down & ButtonDownFlag(button)) up |= ButtonUpFlag(button);
  return up;
}

}  // namespace vantor
