#include "input/linux/evdev_mouse_source.h"

#include <fcntl.h>
#include <libevdev/libevdev.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "input/linux/input_messages.h"
#include "input/linux/sysfs_input_nodes.h"

namespace vantor {

void LibevdevFree::operator()(libevdev* device) const { libevdev_free(device); }

namespace {

// The flags, made by flagOf, of the buttons libevdev last saw held down.
template <typename FlagOf>
std::uint16_t FlagsOfHeldButtons(const libevdev* device, FlagOf flagOf) {
  std::uint16_t flags = 0;
  for (std::size_t button = 1; button <= kMouseButtonCount; ++button)
    if (libevdev_get_event_value(device, EV_KEY, kMouseButtonCodes[button - 1]) == 1)
      flags |= flagOf(button);
  return flags;
}

std::uint16_t ReleaseOfHeldButtons(const libevdev* device) {
  return FlagsOfHeldButtons(device, ButtonUpFlag);
}

}  // namespace

EvdevMouseSource::EvdevMouseSource(std::filesystem::path sysfsRoot,
                                   std::filesystem::path devRoot)
    : m_sysfsRoot(std::move(sysfsRoot)), m_devRoot(std::move(devRoot)) {}

void EvdevMouseSource::WatchAdapters(std::span<GunDevice* const> listed) {
  m_nodes.clear();
  m_fds.clear();
  m_notices.clear();
  for (const GunDevice* gun : listed) {
    if (!gun || gun->DevicePath.empty()) continue;
    std::string notice = OpenNodesOf(gun->DevicePath);
    if (!notice.empty()) m_notices.push_back(std::move(notice));
  }
}

bool EvdevMouseSource::AlsoWatch(const GunDevice& gun, std::string& notice) {
  notice.clear();
  if (gun.DevicePath.empty()) return false;
  for (const auto& node : m_nodes)
    if (node->AdapterPath == gun.DevicePath) return true;
  if (EventNodesOfHidraw(m_sysfsRoot, gun.DevicePath).empty()) return false;
  notice = OpenNodesOf(gun.DevicePath);
  return notice.empty();
}

void EvdevMouseSource::StopWatching(std::string_view source, MouseReportHandler& handler) {
  for (std::size_t i = m_nodes.size(); i-- > 0;)
    if (m_nodes[i]->AdapterPath == source) End(i, handler);
  handler.OnReportsEnd(source);
}

std::string EvdevMouseSource::OpenNodesOf(const std::string& adapterPath) {
  const std::vector<std::string> names = EventNodesOfHidraw(m_sysfsRoot, adapterPath);
  if (names.empty()) return ButtonsNoNodeMessage(adapterPath);
  std::string firstFailure;
  bool opened = false;
  for (const std::string& name : names) {
    const std::string path = (m_devRoot / "input" / name).string();
    auto node = std::make_unique<Node>();
    node->Fd.Reset(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    int error = errno;
    if (node->Fd.IsOpen()) {
      libevdev* device = nullptr;
      const int rc = libevdev_new_from_fd(node->Fd.Get(), &device);
      node->Device.reset(device);
      if (rc < 0) error = -rc;
    }
    if (!node->Device) {
      if (firstFailure.empty())
        firstFailure = ButtonsCannotOpenMessage(adapterPath, path, error);
      continue;
    }
    node->AdapterPath = adapterPath;
    node->PressedAtOpen = node->Frames.AlreadyDown(FlagsOfHeldButtons(node->Device.get(), ButtonDownFlag));
    m_fds.push_back(node->Fd.Get());
    m_nodes.push_back(std::move(node));
    opened = true;
  }
  return opened ? std::string() : firstFailure;
}

void EvdevMouseSource::End(std::size_t index, MouseReportHandler& handler) {
  const Node& node = *m_nodes[index];
  handler.OnRawMouseInput({ReleaseOfHeldButtons(node.Device.get()), node.AdapterPath});
  Drop(index);
}

void EvdevMouseSource::Drop(std::size_t index) {
  m_fds.erase(std::find(m_fds.begin(), m_fds.end(), m_nodes[index]->Fd.Get()));
  m_nodes.erase(m_nodes.begin() + static_cast<std::ptrdiff_t>(index));
}

bool EvdevMouseSource::ReadReady(int fd, MouseReportHandler& handler) {
  const auto found = std::find_if(m_nodes.begin(), m_nodes.end(),
                                  [fd](const auto& node) { return node->Fd.Get() == fd; });
  if (found == m_nodes.end()) return false;
  Node& node = **found;
  // Buttons held as the node opened are pressed before what came after.
  if (node.PressedAtOpen)
    handler.OnRawMouseInput({std::exchange(node.PressedAtOpen, std::uint16_t{0}), node.AdapterPath});

  // Until libevdev has nothing left: what it has already taken from the
  // kernel would not make the descriptor readable again.
  unsigned mode = LIBEVDEV_READ_FLAG_NORMAL;
  for (;;) {
    input_event event{};
    const int rc = libevdev_next_event(node.Device.get(), mode, &event);
    if (rc == LIBEVDEV_READ_STATUS_SUCCESS || rc == LIBEVDEV_READ_STATUS_SYNC) {
      // SYNC comes first with the SYN_DROPPED itself, then with each event
      // of the difference; sync mode lasts until that is used up.
      if (rc == LIBEVDEV_READ_STATUS_SYNC) mode = LIBEVDEV_READ_FLAG_SYNC;
      if (const auto flags = node.Frames.Add(event.type, event.code, event.value))
        handler.OnRawMouseInput({*flags, node.AdapterPath});
    } else if (rc == -EAGAIN) {
      if (mode == LIBEVDEV_READ_FLAG_NORMAL) return true;
      mode = LIBEVDEV_READ_FLAG_NORMAL;
    } else if (rc != -EINTR) {
      // ENODEV on unplug; any other error would only repeat itself. The
      // kernel lets go of the buttons of a device it removes, but a reader
      // of the gone node never sees that: one last report lets go of them
      // here, so that the pressed-button display shows them up, and then
      // the end of the reports lets go of every key they held.
      const std::string source = node.AdapterPath;
      End(static_cast<std::size_t>(found - m_nodes.begin()), handler);
      handler.OnReportsEnd(source);
      return false;
    }
  }
}

}  // namespace vantor
