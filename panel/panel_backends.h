// The backends the panel runs on: the platform's own adapters, mice and
// keyboard, or simulated adapters with their mice when the command line
// asks for them; and what tells the program in front. Made in one place per
// platform (linux/panel_backends.cpp).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "device/hid_bus.h"
#include "device/hotplug_monitor.h"
#include "device/simulated_hid_bus.h"
#include "device/simulated_hotplug_monitor.h"
#include "front/front_source.h"
#include "input/key_sink.h"
#include "input/mouse_source.h"
#include "input/simulated_mouse_source.h"
#include "panel/panel_options.h"

namespace vantor {

struct PanelBackends {
  std::unique_ptr<HidBus> Bus;
  std::unique_ptr<MouseSource> Mice;
  std::unique_ptr<KeySink> Keys;  // one keyboard for the program's life
  // Set on simulated adapters: the "Simulated gun" window injects here,
  // aims by the bus's adapters and pulls them out through SimulatedHotplug.
  SimulatedMouseSource* SimulatedMice = nullptr;
  SimulatedHidBus* SimulatedBus = nullptr;
  SimulatedHotplugMonitor* SimulatedHotplug = nullptr;
  // Adapters plugged in or pulled out; on simulated adapters, those the
  // "Simulated gun" window pulls out and plugs in.
  std::unique_ptr<HotplugMonitor> Hotplug;
  // Tells the program in front, for profiles per game.
  std::unique_ptr<FrontSource> Front;
  // The standing notices: why some of the panel cannot work (key presses
  // off), one sentence each.
  std::vector<std::string> Notices;
};

PanelBackends MakePanelBackends(const PanelCommandLine& options);

// The bus and the mice of simulated adapters, the same on every platform,
// when the command line asks for them (--simulate N): true then. A damaged
// state file is among the notices.
bool MakeSimulatedAdapters(const PanelCommandLine& options, PanelBackends& backends);

}  // namespace vantor
