// Port paths: where an adapter is plugged in, the same after a replug into
// the same port and across reboots. The list numbers adapters in the order
// of their port paths, so a gun keeps its number while it keeps its port.
#pragma once

#include <string>
#include <string_view>

namespace vantor {

// The order of port paths by their numbers, not their text: each run of
// digits compares as a number, the rest as text, so "usb-0000:00:14.0-2"
// comes before "usb-0000:00:14.0-10" and a hub's "-2.3" before "-2.10".
bool PortPathLess(std::string_view a, std::string_view b);

// The port path of a USB device from Windows' location paths (the device's
// "LocationPaths" property, several paths each ending in '\0'), in the form
// "usb-CONTROLLER-PORTS": the PCI chain and the root hub before the ports,
// the hub ports from the root outwards:
//   "PCIROOT(0)#PCI(1400)#USBROOT(0)#USB(2)#USB(3)"  ->  "usb-0:1400:0-2.3"
// Empty when no path leads through a USB root hub to a port.
std::string PortPathFromLocationPaths(std::wstring_view locationPaths);

}  // namespace vantor
