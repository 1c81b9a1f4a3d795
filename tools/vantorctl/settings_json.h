// The adapters and their settings as one JSON document, for scripts: every
// setting under its profile key, in the field table's order.
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "device/gun_device.h"

namespace vantor::cli {

// {"adapters": [ADAPTER, ...]}, each as AdapterJson gives it.
std::string AdapterListJson(std::span<GunDevice* const> adapters, bool simulated);
// {"number": 1, "name": "Zel Vantor 1", "node": "/dev/hidraw3",
//  "port_path": "usb-0000:00:14.0-2" (null when unknown), "simulated": false,
//  "settings": {"ButtonMap1": 1, ..., "YCenter": 0}}
std::string AdapterJson(std::size_t number, const GunDevice& adapter, bool simulated);

}  // namespace vantor::cli
