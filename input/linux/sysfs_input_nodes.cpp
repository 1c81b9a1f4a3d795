/*
 * Finds, through sysfs under a given root, which hidraw and event nodes belong to one adapter.
 * HidrawNodesOfAdapter lists the given hidraw node and its siblings whose uevent names the same
 * vendor, product and port. MouseEventNodesOfAdapter takes the first of these whose descriptor
 * parses as a mouse and returns the event nodes whose HID device resolves to the same canonical
 * directory. Filesystem errors go through error_code, so they shorten or empty the lists instead
 * of throwing.
 */
#include "input/linux/sysfs_input_nodes.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include "device/linux/hidraw_bus.h"
#include "device/linux/sysfs_files.h"
#include "input/mouse_report_layout.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;

// Canonicalising both sides lets different link paths compare equal; a dangling link yields
// nothing, which never equals a resolved device.
std::optional<fs::path> Resolved(const fs::path& link) {
  std::error_code ec;
  fs::path target = fs::canonical(link, ec);
  if (ec) return std::nullopt;
  return target;
}

// The kernel's uevent and report descriptor fit in a page.
constexpr std::size_t kMaxAttributeSize = 4096;

// A missing or unreadable attribute reads as empty text, the same as an empty attribute.
std::string ReadText(const fs::path& file) {
  return ReadSysfsFile(file, kMaxAttributeSize).value_or("");
}

// The device and the port a hidraw node's HID device names in its uevent;
// nothing without both.
struct Whereabouts {
  std::uint16_t Vendor = 0, Product = 0;
  std::string Port;
  bool operator==(const Whereabouts&) const = default;
};

std::optional<Whereabouts> WhereaboutsOf(const fs::path& sysfsRoot, const std::string& hidraw) {
  const std::string uevent =
      ReadText(sysfsRoot / "class" / "hidraw" / hidraw / "device" / "uevent");
  Whereabouts w;
  if (!ParseHidId(uevent, w.Vendor, w.Product)) return std::nullopt;
  w.Port = ParsePortPath(uevent);
  if (w.Port.empty()) return std::nullopt;
  return w;
}

}  // namespace

std::vector<std::string> HidrawNodesOfAdapter(const fs::path& sysfsRoot,
                                              const std::string& hidrawPath) {
  const std::string own = fs::path(hidrawPath).filename().string();
  std::error_code ec;
  // The name must pass NodeNumber for the hidraw prefix and exist under class/hidraw; otherwise
  // the result is empty, not even the node itself.
  if (!NodeNumber("hidraw", own) || !fs::exists(sysfsRoot / "class" / "hidraw" / own, ec))
    return {};
  std::vector<std::string> nodes{own};
  const std::optional<Whereabouts> where = WhereaboutsOf(sysfsRoot, own);
  // Without readable whereabouts no sibling can be matched, so the own node alone is returned.
  if (!where) return nodes;
  std::vector<std::pair<unsigned long, std::string>> others;
  for (fs::directory_iterator it(sysfsRoot / "class" / "hidraw", ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const std::optional<unsigned long> number = NodeNumber("hidraw", name);
    // where is known to be set here, so a sibling whose uevent lacks an ID or a port gives nothing
    // and never matches.
    if (number && name != own && WhereaboutsOf(sysfsRoot, name) == where)
      others.emplace_back(*number, name);
  }
  // Pairs sort by number first, so hidraw10 follows hidraw9 as a string sort would not; the own
  // node stays first, pushed before these.
  std::sort(others.begin(), others.end());
  for (auto& other : others) nodes.push_back(std::move(other.second));
  return nodes;
}

std::vector<std::uint8_t> ReportDescriptorOfHidraw(const fs::path& sysfsRoot,
                                                   const std::string& hidraw) {
  const std::string bytes =
      ReadText(sysfsRoot / "class" / "hidraw" / hidraw / "device" / "report_descriptor");
  return {bytes.begin(), bytes.end()};
}

std::vector<std::string> EventNodesOfHidraw(const fs::path& sysfsRoot,
                                            const std::string& hidrawPath) {
  const std::string hidraw = fs::path(hidrawPath).filename().string();
  if (hidraw.rfind("hidraw", 0) != 0) return {};
  const std::optional<fs::path> hidDevice =
      Resolved(sysfsRoot / "class" / "hidraw" / hidraw / "device");
  if (!hidDevice) return {};

  std::vector<std::pair<unsigned long, std::string>> nodes;
  std::error_code ec;
  // Stepped with increment(ec): a range-for's ++ throws when the listing
  // fails half-way; the nodes found until then are kept.
  for (fs::directory_iterator it(sysfsRoot / "class" / "input", ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const std::optional<unsigned long> number = NodeNumber("event", name);
    if (!number) continue;
    // eventN/device is the input device; its device is the HID device.
    if (Resolved(it->path() / "device" / "device") == hidDevice) nodes.emplace_back(*number, name);
  }
  std::sort(nodes.begin(), nodes.end());
  std::vector<std::string> names;
  for (auto& node : nodes) names.push_back(std::move(node.second));
  return names;
}

std::vector<std::string> MouseEventNodesOfAdapter(const fs::path& sysfsRoot,
                                                  const std::string& hidrawPath) {
  // The first candidate with a mouse layout decides the result even when its event list is empty;
  // later hidraw nodes are not tried.
  for (const std::string& hidraw : HidrawNodesOfAdapter(sysfsRoot, hidrawPath))
    if (ParseMouseReportLayout(ReportDescriptorOfHidraw(sysfsRoot, hidraw)))
      return EventNodesOfHidraw(sysfsRoot, hidraw);
  return {};
}

}  // namespace vantor
