#include "panel/panel_backends.h"

#include "device/windows/device_interface_monitor.h"
#include "device/windows/setupapi_hid_bus.h"
#include "front/make_front_source.h"
#include "input/windows/raw_input_mouse_source.h"
#include "input/windows/send_input_keyboard.h"

namespace vantor {

PanelBackends MakePanelBackends(const PanelCommandLine& options) {
  PanelBackends backends;
  backends.Keys = std::make_unique<SendInputKeyboard>();
  if (!MakeSimulatedAdapters(options, backends)) {
    backends.Bus = std::make_unique<SetupApiHidBus>();
    backends.Mice = std::make_unique<RawInputMouseSource>();  // listens on the panel's window
    // Listens on the panel's window too; a refusal is said once it is made.
    backends.Hotplug = std::make_unique<DeviceInterfaceMonitor>();
  }
  backends.Front = MakeFrontSource();
  return backends;
}

}  // namespace vantor
