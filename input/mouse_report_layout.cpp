#include "input/mouse_report_layout.h"

#include <map>
#include <vector>

#include "device/adapter_facts.h"
#include "device/hid_items.h"

namespace vantor {
namespace {

// Global items
constexpr std::uint8_t kUsagePage = 0x0, kReportSize = 0x7, kReportId = 0x8, kReportCount = 0x9,
                       kPush = 0xA, kPop = 0xB;
// Local items
constexpr std::uint8_t kUsage = 0x0, kUsageMinimum = 0x1, kUsageMaximum = 0x2;
// Main items
constexpr std::uint8_t kInput = 0x8, kCollection = 0xA, kEndCollection = 0xC;
constexpr std::uint32_t kApplication = 0x01;
constexpr std::uint32_t kConstant = 0x01;  // an input item's padding bit

constexpr std::uint16_t kButtonPage = 0x09;
constexpr std::uint32_t kWheel = (std::uint32_t{kMouseUsagePage} << 16) | 0x38;

// The kernel stops at this depth of pushes; so does this parser.
constexpr std::size_t kMaxPushDepth = 4;
// Beyond any mouse: a descriptor that claims more is not read further.
constexpr std::size_t kMaxReportBits = 8 * 4096;

struct Globals {
  std::uint16_t UsagePage = 0;
  std::uint32_t ReportSize = 0;
  std::uint32_t ReportCount = 0;
  std::uint8_t ReportId = 0;
};

// A local usage with its page in the high half.
std::uint32_t Extended(const HidItem& item, std::uint16_t page) {
  return item.Size == 4 ? item.Data : (std::uint32_t{page} << 16) | (item.Data & 0xFFFF);
}

}  // namespace

std::optional<MouseReportLayout> ParseMouseReportLayout(std::span<const std::uint8_t> d) {
  Globals globals;
  std::vector<Globals> pushed;
  std::vector<std::uint32_t> usages;
  // Plain values with flags: GCC's optimiser takes an optional's value here
  // for one that may be uninitialised.
  std::uint32_t usageMin = 0, usageMax = 0;
  bool haveMin = false, haveMax = false;
  std::map<std::uint8_t, std::size_t> bitsSoFar;  // per report ID
  std::size_t depth = 0;
  bool inMouse = false;
  bool pendingApplicationIsMouse = false;
  std::optional<MouseReportLayout> layout;
  bool done = false;

  ForEachHidItem(d, [&](const HidItem& item) {
    if (item.Type == kHidGlobal) {
      switch (item.Tag) {
        case kUsagePage: globals.UsagePage = static_cast<std::uint16_t>(item.Data); break;
        case kReportSize: globals.ReportSize = item.Data; break;
        case kReportCount: globals.ReportCount = item.Data; break;
        case kReportId: globals.ReportId = static_cast<std::uint8_t>(item.Data); break;
        case kPush:
          if (pushed.size() == kMaxPushDepth) return false;
          pushed.push_back(globals);
          break;
        case kPop:
          if (pushed.empty()) return false;
          globals = pushed.back();
          pushed.pop_back();
          break;
        default: break;
      }
      return true;
    }
    if (item.Type == kHidLocal) {
      if (item.Tag == kUsage) usages.push_back(Extended(item, globals.UsagePage));
      if (item.Tag == kUsageMinimum) {
        usageMin = Extended(item, globals.UsagePage);
        haveMin = true;
      }
      if (item.Tag == kUsageMaximum) {
        usageMax = Extended(item, globals.UsagePage);
        haveMax = true;
      }
      if (depth == 0 && item.Tag == kUsage)
        pendingApplicationIsMouse =
            usages.size() == 1 && usages[0] == ((std::uint32_t{kMouseUsagePage} << 16) | kMouseUsage);
      return true;
    }
    if (item.Type != kHidMain) return true;

    if (item.Tag == kCollection) {
      if (depth == 0) inMouse = item.Data == kApplication && pendingApplicationIsMouse;
      ++depth;
    } else if (item.Tag == kEndCollection) {
      if (depth > 0 && --depth == 0) {
        inMouse = false;
        if (layout) done = true;
      }
    } else if (item.Tag == kInput) {
      const std::size_t size = globals.ReportSize;
      const std::size_t count = globals.ReportCount;
      if (size > kMaxReportBits || count > kMaxReportBits || size * count > kMaxReportBits) return false;
      std::size_t& bits = bitsSoFar[globals.ReportId];
      const bool fieldsOfOurs = inMouse && (!layout || layout->ReportId == globals.ReportId);
      // A field of no bits carries nothing, wherever it says it is.
      if (fieldsOfOurs && !(item.Data & kConstant) && size > 0) {
        for (std::size_t i = 0; i < count; ++i) {
          std::uint32_t usage = 0;
          if (i < usages.size()) {
            usage = usages[i];
          } else if (haveMin && haveMax && usageMin + i <= usageMax) {
            usage = usageMin + static_cast<std::uint32_t>(i);
          } else if (!usages.empty()) {
            usage = usages.back();
          } else {
            continue;
          }
          const std::size_t at = bits + i * size;
          const std::uint16_t page = static_cast<std::uint16_t>(usage >> 16);
          const std::uint16_t id = static_cast<std::uint16_t>(usage & 0xFFFF);
          if (page == kButtonPage && id >= 1 && id <= kMouseButtonCount) {
            if (!layout) layout.emplace().ReportId = globals.ReportId;
            layout->ButtonBits[id - 1] = at;
          } else if (usage == kWheel && size > 0 && size <= 32) {
            if (!layout) layout.emplace().ReportId = globals.ReportId;
            layout->WheelBit = at;
            layout->WheelBits = size;
          }
        }
      }
      bits += size * count;
      if (bits > kMaxReportBits) return false;
    }
    usages.clear();
    haveMin = haveMax = false;
    if (depth == 0) pendingApplicationIsMouse = false;
    return !done;
  });
  if (layout) layout->Bytes = (bitsSoFar[layout->ReportId] + 7) / 8;
  return layout;
}

}  // namespace vantor
