// Which input event nodes belong to an adapter. The adapter is known by its
// hidraw node; the kernel puts an event node of the same USB HID device
// under that device in sysfs, so the two are matched by the HID device
// directory both resolve to:
//   realpath(<sysfs>/class/input/eventN/device/device)
//     == realpath(<sysfs>/class/hidraw/hidrawM/device)
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vantor {

// The event node names ("event5") of the HID device behind the hidraw node
// at hidrawPath ("/dev/hidraw3"), by event number. Empty when sysfs does
// not know that hidraw node, or when it has no event node.
std::vector<std::string> EventNodesOfHidraw(const std::filesystem::path& sysfsRoot,
                                            const std::string& hidrawPath);

// The hidraw nodes that may carry the mouse of the adapter at hidrawPath:
// that node first, then the others of the same device (vendor and product)
// at the same USB port, by hidraw number. Empty when sysfs does not know
// the node.
std::vector<std::string> HidrawNodesOfAdapter(const std::filesystem::path& sysfsRoot,
                                              const std::string& hidrawPath);

// The event nodes ("event5") of the adapter's mouse: those of the first of
// its hidraw nodes (HidrawNodesOfAdapter) whose descriptor holds a mouse
// collection, the node the mouse source reads. An emulator's configuration
// names the gun by one of them. Empty when no node holds a mouse.
std::vector<std::string> MouseEventNodesOfAdapter(const std::filesystem::path& sysfsRoot,
                                                  const std::string& hidrawPath);

// The report descriptor of the HID device behind a hidraw node ("hidraw3"),
// as sysfs gives it to every user; empty when it cannot be read.
std::vector<std::uint8_t> ReportDescriptorOfHidraw(const std::filesystem::path& sysfsRoot,
                                                   const std::string& hidraw);

}  // namespace vantor
