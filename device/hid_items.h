// The short items of a HID report descriptor, one by one: what both of its
// parsers (the application collections, the mouse report's layout) walk.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace vantor {

enum HidItemType : std::uint8_t { kHidMain = 0, kHidGlobal = 1, kHidLocal = 2 };

struct HidItem {
  std::uint8_t Type = 0;  // HidItemType
  std::uint8_t Tag = 0;
  std::size_t Size = 0;    // bytes of data: 0, 1, 2 or 4
  std::uint32_t Data = 0;  // little-endian, not sign-extended
};

// Hands each short item to onItem in order until onItem returns false or
// the descriptor ends; long items carry nothing either parser reads and are
// stepped over. Reads only inside the span: a truncated item ends the walk.
template <typename OnItem>
void ForEachHidItem(std::span<const std::uint8_t> d, OnItem onItem) {
  constexpr std::uint8_t kLongItemPrefix = 0xFE;
  static constexpr std::array<std::size_t, 4> kSizes = {0, 1, 2, 4};
  std::size_t at = 0;
  while (at < d.size()) {
    const std::uint8_t prefix = d[at];
    if (prefix == kLongItemPrefix) {
      if (d.size() - at < 3) return;
      const std::size_t length = d[at + 1];
      if (d.size() - at - 3 < length) return;
      at += 3 + length;
      continue;
    }
    HidItem item;
    item.Size = kSizes[prefix & 0x3];
    if (d.size() - at - 1 < item.Size) return;
    for (std::size_t i = 0; i < item.Size; ++i)
      item.Data |= static_cast<std::uint32_t>(d[at + 1 + i]) << (8 * i);
    item.Type = static_cast<std::uint8_t>((prefix >> 2) & 0x3);
    item.Tag = static_cast<std::uint8_t>(prefix >> 4);
    at += 1 + item.Size;
    if (!onItem(item)) return;
  }
}

}  // namespace vantor
