// The hot-plug monitor a program runs on. Two definitions, one per program:
// udev_monitor.cpp takes udev's where its daemon runs and the kernel's
// uevents elsewhere; kernel_monitor_only.cpp takes the kernel's always, for
// the statically linked programs of the test VM (there is no static
// libudev).
#pragma once

#include <memory>

#include "device/hotplug_monitor.h"

namespace vantor {

std::unique_ptr<HotplugMonitor> MakeHotplugMonitor();

}  // namespace vantor
