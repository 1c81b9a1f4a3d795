// Adapters coming and going on Windows: the program's window is registered
// for the arrival and removal of HID interfaces (WM_DEVICECHANGE), and Raw
// Input tells it of mice that come and go (WM_INPUT_DEVICE_CHANGE). Either
// message only says that something changed: each becomes one Rescan, which
// compares what is on the bus with what the program holds, so that a lost or
// doubled message does no harm.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "device/hotplug_monitor.h"

namespace vantor {

// The messages the monitor takes from its window.
inline constexpr std::uint32_t kDeviceChangeMessage = 0x0219;       // WM_DEVICECHANGE
inline constexpr std::uintptr_t kDeviceArrived = 0x8000;            // DBT_DEVICEARRIVAL
inline constexpr std::uintptr_t kDeviceRemoved = 0x8004;            // DBT_DEVICEREMOVECOMPLETE
inline constexpr std::uint32_t kInputDeviceChangeMessage = 0x00FE;  // WM_INPUT_DEVICE_CHANGE

class DeviceInterfaceMonitor final : public HotplugMonitor {
 public:
  DeviceInterfaceMonitor() = default;
  // The window's registration goes with the monitor.
  ~DeviceInterfaceMonitor() override;
  DeviceInterfaceMonitor(const DeviceInterfaceMonitor&) = delete;
  DeviceInterfaceMonitor& operator=(const DeviceInterfaceMonitor&) = delete;

  int Fd() const override { return -1; }
  // One Rescan when a change was told since the last read; nothing else.
  std::vector<NodeChange> ReadChanges() override;
  const std::string& Notice() const override { return m_notice; }

  // Registers window for the HID interfaces' arrivals and removals; a
  // refusal is the Notice, and returned.
  std::string ListenOn(void* window) override;
  // WM_DEVICECHANGE of a device interface arrived or removed, and
  // WM_INPUT_DEVICE_CHANGE.
  bool OnWindowMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;

 private:
  void* m_registration = nullptr;  // an HDEVNOTIFY
  bool m_changed = false;
  std::string m_notice;
};

}  // namespace vantor
