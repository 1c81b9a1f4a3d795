// Node changes from the kernel's own uevents (a NETLINK_KOBJECT_UEVENT
// socket), for machines where no udev daemon runs: a cabinet's minimal
// system, the test VM. devtmpfs has made the node by the time the kernel
// sends its event. Where udev runs, UdevMonitor is the one to use: its
// events come once udev's rules have given the node its permissions.
#pragma once

#include <string>
#include <vector>

#include "device/hotplug_monitor.h"
#include "files/linux/unique_fd.h"

namespace vantor {

class KernelUeventMonitor final : public HotplugMonitor {
 public:
  KernelUeventMonitor();

  int Fd() const override { return m_fd.Get(); }
  // Only the kernel's datagrams count: one sent by a process (udev's own,
  // or a forged one) is skipped.
  std::vector<NodeChange> ReadChanges() override;
  const std::string& Notice() const override { return m_notice; }

 private:
  UniqueFd m_fd;
  std::string m_notice;
};

}  // namespace vantor
