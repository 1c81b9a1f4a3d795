/*
 * Builds the simulated adapters when the command line asks for them: a bus, a hot-plug monitor
 * watching that bus, and a mouse source, each stored in backends both as owner and as raw pointer.
 */
#include "device/simulated_hid_bus.h"
#include "device/simulated_hotplug_monitor.h"
#include "panel/panel_backends.h"

namespace vantor {

bool MakeSimulatedAdapters(const PanelCommandLine& options, PanelBackends& backends) {
  // Without Simulate, backends is left untouched.
  if (!options.Simulate) return false;
  auto bus = std::make_unique<SimulatedHidBus>(*options.Simulate, options.StateFile);
  // Said under the window for as long as the panel runs.
  if (!bus->StateNotice().empty()) backends.Notices.push_back(bus->StateNotice());
  auto hotplug = std::make_unique<SimulatedHotplugMonitor>(*bus);
  // The raw pointers are taken before the moves below, which leave bus and hotplug empty.
  backends.SimulatedBus = bus.get();
  backends.SimulatedHotplug = hotplug.get();
  backends.Hotplug = std::move(hotplug);
  backends.Bus = std::move(bus);
  auto mice = std::make_unique<SimulatedMouseSource>();
  backends.SimulatedMice = mice.get();
  backends.Mice = std::move(mice);
  return true;
}

}  // namespace vantor
