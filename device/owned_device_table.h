// The one owner of a device table: the handles its entries hold were opened
// on a bus and are closed through that bus when the owner goes, so no
// program path can forget them.
#pragma once

#include "device/discovery.h"
#include "device/gun_device.h"
#include "device/hid_bus.h"

namespace vantor {

class OwnedDeviceTable {
 public:
  // bus is the one discovery fills the table from; it outlives the owner.
  explicit OwnedDeviceTable(HidBus& bus) : m_bus(bus) {}
  ~OwnedDeviceTable() { Free(); }
  // Entries point into the table and its handles are closed once: the
  // owner stays where it was made.
  OwnedDeviceTable(const OwnedDeviceTable&) = delete;
  OwnedDeviceTable& operator=(const OwnedDeviceTable&) = delete;

  DeviceTable& operator*() { return m_table; }
  const DeviceTable& operator*() const { return m_table; }
  DeviceTable* operator->() { return &m_table; }
  const DeviceTable* operator->() const { return &m_table; }

  // No table any more, the owner stays for the next discovery (Refresh):
  // whoever pressed keys for the entries releases them before.
  void Free() { FreeDeviceTable(m_bus, m_table); }

 private:
  HidBus& m_bus;
  DeviceTable m_table;
};

}  // namespace vantor
