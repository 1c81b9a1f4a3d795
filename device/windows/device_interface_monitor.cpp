/*
 * Turns the window messages Windows sends about HID interfaces and Raw Input devices into one
 * pending flag. ReadChanges hands that flag out as a single Rescan and clears it. Arrivals and
 * removals of HID interfaces reach the window only after ListenOn has registered it.
 * OnWindowMessage is fed each message the window gets, and the destructor drops the registration.
 */
#include "device/windows/device_interface_monitor.h"

#include <windows.h>
#include <dbt.h>

// mingw's HID headers declare C functions without saying so.
extern "C" {
#include <hidsdi.h>
}

#include "files/windows/system_message.h"

namespace vantor {
namespace {

constexpr std::string_view kNotRegistered =
    "Adapters plugged in or pulled out go unnoticed: Windows refused to tell the window of them: ";

// The header's own numeric values are checked here against the Windows constants, so a mismatch
// stops the build.
static_assert(kDeviceChangeMessage == WM_DEVICECHANGE);
static_assert(kDeviceArrived == DBT_DEVICEARRIVAL);
static_assert(kDeviceRemoved == DBT_DEVICEREMOVECOMPLETE);
static_assert(kInputDeviceChangeMessage == WM_INPUT_DEVICE_CHANGE);

}  // namespace

DeviceInterfaceMonitor::~DeviceInterfaceMonitor() {
  if (m_registration) ::UnregisterDeviceNotification(m_registration);
}

std::vector<NodeChange> DeviceInterfaceMonitor::ReadChanges() {
  if (!m_changed) return {};
  m_changed = false;
  return {{NodeChange::Action::Rescan, NodeChange::Kind::Settings, {}}};
}

std::string DeviceInterfaceMonitor::ListenOn(void* window) {
  // A second call drops the earlier registration before making a new one, so at most one is held.
  if (m_registration) ::UnregisterDeviceNotification(m_registration);
  DEV_BROADCAST_DEVICEINTERFACE_W filter{};
  filter.dbcc_size = sizeof filter;
  filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
  ::HidD_GetHidGuid(&filter.dbcc_classguid);
  m_registration = ::RegisterDeviceNotificationW(static_cast<HWND>(window), &filter,
                                                 DEVICE_NOTIFY_WINDOW_HANDLE);
  m_notice = m_registration ? std::string()
                            : std::string(kNotRegistered) + SystemMessage(::GetLastError());
  return m_notice;
}

bool DeviceInterfaceMonitor::OnWindowMessage(std::uint32_t message, std::uintptr_t wParam,
                                             std::intptr_t lParam) {
  // WM_INPUT_DEVICE_CHANGE counts whatever its parameters say.
  bool change = message == kInputDeviceChangeMessage;
  if (message == kDeviceChangeMessage && (wParam == kDeviceArrived || wParam == kDeviceRemoved)) {
    // Volumes and ports that come and go are told to every window too.
    const auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(lParam);
    // A null lParam, or a broadcast about anything other than a device interface, leaves the flag
    // untouched and the message unclaimed.
    change = header && header->dbch_devicetype == DBT_DEVTYP_DEVICEINTERFACE;
  }
  if (change) m_changed = true;
  return change;
}

}  // namespace vantor
