// The adapters' mice read from their hidraw nodes: the mouse collection's
// input reports exactly as the adapter sends them, every one, an unchanged
// or all-zero report too. The kernel's input event node passes on no event
// for a report that changes nothing, so after a wheel turn the wheel's key
// would stay down until the gun next moved; here the next report lets it
// go. Where the buttons and the wheel sit in a report comes from the
// descriptor in sysfs. Reading hidraw takes nothing from the other readers
// of the gun: the desktop still gets it as a mouse.
//
// The mouse collection is in the adapter's own node or, for an adapter
// whose collections the kernel splits over two interfaces, in a node of the
// same device and USB port. The event node is used once, as a node opens,
// for the buttons already down then (hidraw gives no state, only reports).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "files/linux/unique_fd.h"
#include "input/hid_mouse_reports.h"
#include "input/mouse_source.h"

namespace vantor {

class HidrawMouseSource final : public MouseSource {
 public:
  // The roots are there for tests, which build a fake tree in a temp dir.
  explicit HidrawMouseSource(std::filesystem::path sysfsRoot = "/sys",
                             std::filesystem::path devRoot = "/dev");

  // Closes every node and opens the mouse nodes of these adapters; an
  // adapter whose mouse cannot be read is among Notices().
  void WatchAdapters(std::span<GunDevice* const> listed) override;
  bool AlsoWatch(const GunDevice& adapter, std::string& notice) override;
  void StopWatching(std::string_view source, MouseReportHandler& handler) override;
  const std::vector<std::string>& Notices() const override { return m_notices; }

  // One descriptor per open node.
  std::vector<int> Fds() const override { return m_fds; }
  // Every report waiting on the node, each handed on; a node whose device
  // went away lets go of what its buttons held and is closed.
  bool ReadReady(int fd, MouseReportHandler& handler) override;

 private:
  struct Node {
    std::string AdapterPath;  // what the reports name as their source
    UniqueFd Fd;
    std::unique_ptr<HidMouseReports> Reports;
    std::size_t ReportBytes = 0;      // as read from the node, the ID included
    std::uint16_t PressedAtOpen = 0;  // handed on at the first read
  };

  // Opens the adapter's mouse node; the sentence when it cannot, empty when
  // it does. With quiet, an adapter without a mouse node yet says nothing.
  std::string Open(const std::string& adapterPath, bool quiet, bool& opened);
  void End(std::size_t index, MouseReportHandler& handler);

  std::filesystem::path m_sysfsRoot;
  std::filesystem::path m_devRoot;
  std::vector<std::unique_ptr<Node>> m_nodes;
  std::vector<int> m_fds;
  std::vector<std::string> m_notices;
};

}  // namespace vantor
