// Routes each mouse report of a listened-to mouse: to the pressed-button
// display when it comes from the current device, and to the translator, with
// the sending adapter's own remaps, when it comes from any listed adapter.
// Reports of other mice change nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>

#include "device/gun_device.h"
#include "input/button_translator.h"
#include "input/device_list_view.h"
#include "input/key_sink.h"
#include "input/mouse_report.h"

namespace vantor {

class InputRouter final : public MouseReportHandler {
 public:
  // Both are kept by reference and must outlive the router, which releases
  // the keys still held as it goes.
  InputRouter(const DeviceListView& devices, KeySink& keys);

  // The Buttons Mapping page's UpdatePressedButtons; called with the flags
  // of every report of the current device, before the translator sees it,
  // so that it reads the device's WheelHeld from before the report.
  void SetPressedButtonsDisplay(std::function<void(std::uint16_t flags)> display);

  // Told, outside the lock, when a listed adapter's gun begins to hold a
  // button or its wheel (held) and when it holds none any more, current or
  // not, keys paused or not; and when its reports end while it held one.
  void SetHeldDisplay(std::function<void(const GunDevice& adapter, bool held)> display);

  // Held by the panel while it fills or empties its device list and while
  // it switches the current device, and by the routing while it consults
  // the list. Recursive: all holders share the one thread.
  std::recursive_mutex& DeviceLock() { return m_deviceLock; }

  // Display step outside the lock, then lookup, translation and what the
  // gun holds under it, then the held display outside it again. No
  // allocation and no system call of its own.
  void OnRawMouseInput(const MouseReport& report) override;
  // The keys still held for that listed adapter go up.
  void OnReportsEnd(std::string_view source) override;

  // Every key still held for any adapter goes up. Before anything that
  // stops the adapters' reports or lets their entries go: a rebuild of the
  // device list, watching the mice afresh, the end of the program.
  void ReleaseHeldKeys();
  // One adapter's keys: whether any is down, and letting them go (before
  // its settings change under them).
  bool HoldsKeys(const GunDevice& adapter);
  void ReleaseHeldKeys(GunDevice& adapter);

  // While paused no report types a key (the aim check takes the gun's
  // shots); pausing first lets go of what is held. The display still sees
  // every report of the current device.
  void PauseKeys(bool paused);
  bool KeysPaused() const { return m_keysPaused; }

  bool IsFromCurrentDevice(const MouseReport& report) const;
  // The first listed adapter the report came from, or null; null as well
  // while there is no current device.
  GunDevice* FindListedAdapter(const MouseReport& report) const;

 private:
  const DeviceListView& m_devices;
  ButtonTranslator m_translator;
  std::function<void(std::uint16_t)> m_display;
  std::function<void(const GunDevice&, bool)> m_heldDisplay;
  std::recursive_mutex m_deviceLock;
  bool m_keysPaused = false;
};

}  // namespace vantor
