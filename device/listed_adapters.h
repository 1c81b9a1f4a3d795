// The adapters as the user sees them: one per settings collection, numbered
// from 1 in table order.
#pragma once

#include <algorithm>
#include <charconv>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "device/gun_device.h"

namespace vantor {

inline std::vector<GunDevice*> ListedAdapters(DeviceTable& table) {
  std::vector<GunDevice*> listed;
  for (std::size_t i = 0; table.Entries && i < table.Count; ++i)
    if (IsSettingsCollection((*table.Entries)[i])) listed.push_back(&(*table.Entries)[i]);
  return listed;
}

// "Zel Vantor 1" for number 1.
inline std::string AdapterDisplayName(std::size_t number) {
  return "Zel Vantor " + std::to_string(number);
}

// A listed adapter's number, from 1; one past the list's end when it is not
// listed.
inline std::size_t AdapterNumber(std::span<GunDevice* const> listed, const GunDevice* adapter) {
  return static_cast<std::size_t>(std::find(listed.begin(), listed.end(), adapter) -
                                  listed.begin()) +
         1;
}

// The listed adapter a user names (0-based), by its number ("2"), its node
// ("/dev/hidraw3") or its port path ("usb-0000:00:14.0-2"), which stays the
// same when the numbers change; nothing when none is so named.
inline std::optional<std::size_t> FindListedAdapter(std::span<GunDevice* const> listed,
                                                    std::string_view name) {
  std::size_t number = 0;
  const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), number);
  if (ec == std::errc() && end == name.data() + name.size())
    return number >= 1 && number <= listed.size() ? std::optional(number - 1) : std::nullopt;
  if (name.empty()) return std::nullopt;
  for (std::size_t i = 0; i < listed.size(); ++i)
    if (listed[i]->DevicePath == name || listed[i]->PortPath == name) return i;
  return std::nullopt;
}

}  // namespace vantor
