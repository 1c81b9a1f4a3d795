/*
 * Each report goes first to the pressed-button display, then, under the recursive device lock, to
 * its listed adapter: the translator types its keys unless paused, and HeldAfter updates what the
 * gun holds. The held display is told outside the lock, and only when that held state changes.
 * When a source's reports end, every listed entry with that path releases its keys and holds
 * nothing.
 */
#include "input/input_router.h"

#include "input/held_buttons.h"

namespace vantor {
namespace {

// An empty source never matches, not even an adapter whose path is also empty.
bool CameFrom(std::string_view source, const GunDevice& adapter) {
  return !source.empty() && source == adapter.DevicePath;
}

}  // namespace

InputRouter::InputRouter(const DeviceListView& devices, KeySink& keys)
    : m_devices(devices), m_translator(keys) {}

void InputRouter::SetPressedButtonsDisplay(std::function<void(std::uint16_t flags)> display) {
  m_display = std::move(display);
}

void InputRouter::SetHeldDisplay(std::function<void(const GunDevice& adapter, bool held)> display) {
  m_heldDisplay = std::move(display);
}

bool InputRouter::IsFromCurrentDevice(const MouseReport& report) const {
  const GunDevice* current = m_devices.CurrentDevice();
  return current && CameFrom(report.Source, *current);
}

GunDevice* InputRouter::FindListedAdapter(const MouseReport& report) const {
  // With no current device this gives null even when a listed adapter matches, so OnRawMouseInput
  // then neither translates nor tracks held state.
  if (!m_devices.CurrentDevice()) return nullptr;
  for (GunDevice* adapter : m_devices.ListedDevices())
    if (adapter && CameFrom(report.Source, *adapter)) return adapter;
  return nullptr;
}

void InputRouter::OnRawMouseInput(const MouseReport& report) {
  if (m_display && IsFromCurrentDevice(report)) m_display(report.Flags);

  GunDevice* adapter = nullptr;
  bool wasHeld = false;
  {
    std::lock_guard lock(m_deviceLock);
    // These early returns leave GunHeld unchanged and skip the held display.
    if (m_devices.ListedDevices().empty()) return;
    adapter = FindListedAdapter(report);
    if (!adapter) return;
    if (!m_keysPaused) m_translator.TranslateButtons(report.Flags, *adapter);
    // Read before HeldAfter replaces it, so a change from none held to some held, or back, can be
    // told apart.
    wasHeld = adapter->GunHeld != 0;
    adapter->GunHeld = HeldAfter(adapter->GunHeld, report.Flags);
  }
  // After the keys: a list drawn anew must not hold them back.
  const bool held = adapter->GunHeld != 0;
  if (m_heldDisplay && held != wasHeld) m_heldDisplay(*adapter, held);
}

void InputRouter::OnReportsEnd(std::string_view source) {
  GunDevice* letGo = nullptr;
  {
    std::lock_guard lock(m_deviceLock);
    // Not FindListedAdapter: the keys go up whether or not a device is current.
    for (GunDevice* adapter : m_devices.ListedDevices()) {
      if (!adapter || !CameFrom(source, *adapter)) continue;
      m_translator.ReleaseHeldKeys(*adapter);
      // Only the last matching entry that held something is kept, so the held display is told
      // once.
      if (adapter->GunHeld != 0) letGo = adapter;
      adapter->GunHeld = 0;
    }
  }
  if (letGo && m_heldDisplay) m_heldDisplay(*letGo, false);
}

void InputRouter::ReleaseHeldKeys() {
  std::lock_guard lock(m_deviceLock);
  m_translator.ReleaseAllHeldKeys();
}

void InputRouter::PauseKeys(bool paused) {
  std::lock_guard lock(m_deviceLock);
  // Releasing before the flag is set keeps keys already down from staying down through the pause.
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
