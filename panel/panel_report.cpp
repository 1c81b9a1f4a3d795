#include "panel/panel_report.h"

#include <ctime>

namespace vantor {
namespace {

std::string LocalTime(std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  // Only the main thread formats times: localtime's shared buffer is safe.
  const std::tm* local = std::localtime(&seconds);
  char text[16] = "";
  if (local) std::strftime(text, sizeof text, "%H:%M:%S", local);
  return text;
}

}  // namespace

std::vector<ShownNotice> ReportedNotices(const NoticeHistory& history) {
  std::vector<ShownNotice> notices;
  for (const NoticeHistory::Entry& entry : history.Entries())
    notices.push_back(
        {LocalTime(entry.FirstShown), entry.What.Text, entry.What.Kind == NoticeKind::Problem});
  return notices;
}

void AddWindowFacts(DiagnosticReport& report, const WindowFacts& facts) {
  report.Program.WxVersion = facts.WxVersion;
  report.Session.NotificationArea = facts.NotificationArea;
  report.Session.DisplayWidth = facts.DisplayWidth;
  report.Session.DisplayHeight = facts.DisplayHeight;
  report.Session.DisplayScale = facts.DisplayScale;
}

}  // namespace vantor
