// Node changes from udev's monitor (libudev), on a desktop: udev sends its
// event once its rules have run, so the node has its permissions (the
// uaccess rule) by the time the program opens it.
#pragma once

#include <string>
#include <vector>

#include "device/hotplug_monitor.h"

struct udev;
struct udev_monitor;

namespace vantor {

// Whether a udev daemon runs on this machine (its control socket exists).
bool UdevDaemonRuns();

class UdevMonitor final : public HotplugMonitor {
 public:
  UdevMonitor();
  ~UdevMonitor() override;
  UdevMonitor(const UdevMonitor&) = delete;
  UdevMonitor& operator=(const UdevMonitor&) = delete;

  int Fd() const override { return m_fd; }
  std::vector<NodeChange> ReadChanges() override;
  const std::string& Notice() const override { return m_notice; }

 private:
  udev* m_udev = nullptr;
  udev_monitor* m_monitor = nullptr;
  int m_fd = -1;  // the monitor's own
  std::string m_notice;
};

}  // namespace vantor
