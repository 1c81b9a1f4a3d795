// The platform's part of a diagnostic report: the session, what the system
// says of each adapter's nodes and mouse, and the checks of what the panel
// needs of the system. Linux: node permissions (owner, mode, ACL, udev's
// uaccess tag), the udev rule, uinput, other programs holding the nodes,
// the hot-plug source. Windows: the HID open errors in Windows' words and
// Raw Input's registration.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "device/hid_bus.h"
#include "diagnostics/diagnostic_report.h"

namespace vantor {

struct SystemCheckInputs {
  // Linux: where /dev, /sys, /proc, /run, /etc, /lib and /usr are read, so
  // that tests can hand a tree of their own.
  std::filesystem::path Root = "/";
  int SelfPid = 0;  // the process left out of the holders; 0 for this one
  // Linux: opens a node as the program does (O_RDWR, or O_WRONLY for
  // /dev/uinput) and gives 0 or the errno; the system's open when empty.
  // Tests give the errors an ordinary user meets, which root never does.
  std::function<int(const std::filesystem::path& file, int flags)> OpenNode;
  const HidBus* Bus = nullptr;  // DescribeOpenError's words; null for the platform's own
  // The hot-plug source in use ("udev", "the kernel's uevents") and its
  // notice when it cannot watch; empty Source when the caller made none.
  std::string HotplugSource;
  std::string HotplugNotice;
  // What the mouse source said when it could not read the guns (Raw
  // Input's registration on Windows); empty when it reads them.
  std::string MouseNotice;
};

// X11 or Wayland from the environment and the window manager or compositor
// where it tells (X's _NET_SUPPORTING_WM_CHECK, XDG_CURRENT_DESKTOP);
// Windows on Windows.
SessionSection DescribeSession();

// Adds what the system knows of an adapter's nodes: its mouse's event
// nodes and its mouse collection's buttons and wheel (Linux: the report
// descriptor in sysfs).
void AddSystemFacts(AdapterSection& adapter, const SystemCheckInputs& inputs);

// The checks, in the order shown: those of each adapter's nodes, given by
// its settings node ("/dev/hidraw3", listed or not usable; none for
// simulated adapters), then those of the system.
std::vector<DiagnosticCheck> RunSystemChecks(const std::vector<std::string>& adapterNodes,
                                             const SystemCheckInputs& inputs);

}  // namespace vantor
