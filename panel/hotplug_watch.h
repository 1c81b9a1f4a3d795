// Watches the hot-plug monitor's descriptor from the wx main loop and hands
// each batch of node changes to the panel, on the one thread, as they come.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "device/hotplug_monitor.h"

namespace vantor {

class CHotplugWatch {
 public:
  using ChangesHandler = std::function<void(const std::vector<NodeChange>&)>;
  // Nothing is watched when the monitor has no descriptor (or the port's
  // loop cannot watch descriptors).
  CHotplugWatch(HotplugMonitor& monitor, ChangesHandler onChanges);
  ~CHotplugWatch();
  CHotplugWatch(const CHotplugWatch&) = delete;
  CHotplugWatch& operator=(const CHotplugWatch&) = delete;

 private:
  class Handler;
  std::unique_ptr<Handler> m_handler;
};

}  // namespace vantor
