#include "input/linux/hidraw_mouse_source.h"

#include <fcntl.h>
#include <linux/input.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <utility>

#include "input/linux/input_messages.h"
#include "input/linux/sysfs_input_nodes.h"

namespace vantor {
namespace {

// The event codes of the gun's mouse buttons 1 to 5.
constexpr std::array<std::uint16_t, kMouseButtonCount> kMouseButtonCodes = {
    BTN_LEFT, BTN_RIGHT, BTN_MIDDLE, BTN_SIDE, BTN_EXTRA};

// The largest report a hidraw node hands out.
constexpr std::size_t kMaxReport = 4096;

// The down flags of the gun's buttons held now, as the mouse's event node
// knows them; 0 when it has none or cannot be asked.
std::uint16_t ButtonsDownOn(const std::filesystem::path& sysfsRoot,
                            const std::filesystem::path& devRoot, const std::string& hidrawPath) {
  std::uint16_t flags = 0;
  for (const std::string& event : EventNodesOfHidraw(sysfsRoot, hidrawPath)) {
    const UniqueFd fd(
        ::open((devRoot / "input" / event).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.IsOpen()) continue;
    unsigned char keys[KEY_MAX / 8 + 1] = {};
    if (::ioctl(fd.Get(), EVIOCGKEY(sizeof keys), keys) < 0) continue;
    for (std::size_t button = 1; button <= kMouseButtonCount; ++button) {
      const std::uint16_t code = kMouseButtonCodes[button - 1];
      if (keys[code / 8] & (1u << (code % 8))) flags |= ButtonDownFlag(button);
    }
  }
  return flags;
}

}  // namespace

HidrawMouseSource::HidrawMouseSource(std::filesystem::path sysfsRoot, std::filesystem::path devRoot)
    : m_sysfsRoot(std::move(sysfsRoot)), m_devRoot(std::move(devRoot)) {}

void HidrawMouseSource::WatchAdapters(std::span<GunDevice* const> listed) {
  m_nodes.clear();
  m_fds.clear();
  m_notices.clear();
  for (const GunDevice* adapter : listed) {
    if (!adapter || adapter->DevicePath.empty()) continue;
    bool opened = false;
    std::string notice = Open(adapter->DevicePath, false, opened);
    if (!notice.empty()) m_notices.push_back(std::move(notice));
  }
}

bool HidrawMouseSource::AlsoWatch(const GunDevice& adapter, std::string& notice) {
  notice.clear();
  if (adapter.DevicePath.empty()) return false;
  for (const auto& node : m_nodes)
    if (node->AdapterPath == adapter.DevicePath) return true;
  bool opened = false;
  notice = Open(adapter.DevicePath, true, opened);
  return opened;
}

void HidrawMouseSource::StopWatching(std::string_view source, MouseReportHandler& handler) {
  for (std::size_t i = m_nodes.size(); i-- > 0;)
    if (m_nodes[i]->AdapterPath == source) End(i, handler);
  handler.OnReportsEnd(source);
}

std::string HidrawMouseSource::Open(const std::string& adapterPath, bool quiet, bool& opened) {
  opened = false;
  for (const std::string& hidraw : HidrawNodesOfAdapter(m_sysfsRoot, adapterPath)) {
    const std::optional<MouseReportLayout> layout =
        ParseMouseReportLayout(ReportDescriptorOfHidraw(m_sysfsRoot, hidraw));
    if (!layout) continue;
    const std::string path = (m_devRoot / hidraw).string();
    auto node = std::make_unique<Node>();
    node->Fd.Reset(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!node->Fd.IsOpen()) return ButtonsCannotOpenMessage(adapterPath, path, errno);
    node->AdapterPath = adapterPath;
    node->Reports = std::make_unique<HidMouseReports>(*layout);
    node->ReportBytes = (layout->ReportId ? 1 : 0) + layout->Bytes;
    // Asked after the node opened: a press in between comes as a report
    // too, and is not counted twice.
    node->PressedAtOpen = node->Reports->AlreadyDown(ButtonsDownOn(m_sysfsRoot, m_devRoot, path));
    m_fds.push_back(node->Fd.Get());
    m_nodes.push_back(std::move(node));
    opened = true;
    return {};
  }
  return quiet ? std::string() : ButtonsNoMouseMessage(adapterPath);
}

void HidrawMouseSource::End(std::size_t index, MouseReportHandler& handler) {
  const Node& node = *m_nodes[index];
  handler.OnRawMouseInput({node.Reports->ReleaseOfHeld(), node.AdapterPath});
  m_fds.erase(std::find(m_fds.begin(), m_fds.end(), node.Fd.Get()));
  m_nodes.erase(m_nodes.begin() + static_cast<std::ptrdiff_t>(index));
}

bool HidrawMouseSource::ReadReady(int fd, MouseReportHandler& handler) {
  const auto found = std::find_if(m_nodes.begin(), m_nodes.end(),
                                  [fd](const auto& node) { return node->Fd.Get() == fd; });
  if (found == m_nodes.end()) return false;
  Node& node = **found;
  if (node.PressedAtOpen)
    handler.OnRawMouseInput(
        {std::exchange(node.PressedAtOpen, std::uint16_t{0}), node.AdapterPath});

  // One report a read; a longer report of another ID is cut, and not ours.
  std::uint8_t report[kMaxReport];
  const std::size_t want = std::min(node.ReportBytes, sizeof report);
  for (;;) {
    const ssize_t n = ::read(fd, report, want);
    if (n > 0) {
      if (const auto flags = node.Reports->Decode({report, static_cast<std::size_t>(n)}))
        handler.OnRawMouseInput({*flags, node.AdapterPath});
      continue;
    }
    if (n < 0 && errno == EAGAIN) return true;
    if (n < 0 && errno == EINTR) continue;
    // The device went away (EIO, ENODEV, or the end of a node that is no
    // more): what its buttons held goes up, and its reports end.
    const std::string source = node.AdapterPath;
    End(static_cast<std::size_t>(found - m_nodes.begin()), handler);
    handler.OnReportsEnd(source);
    return false;
  }
}

}  // namespace vantor
