// Two guns that type the same key: in an emulator both would be one player.
// Each key a button or the wheel of more than one adapter types (not "nil")
// is said once, keys typed by the same adapters together:
//   "Zel Vantor 1 and Zel Vantor 2 both type '1'."
//   "Zel Vantor 1 and Zel Vantor 2 both type '1' and '5'."
//   "Zel Vantor 1, Zel Vantor 2 and Zel Vantor 3 all type 'Enter'."
#pragma once

#include <string>
#include <vector>

#include "device/gun_settings.h"

namespace vantor {

struct AdapterKeys {
  std::string Name;  // "Zel Vantor 1"
  GunSettings Settings;
};

// One sentence per group of adapters that share keys, in list order.
std::vector<std::string> SharedKeySentences(const std::vector<AdapterKeys>& adapters);

}  // namespace vantor
