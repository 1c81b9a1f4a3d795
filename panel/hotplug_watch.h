// Watches the hot-plug monitor from the wx main loop and hands each batch of
// node changes to the panel, on the one thread, as they come: from the
// monitor's descriptor (Linux) or from the panel's window messages
// (Windows).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "device/hotplug_monitor.h"

namespace vantor {

class CHotplugWatch {
 public:
  using ChangesHandler = std::function<void(const std::vector<NodeChange>&)>;
  // The monitor listens on window (the panel's native handle) when it is
  // told by window messages. No descriptor is watched when the monitor has
  // none (or the port's loop cannot watch descriptors).
  CHotplugWatch(HotplugMonitor& monitor, ChangesHandler onChanges, void* window);
  ~CHotplugWatch();
  CHotplugWatch(const CHotplugWatch&) = delete;
  CHotplugWatch& operator=(const CHotplugWatch&) = delete;

  // One message of the panel's window: true when it told of a change, which
  // ReadChanges hands on once the message is answered.
  bool OnWindowMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
  // The monitor's waiting changes, to the handler.
  void ReadChanges();

 private:
  class Handler;
  HotplugMonitor& m_monitor;
  ChangesHandler m_onChanges;
  std::unique_ptr<Handler> m_handler;
};

}  // namespace vantor
