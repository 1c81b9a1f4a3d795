#include "tools/vantorctl/backends.h"

#include "device/linux/hidraw_bus.h"
#include "device/linux/make_hotplug_monitor.h"
#include "input/linux/evdev_mouse_source.h"
#include "input/linux/uinput_keyboard.h"
#include "input/simulated_mouse_source.h"

namespace vantor::cli {

std::unique_ptr<HidBus> MakeBus() { return std::make_unique<HidrawBus>(); }

std::unique_ptr<MouseSource> MakeMice(bool simulated) {
  if (simulated) return std::make_unique<SimulatedMouseSource>();
  return std::make_unique<EvdevMouseSource>();
}

std::unique_ptr<HotplugMonitor> MakeHotplug(bool simulated) {
  if (simulated) return nullptr;
  return MakeHotplugMonitor();
}

std::unique_ptr<KeySink> MakeKeyboard(std::string& notice) {
  auto keyboard = std::make_unique<UinputKeyboard>();
  if (!keyboard->KeyPressesOn()) notice = keyboard->Notice();
  return keyboard;
}

}  // namespace vantor::cli
