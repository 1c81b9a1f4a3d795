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

// The descriptor read item by item; each step returns false where reading
// stops short (a push or pop out of bounds, a report beyond any mouse).
class LayoutParser {
 public:
  bool OnItem(const HidItem& item) {
    if (item.Type == kHidGlobal) return OnGlobal(item);
    if (item.Type == kHidLocal) {
      OnLocal(item);
      return true;
    }
    if (item.Type != kHidMain) return true;
    if (!OnMain(item)) return false;
    // A main item uses up the local items before it.
    m_usages.clear();
    m_haveMin = m_haveMax = false;
    if (m_depth == 0) m_pendingApplicationIsMouse = false;
    return !m_done;
  }

  std::optional<MouseReportLayout> Layout() {
    if (m_layout) m_layout->Bytes = (m_bitsSoFar[m_layout->ReportId] + 7) / 8;
    return m_layout;
  }

 private:
  bool OnGlobal(const HidItem& item) {
    switch (item.Tag) {
      case kUsagePage:
        m_globals.UsagePage = static_cast<std::uint16_t>(item.Data);
        break;
      case kReportSize:
        m_globals.ReportSize = item.Data;
        break;
      case kReportCount:
        m_globals.ReportCount = item.Data;
        break;
      case kReportId:
        m_globals.ReportId = static_cast<std::uint8_t>(item.Data);
        break;
      case kPush:
        if (m_pushed.size() == kMaxPushDepth) return false;
        m_pushed.push_back(m_globals);
        break;
      case kPop:
        if (m_pushed.empty()) return false;
        m_globals = m_pushed.back();
        m_pushed.pop_back();
        break;
      default:
        break;
    }
    return true;
  }

  void OnLocal(const HidItem& item) {
    if (item.Tag == kUsage) m_usages.push_back(Extended(item, m_globals.UsagePage));
    if (item.Tag == kUsageMinimum) {
      m_usageMin = Extended(item, m_globals.UsagePage);
      m_haveMin = true;
    }
    if (item.Tag == kUsageMaximum) {
      m_usageMax = Extended(item, m_globals.UsagePage);
      m_haveMax = true;
    }
    if (m_depth == 0 && item.Tag == kUsage)
      m_pendingApplicationIsMouse =
          m_usages.size() == 1 &&
          (m_usages[0] == ((std::uint32_t{kMouseUsagePage} << 16) | kMouseUsage) ||
           m_usages[0] == ((std::uint32_t{kMouseUsagePage} << 16) | kPointerUsage));
  }

  bool OnMain(const HidItem& item) {
    if (item.Tag == kCollection) {
      if (m_depth == 0) m_inMouse = item.Data == kApplication && m_pendingApplicationIsMouse;
      ++m_depth;
    } else if (item.Tag == kEndCollection) {
      if (m_depth > 0 && --m_depth == 0) {
        m_inMouse = false;
        if (m_layout) m_done = true;
      }
    } else if (item.Tag == kInput) {
      return OnInput(item);
    }
    return true;
  }

  bool OnInput(const HidItem& item) {
    const std::size_t size = m_globals.ReportSize;
    const std::size_t count = m_globals.ReportCount;
    if (size > kMaxReportBits || count > kMaxReportBits || size * count > kMaxReportBits)
      return false;
    std::size_t& bits = m_bitsSoFar[m_globals.ReportId];
    const bool fieldsOfOurs = m_inMouse && (!m_layout || m_layout->ReportId == m_globals.ReportId);
    // A field of no bits carries nothing, wherever it says it is.
    if (fieldsOfOurs && !(item.Data & kConstant) && size > 0) {
      for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t usage = 0;
        if (UsageOfField(i, usage)) TakeField(usage, bits + i * size, size);
      }
    }
    bits += size * count;
    return bits <= kMaxReportBits;
  }

  // The usage of the i-th field of an input item: listed, in the range, or
  // the last listed one repeated; false when none was given.
  bool UsageOfField(std::size_t i, std::uint32_t& usage) const {
    if (i < m_usages.size())
      usage = m_usages[i];
    else if (m_haveMin && m_haveMax && m_usageMin + i <= m_usageMax)
      usage = m_usageMin + static_cast<std::uint32_t>(i);
    else if (!m_usages.empty())
      usage = m_usages.back();
    else
      return false;
    return true;
  }

  // A button or the wheel at bit at of the report; other usages are not read.
  void TakeField(std::uint32_t usage, std::size_t at, std::size_t size) {
    const std::uint16_t page = static_cast<std::uint16_t>(usage >> 16);
    const std::uint16_t id = static_cast<std::uint16_t>(usage & 0xFFFF);
    if (page == kButtonPage && id >= 1 && id <= kMouseButtonCount) {
      if (!m_layout) m_layout.emplace().ReportId = m_globals.ReportId;
      m_layout->ButtonBits[id - 1] = at;
    } else if (usage == kWheel && size > 0 && size <= 32) {
      if (!m_layout) m_layout.emplace().ReportId = m_globals.ReportId;
      m_layout->WheelBit = at;
      m_layout->WheelBits = size;
    }
  }

  Globals m_globals;
  std::vector<Globals> m_pushed;
  std::vector<std::uint32_t> m_usages;
  // Plain values with flags: GCC's optimiser takes an optional's value here
  // for one that may be uninitialised.
  std::uint32_t m_usageMin = 0, m_usageMax = 0;
  bool m_haveMin = false, m_haveMax = false;
  std::map<std::uint8_t, std::size_t> m_bitsSoFar;  // per report ID
  std::size_t m_depth = 0;
  bool m_inMouse = false;
  bool m_pendingApplicationIsMouse = false;
  std::optional<MouseReportLayout> m_layout;
  bool m_done = false;
};

}  // namespace

std::optional<MouseReportLayout> ParseMouseReportLayout(std::span<const std::uint8_t> d) {
  LayoutParser parser;
  ForEachHidItem(d, [&](const HidItem& item) { return parser.OnItem(item); });
  return parser.Layout();
}

}  // namespace vantor
