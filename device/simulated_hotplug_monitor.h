// Simulated adapters pulled out and plugged in again: the bus stops or
// starts listing the adapter, and the change is told as the system tells of
// a real adapter's settings node, to be read by whoever watches hot-plug.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "device/hotplug_monitor.h"
#include "device/simulated_hid_bus.h"

namespace vantor {

class SimulatedHotplugMonitor final : public HotplugMonitor {
 public:
  // bus is kept by reference and must outlive the monitor.
  explicit SimulatedHotplugMonitor(SimulatedHidBus& bus) : m_bus(bus) {}

  // Nothing to wait on: the changes are read right after they are made.
  int Fd() const override { return -1; }
  std::vector<NodeChange> ReadChanges() override;
  const std::string& Notice() const override { return m_noNotice; }

  // False when the adapter at path is not there to pull out, or not out.
  bool Unplug(std::string_view path);
  bool PlugIn(std::string_view path);
  // The adapters pulled out, in the order they went.
  const std::vector<std::string>& PulledOut() const { return m_pulledOut; }

 private:
  SimulatedHidBus& m_bus;
  std::vector<NodeChange> m_changes;
  std::vector<std::string> m_pulledOut;
  std::string m_noNotice;
};

}  // namespace vantor
