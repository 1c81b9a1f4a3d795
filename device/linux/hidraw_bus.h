// HID collections through the kernel's hidraw nodes. The identity and the
// collections of each node come from sysfs without opening it, so a node of
// another device that this user may not open costs nothing.
#pragma once

#include <filesystem>
#include <string_view>

#include "device/hid_bus.h"

namespace vantor {

class HidrawBus final : public HidBus {
 public:
  // The roots are there for tests, which build a fake tree in a temp dir.
  explicit HidrawBus(std::filesystem::path sysfsRoot = "/sys",
                     std::filesystem::path devRoot = "/dev");

  // One entry per top-level application collection of every hidraw node, by
  // hidraw number (hidraw2 before hidraw10); the collections of one node
  // share its path. A missing hidraw class is an empty list.
  bool Enumerate(std::vector<HidCollectionInfo>& collections) override;
  HidHandle Open(const std::string& path, int* error) override;
  // The C library's words for the error number, and the remedy of an
  // adapter's hidraw node (node_remedy.h).
  std::string DescribeOpenError(int error) const override;
  // A request the kernel gave up on (ETIMEDOUT from USB, or an error after
  // the kernel's own 5 s wait, as uhid gives) is kFeatureNoAnswer.
  int GetFeature(HidHandle handle, std::span<std::uint8_t> report) override;
  bool SetFeature(HidHandle handle, std::span<const std::uint8_t> report) override;
  void Close(HidHandle handle) override;

 private:
  std::filesystem::path m_sysfsRoot;
  std::filesystem::path m_devRoot;
};

// Vendor and product from a HID device's uevent text
// ("HID_ID=0003:00000B9A:0000016A"); false when there is no such line.
bool ParseHidId(const std::string& uevent, std::uint16_t& vendor, std::uint16_t& product);

// Vendor and product from the name the kernel gives a HID device's folder,
// bus, vendor, product and a number in hexadecimal ("0003:0B9A:016A.0001");
// false for any other name.
bool ParseHidDeviceName(std::string_view name, std::uint16_t& vendor, std::uint16_t& product);

// The USB port path from a HID device's uevent text: HID_PHYS without the
// interface ("HID_PHYS=usb-0000:00:14.0-2/input0" gives
// "usb-0000:00:14.0-2"); empty when there is no such line or it is empty.
std::string ParsePortPath(const std::string& uevent);

}  // namespace vantor
