// The panel's side of a diagnostic report: what only its window knows, and
// the sentences it showed lately with the time each came. Here too, apart
// from the rest of the controller, PanelController::MakeDiagnosticReport.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "diagnostics/diagnostic_report.h"
#include "panel/notice_history.h"

namespace vantor {

struct WindowFacts {
  std::string WxVersion;  // "3.2.2"
  std::optional<bool> NotificationArea;
  int DisplayWidth = 0;  // the display the panel is on, in pixels
  int DisplayHeight = 0;
  double DisplayScale = 0;
  bool Simulated = false;  // the adapters are the panel's own
  // The hot-plug monitor's source and its notice when it cannot watch;
  // empty without a monitor.
  std::string HotplugSource;
  std::string HotplugNotice;
};

// The entries in local time ("08:51:06"), oldest first.
std::vector<ShownNotice> ReportedNotices(const NoticeHistory& history);

void AddWindowFacts(DiagnosticReport& report, const WindowFacts& facts);

}  // namespace vantor
