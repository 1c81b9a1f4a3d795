#include "tools/vantorctl/backends.h"

#include "device/windows/setupapi_hid_bus.h"
#include "input/simulated_mouse_source.h"
#include "input/windows/raw_input_mouse_source.h"
#include "input/windows/send_input_keyboard.h"

namespace vantor::cli {

std::unique_ptr<HidBus> MakeBus() { return std::make_unique<SetupApiHidBus>(); }

std::unique_ptr<MouseSource> MakeMice(bool simulated) {
  if (simulated) return std::make_unique<SimulatedMouseSource>();
  return std::make_unique<RawInputMouseSource>();
}

// Raw Input itself says when a mouse goes away; an adapter plugged in while
// remap runs is taken on its next start.
std::unique_ptr<HotplugMonitor> MakeHotplug(bool) { return nullptr; }

// The loop waits on window messages, not descriptors: an adapter is read on
// the loop's own thread.
std::unique_ptr<LoopWake> MakeLoopWake() { return nullptr; }

// SendInput needs nothing set up: a key the system refuses is dropped.
std::unique_ptr<KeySink> MakeKeyboard(std::string&) { return std::make_unique<SendInputKeyboard>(); }

}  // namespace vantor::cli
