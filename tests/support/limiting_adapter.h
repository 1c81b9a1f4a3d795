// A simulated adapter's firmware that keeps a value other than the one
// sent: it limits the top edge, as an adapter with a smaller sensor might.
#pragma once

#include <functional>

#include "device/settings_report.h"

namespace vantor::testing_support {

inline std::function<void(SettingsReport&)> KeepsTopEdgeAtMost(std::uint16_t most) {
  return [most](SettingsReport& report) {
    GunSettings settings{};
    DecodeSettingsReport(report, settings);
    if (settings.UpEdge > most) settings.UpEdge = most;
    report = EncodeSettingsReport(settings);
  };
}

}  // namespace vantor::testing_support
