#include "device/simulated_hid_bus.h"
#include "panel/panel_backends.h"

namespace vantor {

bool MakeSimulatedAdapters(const PanelCommandLine& options, PanelBackends& backends) {
  if (!options.Simulate) return false;
  backends.Bus = std::make_unique<SimulatedHidBus>(*options.Simulate, options.StateFile);
  auto mice = std::make_unique<SimulatedMouseSource>();
  backends.SimulatedMice = mice.get();
  backends.Mice = std::move(mice);
  return true;
}

}  // namespace vantor
