/*
 * Makes the kernel uevent monitor on every machine, needing no libudev.
 */
#include "device/linux/kernel_uevent_monitor.h"
#include "device/linux/make_hotplug_monitor.h"

namespace vantor {

std::unique_ptr<HotplugMonitor> MakeHotplugMonitor() {
  return std::make_unique<KernelUeventMonitor>();
}

}  // namespace vantor
