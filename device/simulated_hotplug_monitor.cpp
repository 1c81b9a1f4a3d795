/*
 * Pulls simulated adapters out of the bus and plugs them back in. Each change the bus accepts is
 * queued as one Settings node change, which ReadChanges hands over once.
 */
#include "device/simulated_hotplug_monitor.h"

#include <algorithm>
#include <utility>

namespace vantor {

std::vector<NodeChange> SimulatedHotplugMonitor::ReadChanges() {
  return std::exchange(m_changes, {});
}

bool SimulatedHotplugMonitor::Unplug(std::string_view path) {
  // A refused change queues and records nothing, so unplugging the same path twice yields one
  // Removed only.
  if (!m_bus.SetPluggedIn(path, false)) return false;
  m_pulledOut.emplace_back(path);
  m_changes.push_back({NodeChange::Action::Removed, NodeChange::Kind::Settings, std::string(path)});
  return true;
}

bool SimulatedHotplugMonitor::PlugIn(std::string_view path) {
  if (!m_bus.SetPluggedIn(path, true)) return false;
  std::erase(m_pulledOut, path);
  m_changes.push_back({NodeChange::Action::Added, NodeChange::Kind::Settings, std::string(path)});
  return true;
}

}  // namespace vantor
