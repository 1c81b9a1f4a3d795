// What the kernel's uevents and udev's device events say, reduced to the
// node changes the program cares about. Pure text handling, so that it is
// tested without a kernel.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "device/hotplug_monitor.h"

namespace vantor {

// A device event as udev gives it: its action ("add", "remove"), its
// subsystem ("hidraw", "input") and its node ("/dev/hidraw2",
// "/dev/input/event5"). Nothing for other actions ("change", "bind"),
// other subsystems, and input devices that are no event node ("input7" has
// no node, "/dev/input/mouse0" is the legacy mouse interface).
std::optional<NodeChange> NodeChangeOf(std::string_view action, std::string_view subsystem,
                                       std::string_view node);

// One datagram of the kernel's uevent socket: "add@/devices/..." followed by
// NUL-separated KEY=value fields (ACTION, SUBSYSTEM, DEVNAME relative to
// /dev). Nothing for a datagram of another form (udev's own, which begin
// with "libudev"), or of no interest.
std::optional<NodeChange> ParseKernelUevent(std::span<const char> datagram);

}  // namespace vantor
