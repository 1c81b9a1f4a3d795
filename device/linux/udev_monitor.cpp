/*
 * Makes the udev-based monitor when a udev daemon runs and the kernel's uevent monitor otherwise.
 * UdevMonitor filters udev's events down to the hidraw and input subsystems; its fd stays -1 when
 * any setup step fails, which ReadChanges and Fds take as not watching.
 */
#include "device/linux/udev_monitor.h"

#include <libudev.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "device/linux/kernel_uevent_monitor.h"
#include "device/linux/make_hotplug_monitor.h"
#include "device/linux/uevent_messages.h"

namespace vantor {

bool UdevDaemonRuns() { return ::access("/run/udev/control", F_OK) == 0; }

UdevMonitor::UdevMonitor() {
  m_udev = udev_new();
  if (m_udev) m_monitor = udev_monitor_new_from_netlink(m_udev, "udev");
  // The errno in the notice is whatever the failing step left, and udev_new failing on its own
  // also lands here.
  const bool ready =
      m_monitor &&
      udev_monitor_filter_add_match_subsystem_devtype(m_monitor, "hidraw", nullptr) >= 0 &&
      udev_monitor_filter_add_match_subsystem_devtype(m_monitor, "input", nullptr) >= 0 &&
      udev_monitor_enable_receiving(m_monitor) >= 0;
  if (!ready) {
    m_notice = std::string(
                   "Adapters plugged in or pulled out go unnoticed: udev's device events "
                   "cannot be received: ") +
               std::strerror(errno) + ".";
    return;
  }
  m_fd = udev_monitor_get_fd(m_monitor);
}

UdevMonitor::~UdevMonitor() {
  if (m_monitor) udev_monitor_unref(m_monitor);
  if (m_udev) udev_unref(m_udev);
}

std::vector<NodeChange> UdevMonitor::ReadChanges() {
  std::vector<NodeChange> changes;
  if (m_fd < 0) return changes;
  // The monitor's socket does not block: null once nothing waits.
  while (udev_device* device = udev_monitor_receive_device(m_monitor)) {
    const char* action = udev_device_get_action(device);
    const char* subsystem = udev_device_get_subsystem(device);
    const char* node = udev_device_get_devnode(device);
    // Events missing an action, a subsystem or a node are dropped, and every device received is
    // unreferenced either way.
    if (action && subsystem && node)
      if (auto change = NodeChangeOf(action, subsystem, node))
        changes.push_back(std::move(*change));
    udev_device_unref(device);
  }
  return changes;
}

std::unique_ptr<HotplugMonitor> MakeHotplugMonitor() {
  // Checked once, at creation; a daemon started later is not picked up by this monitor.
  if (UdevDaemonRuns()) return std::make_unique<UdevMonitor>();
  return std::make_unique<KernelUeventMonitor>();
}

}  // namespace vantor
