/*
 * Fills the panel's diagnostic report. It collects the controller's bus, table, adapters, problems
 * and profiles folder, then adds the window facts, each adapter's last submit sentence, the
 * program in front, and the notice history with local times.
 */
#include "panel/panel_report.h"

#include <ctime>

#include "diagnostics/collect_report.h"
#include "panel/panel_controller.h"

namespace vantor {
namespace {

std::string LocalTime(std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  // Only the main thread formats times: localtime's shared buffer is safe.
  const std::tm* local = std::localtime(&seconds);
  // If the conversion fails, the text stays empty. Sixteen bytes hold "HH:MM:SS" and its
  // terminator.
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

// Apart from the controller's other members: a program that makes no report
// links none of the platform's checks.
DiagnosticReport PanelController::MakeDiagnosticReport(const WindowFacts& window) const {
  ReportSources sources;
  sources.Program = {"VantorPanel", VANTOR_VERSION, BuiltPlatform(), BuiltType(), {}};
  sources.Bus = &m_bus;
  sources.Table = &*m_table;
  sources.Adapters = m_deviceList;
  sources.Problems = m_problems;
  sources.Simulated = window.Simulated;
  sources.ProfilesFolder = m_profilesFolder;
  sources.Checks.HotplugSource = window.HotplugSource;
  sources.Checks.HotplugNotice = window.HotplugNotice;
  for (const std::string& notice : m_mice.Notices())
    sources.Checks.MouseNotice += (sources.Checks.MouseNotice.empty() ? "" : " ") + notice;
  DiagnosticReport report = CollectReport(sources);
  AddWindowFacts(report, window);
  // Report adapters are matched to the device list by position, and the shorter of the two bounds
  // the loop. An adapter with no submit sentence keeps the LastSubmit it was collected with.
  for (std::size_t i = 0; i < m_deviceList.size() && i < report.Adapters.size(); ++i) {
    const auto said = m_submitSaid.find(m_deviceList[i]);
    if (said != m_submitSaid.end()) report.Adapters[i].LastSubmit = said->second;
  }
  report.ProgramInFront = m_games.ProgramInFront();
  report.Notices = ReportedNotices(m_history);
  return report;
}

}  // namespace vantor
