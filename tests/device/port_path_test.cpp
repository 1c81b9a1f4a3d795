// Port paths: their order by numbers, and the port path Windows' location
// paths give.
#include "device/port_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vantor {
namespace {

TEST(PortPathLess, OrdersPortsByNumberNotByText) {
  const std::vector<std::string> ordered = {
      "usb-0000:00:14.0-2",  "usb-0000:00:14.0-2.3", "usb-0000:00:14.0-2.10", "usb-0000:00:14.0-9",
      "usb-0000:00:14.0-10", "usb-0000:03:00.0-1",   "usb-0:1400:0-2",        "usb-0:1400:0-10",
  };
  for (std::size_t i = 0; i < ordered.size(); ++i)
    for (std::size_t j = 0; j < ordered.size(); ++j)
      EXPECT_EQ(PortPathLess(ordered[i], ordered[j]), i < j) << ordered[i] << " ? " << ordered[j];
  std::vector<std::string> shuffled(ordered.rbegin(), ordered.rend());
  std::sort(shuffled.begin(), shuffled.end(),
            [](const std::string& a, const std::string& b) { return PortPathLess(a, b); });
  EXPECT_EQ(shuffled, ordered);
}

TEST(PortPathFromLocationPaths, TakesTheUsbPortChainOfThePciPath) {
  using namespace std::string_literals;
  const struct {
    std::wstring paths;
    std::string port;
  } cases[] = {
      // A port of the root hub, then one behind a hub; the ACPI path first.
      {L"ACPI(_SB_)#ACPI(PCI0)#ACPI(XHC_)#ACPI(RHUB)#ACPI(HS02)\0"
       L"PCIROOT(0)#PCI(1400)#USBROOT(0)#USB(2)\0\0"s,
       "usb-0:1400:0-2"},
      {L"PCIROOT(0)#PCI(1400)#USBROOT(0)#USB(2)#USB(3)\0\0"s, "usb-0:1400:0-2.3"},
      // A controller behind a bridge; an interface of a composite device.
      {L"PCIROOT(0)#PCI(1C04)#PCI(0000)#USBROOT(0)#USB(10)#USBMI(0)\0"s, "usb-0:1c04:0000:0-10"},
      {L"PCIROOT(0)#PCI(1400)#USBROOT(0)"s, ""},  // the root hub itself
      {L"ACPI(_SB_)#ACPI(PCI0)\0"s, ""},
      {L"PCIROOT(0)#PCI(14)#USBROOT(0)#USB(x)\0"s, ""},
      {L""s, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(PortPathFromLocationPaths(c.paths), c.port) << c.port;
}

}  // namespace
}  // namespace vantor
