/*
 * Keeps the notices shown under the panel's window and lays them out in one fixed order. The
 * passing, submit and switch sentences last until ForgetUntilRefresh; the others last until they
 * are set again.
 */
#include "panel/panel_notices.h"

#include <algorithm>

#include "panel/panel_messages.h"

namespace vantor {

void PanelNotices::AddPassing(Notice notice) {
  // Notices are compared by value, so a notice that is added again is shown only once.
  if (std::find(m_passing.begin(), m_passing.end(), notice) == m_passing.end())
    m_passing.push_back(std::move(notice));
}

void PanelNotices::SetSwitch(const Notice& notice) {
  // A switch notice with an empty adapter replaces nothing, so every such notice is kept.
  if (!notice.Adapter.empty())
    std::erase_if(m_switches, [&](const Notice& said) { return said.Adapter == notice.Adapter; });
  m_switches.push_back(notice);
}

bool PanelNotices::SetGamesProblem(std::string problem) {
  // Returns false for an unchanged problem, so the caller can tell that nothing changed.
  if (problem == m_gamesProblem) return false;
  m_gamesProblem = std::move(problem);
  return true;
}

void PanelNotices::ForgetUntilRefresh() {
  m_passing.clear();
  m_submit = {};
  m_switches.clear();
}

std::vector<Notice> PanelNotices::Lines(std::span<const DeviceProblem> problems,
                                        std::span<const std::string> mice,
                                        const std::vector<std::string>& adaptersWithEdits) const {
  std::vector<Notice> lines;
  for (const DeviceProblem& problem : problems) lines.push_back(Problem(DescribeProblem(problem)));
  for (const std::string& mouse : mice) lines.push_back(Problem(mouse));
  lines.insert(lines.end(), m_passing.begin(), m_passing.end());
  // An empty submit text means there is no submit to report.
  if (!m_submit.Text.empty()) lines.push_back(m_submit);
  lines.insert(lines.end(), m_switches.begin(), m_switches.end());
  if (!m_gamesProblem.empty()) lines.push_back(Problem(m_gamesProblem));
  // An adapter whose latest switch sentence already names its edits is left out here, so it is not
  // named twice.
  std::vector<std::string> unnamed = adaptersWithEdits;
  std::erase_if(unnamed, [&](const std::string& adapter) {
    return std::any_of(m_switches.begin(), m_switches.end(), [&](const Notice& said) {
      return said.NamesEdits && said.Adapter == adapter;
    });
  });
  if (!unnamed.empty()) lines.push_back(Information(panel_text::EditsNotSubmitted(unnamed)));
  for (const std::string& shared : m_sharedKeys) lines.push_back(Problem(shared));
  for (const std::string& standing : m_standing) lines.push_back(Problem(standing));
  return lines;
}

}  // namespace vantor
