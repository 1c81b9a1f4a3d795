#include "panel/panel_notices.h"

#include <algorithm>

#include "panel/panel_messages.h"

namespace vantor {

void PanelNotices::AddPassing(std::string sentence) {
  if (std::find(m_passing.begin(), m_passing.end(), sentence) == m_passing.end())
    m_passing.push_back(std::move(sentence));
}

// The adapter is the sentence's first two words.
void PanelNotices::SetSwitch(const std::string& sentence) {
  const std::string adapter = sentence.substr(0, sentence.find(' ', sentence.find(' ') + 1));
  std::erase_if(m_switches,
                [&](const std::string& said) { return said.starts_with(adapter + " "); });
  m_switches.push_back(sentence);
}

bool PanelNotices::SetGamesProblem(std::string problem) {
  if (problem == m_gamesProblem) return false;
  m_gamesProblem = std::move(problem);
  return true;
}

void PanelNotices::ForgetUntilRefresh() {
  m_passing.clear();
  m_submit.clear();
  m_switches.clear();
}

std::vector<std::string> PanelNotices::Lines(
    std::span<const DeviceProblem> problems, std::span<const std::string> mice,
    const std::vector<std::string>& adaptersWithEdits) const {
  std::vector<std::string> lines;
  for (const DeviceProblem& problem : problems) lines.push_back(DescribeProblem(problem));
  lines.insert(lines.end(), mice.begin(), mice.end());
  lines.insert(lines.end(), m_passing.begin(), m_passing.end());
  if (!m_submit.empty()) lines.push_back(m_submit);
  lines.insert(lines.end(), m_switches.begin(), m_switches.end());
  if (!m_gamesProblem.empty()) lines.push_back(m_gamesProblem);
  if (!adaptersWithEdits.empty()) lines.push_back(panel_text::EditsNotSubmitted(adaptersWithEdits));
  lines.insert(lines.end(), m_standing.begin(), m_standing.end());
  return lines;
}

}  // namespace vantor
