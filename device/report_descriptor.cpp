/*
 * Walks a HID report descriptor and lists the usage page and usage of each top-level Application
 * collection. Global items track the current usage page, which Push and Pop save and restore on a
 * small stack. The first Usage since the last main item is held until a Collection uses it, and
 * every main item clears it.
 */
#include "device/report_descriptor.h"

#include <array>
#include <cstddef>

#include "device/hid_items.h"

namespace vantor {
namespace {

constexpr std::uint8_t kTagCollection = 0xA;
constexpr std::uint8_t kTagEndCollection = 0xC;
constexpr std::uint8_t kTagUsagePage = 0x0;
constexpr std::uint8_t kTagPush = 0xA;
constexpr std::uint8_t kTagPop = 0xB;
constexpr std::uint8_t kTagUsage = 0x0;
constexpr std::uint32_t kApplication = 0x01;

// The kernel gives up on deeper pushes; we stop parsing there as well.
constexpr std::size_t kMaxPushDepth = 4;

}  // namespace

std::vector<ApplicationCollection> ParseApplicationCollections(std::span<const std::uint8_t> d) {
  std::vector<ApplicationCollection> found;
  std::array<std::uint16_t, kMaxPushDepth> pushed{};
  std::size_t pushDepth = 0;
  std::uint16_t usagePage = 0;
  bool haveUsage = false;
  std::uint32_t firstUsage = 0;  // with its page in the high half when extended
  std::size_t depth = 0;

  ForEachHidItem(d, [&](const HidItem& item) {
    const std::uint32_t data = item.Data;
    const std::uint8_t tag = item.Tag;
    if (item.Type == kHidGlobal) {
      if (tag == kTagUsagePage) {
        usagePage = static_cast<std::uint16_t>(data);
      } else if (tag == kTagPush) {
        // An overdeep Push or a Pop on an empty stack answers false instead of indexing outside
        // the array.
        if (pushDepth == kMaxPushDepth) return false;
        pushed[pushDepth++] = usagePage;
      } else if (tag == kTagPop) {
        if (pushDepth == 0) return false;
        usagePage = pushed[--pushDepth];
      }
    } else if (item.Type == kHidLocal) {
      if (tag == kTagUsage && !haveUsage) {
        haveUsage = true;
        // A 4-byte Usage carries its own page, so 0xFF000001 gives page 0xFF00, usage 1; a shorter
        // one takes the current page, so Usage Page 1 then Usage 2 gives {1, 2}.
        firstUsage =
            item.Size == 4 ? data : (static_cast<std::uint32_t>(usagePage) << 16) | (data & 0xFFFF);
      }
    } else if (item.Type == kHidMain) {
      if (tag == kTagCollection) {
        if (depth == 0 && data == kApplication)
          found.push_back({static_cast<std::uint16_t>(firstUsage >> 16),
                           static_cast<std::uint16_t>(firstUsage & 0xFFFF)});
        ++depth;
      } else if (tag == kTagEndCollection) {
        if (depth > 0) --depth;
      }
      haveUsage = false;  // local items end with every main item
      firstUsage = 0;
    }
    return true;
  });
  return found;
}

}  // namespace vantor
