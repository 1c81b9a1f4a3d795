// A device table holding one adapter's settings collection as the current
// device, as the panel has it after discovery found one adapter.
#pragma once

#include <memory>

#include "device/gun_device.h"

namespace vantor {

struct OneAdapterTable {
  explicit OneAdapterTable(const GunSettings& settings = ProfileDefaultSettings()) {
    Table.Entries = std::make_unique<DeviceEntries>();
    Table.Count = 1;
    GunDevice& adapter = (*Table.Entries)[0];
    adapter.DevicePath = "/dev/hidraw0";
    adapter.Caps = {kSettingsUsagePage, kSettingsUsage};
    adapter.Settings = settings;
    Table.CurrentDevice = &adapter;
  }
  GunDevice& Device() { return (*Table.Entries)[0]; }
  GunSettings& Settings() { return Device().Settings; }
  void Unplug() { Table.CurrentDevice = nullptr; }

  DeviceTable Table;
};

}  // namespace vantor
