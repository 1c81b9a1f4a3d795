/*
 * Builds the Linux panel backends. It makes a uinput keyboard, keeping its notice when key presses
 * are off. It then uses simulated adapters, or else the hidraw bus, the hidraw mouse source and
 * the hot-plug monitor, whose non-empty notice is kept too. A front source is made in both cases.
 */
#include "panel/panel_backends.h"

#include "device/linux/hidraw_bus.h"
#include "device/linux/make_hotplug_monitor.h"
#include "front/make_front_source.h"
#include "input/linux/hidraw_mouse_source.h"
#include "input/linux/uinput_keyboard.h"

namespace vantor {

PanelBackends MakePanelBackends(const PanelCommandLine& options) {
  PanelBackends backends;
  auto keyboard = std::make_unique<UinputKeyboard>();
  if (!keyboard->KeyPressesOn()) backends.Notices.push_back(keyboard->Notice());
  backends.Keys = std::move(keyboard);
  if (!MakeSimulatedAdapters(options, backends)) {
    backends.Bus = std::make_unique<HidrawBus>();
    backends.Mice = std::make_unique<HidrawMouseSource>();
    backends.Hotplug = MakeHotplugMonitor();
    if (!backends.Hotplug->Notice().empty()) backends.Notices.push_back(backends.Hotplug->Notice());
  }
  backends.Front = MakeFrontSource();
  return backends;
}

}  // namespace vantor
