#include "tools/vantorctl/backends.h"

#include "device/windows/device_interface_monitor.h"
#include "device/windows/setupapi_hid_bus.h"
#include "front/make_front_source.h"
#include "input/raw_device_name.h"
#include "input/simulated_mouse_source.h"
#include "input/windows/raw_input_mouse_source.h"
#include "input/windows/send_input_keyboard.h"

namespace vantor::cli {

std::unique_ptr<HidBus> MakeBus() { return std::make_unique<SetupApiHidBus>(); }

std::unique_ptr<MouseSource> MakeMice(bool simulated) {
  if (simulated) return std::make_unique<SimulatedMouseSource>();
  return std::make_unique<RawInputMouseSource>();
}

std::vector<std::string> MouseNames(const GunDevice& adapter) {
  const SystemRawInputDevices devices;
  const std::optional<ReducedName> stored = ReduceStoredPath(adapter.DevicePath);
  std::vector<std::string> names;
  std::array<char, kDeviceNameBufferSize> buffer{};
  for (void* mouse : devices.Mice()) {
    const std::string_view name = devices.NameOf(mouse, buffer);
    if (IsSameAdapterName(ReduceRawDeviceName(name), stored)) names.emplace_back(name);
  }
  return names;
}

// The loop's window hears of HID interfaces and mice that come and go.
std::unique_ptr<HotplugMonitor> MakeHotplug(bool simulated) {
  if (simulated) return nullptr;
  return std::make_unique<DeviceInterfaceMonitor>();
}

std::string HotplugSourceName(const HotplugMonitor&) { return "Windows' device notifications"; }

// The loop waits on window messages, not descriptors: an adapter is read on
// the loop's own thread.
std::unique_ptr<LoopWake> MakeLoopWake() { return nullptr; }

std::unique_ptr<FrontSource> MakeFront(std::string&) { return MakeFrontSource(); }

// SendInput needs nothing set up: a key the system refuses is dropped.
std::unique_ptr<KeySink> MakeKeyboard(std::string&) {
  return std::make_unique<SendInputKeyboard>();
}

}  // namespace vantor::cli
