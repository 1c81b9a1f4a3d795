/*
 * Turns udev's device events and the kernel's raw uevent datagrams into NodeChange values. Both
 * paths end in NodeChangeOf, which accepts only add and remove of hidraw nodes directly under /dev
 * and of event nodes under /dev/input; ParseKernelUevent first pulls ACTION, SUBSYSTEM and DEVNAME
 * out of the datagram's fields.
 */
#include "device/linux/uevent_messages.h"

#include <algorithm>
#include <string>

namespace vantor {
namespace {

bool AllDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "/dev/hidraw2" or "/dev/input/event5": the node's name after its folder.
bool IsNodeNamed(std::string_view node, std::string_view folder, std::string_view prefix) {
  if (node.substr(0, folder.size()) != folder) return false;
  const std::string_view name = node.substr(folder.size());
  // "/dev/hidraw2" passes with prefix "hidraw"; "/dev/hidraw" fails because its digits are empty,
  // and "/dev/input/mouse0" fails the "event" prefix.
  return name.substr(0, prefix.size()) == prefix && AllDigits(name.substr(prefix.size()));
}

}  // namespace

std::optional<NodeChange> NodeChangeOf(std::string_view action, std::string_view subsystem,
                                       std::string_view node) {
  NodeChange change;
  if (action == "add")
    change.What = NodeChange::Action::Added;
  else if (action == "remove")
    change.What = NodeChange::Action::Removed;
  else
    return std::nullopt;
  // The subsystem and the node's name must agree: an input event whose node is not an event node
  // under /dev/input gives nothing.
  if (subsystem == "hidraw" && IsNodeNamed(node, "/dev/", "hidraw"))
    change.Node = NodeChange::Kind::Settings;
  else if (subsystem == "input" && IsNodeNamed(node, "/dev/input/", "event"))
    change.Node = NodeChange::Kind::Buttons;
  else
    return std::nullopt;
  change.Path = std::string(node);
  return change;
}

std::optional<NodeChange> ParseKernelUevent(std::span<const char> datagram) {
  const std::string_view text(datagram.data(), datagram.size());
  // The header, "ACTION@DEVPATH", tells the kernel's messages from udev's.
  const std::size_t headerEnd = text.find('\0');
  // A datagram with no NUL, or whose first field has no '@', is not in the kernel's form and gives
  // nothing.
  if (headerEnd == std::string_view::npos ||
      text.substr(0, headerEnd).find('@') == std::string_view::npos)
    return std::nullopt;
  std::string_view action, subsystem, devname;
  for (std::size_t at = headerEnd + 1; at < text.size();) {
    std::size_t end = text.find('\0', at);
    // The last field may run to the end of the datagram without a closing NUL.
    if (end == std::string_view::npos) end = text.size();
    const std::string_view field = text.substr(at, end - at);
    const std::size_t equals = field.find('=');
    if (equals != std::string_view::npos) {
      const std::string_view key = field.substr(0, equals), value = field.substr(equals + 1);
      // A repeated key keeps its last value; fields without '=' are skipped.
      if (key == "ACTION")
        action = value;
      else if (key == "SUBSYSTEM")
        subsystem = value;
      else if (key == "DEVNAME")
        devname = value;
    }
    at = end + 1;
  }
  if (devname.empty()) return std::nullopt;
  // DEVNAME is relative to /dev; an absolute one would be no node of ours.
  if (devname.front() == '/') return std::nullopt;
  return NodeChangeOf(action, subsystem, "/dev/" + std::string(devname));
}

}  // namespace vantor
