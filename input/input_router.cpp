#include "input/input_router.h"

namespace vantor {
namespace {

bool CameFrom(std::string_view source, const GunDevice& adapter) {
  return !source.empty() && source == adapter.DevicePath;
}

}  // namespace

InputRouter::InputRouter(const DeviceListView& devices, KeySink& keys)
    : m_devices(devices), m_translator(keys) {}

void InputRouter::SetPressedButtonsDisplay(std::function<void(std::uint16_t flags)> display) {
  m_display = std::move(display);
}

bool InputRouter::IsFromCurrentDevice(const MouseReport& report) const {
  const GunDevice* current = m_devices.CurrentDevice();
  return current && CameFrom(report.Source, *current);
}

GunDevice* InputRouter::FindListedAdapter(const MouseReport& report) const {
  if (!m_devices.CurrentDevice()) return nullptr;
  for (GunDevice* adapter : m_devices.ListedDevices())
    if (adapter && CameFrom(report.Source, *adapter)) return adapter;
  return nullptr;
}

void InputRouter::OnRawMouseInput(const MouseReport& report) {
  if (m_display && IsFromCurrentDevice(report)) m_display(report.Flags);

  std::lock_guard lock(m_deviceLock);
  if (m_keysPaused || m_devices.ListedDevices().empty()) return;
  if (GunDevice* adapter = FindListedAdapter(report))
    m_translator.TranslateButtons(report.Flags, *adapter);
}

void InputRouter::OnReportsEnd(std::string_view source) {
  std::lock_guard lock(m_deviceLock);
  // Not FindListedAdapter: the keys go up whether or not a device is current.
  for (GunDevice* adapter : m_devices.ListedDevices())
    if (adapter && CameFrom(source, *adapter)) m_translator.ReleaseHeldKeys(*adapter);
}

void InputRouter::ReleaseHeldKeys() {
  std::lock_guard lock(m_deviceLock);
  m_translator.ReleaseAllHeldKeys();
}

void InputRouter::PauseKeys(bool paused) {
  std::lock_guard lock(m_deviceLock);
  if (paused) m_translator.ReleaseAllHeldKeys();
  m_keysPaused = paused;
}

bool InputRouter::HoldsKeys(const GunDevice& adapter) {
  std::lock_guard lock(m_deviceLock);
  return m_translator.HoldsKeys(adapter);
}

void InputRouter::ReleaseHeldKeys(GunDevice& adapter) {
  std::lock_guard lock(m_deviceLock);
  m_translator.ReleaseHeldKeys(adapter);
}

}  // namespace vantor
