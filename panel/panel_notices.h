// The sentences under the main panel's window, gathered in one place and
// put in one order: why adapters could not be read, what the mouse source
// says, what happened since the last Refresh (plugged in, pulled out, the
// settings from before not kept), what the last submit read back, each
// adapter's latest switch of profiles, why the games file cannot be read,
// the edits not submitted, and the standing notices.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "device/discovery.h"

namespace vantor {

class PanelNotices {
 public:
  // Sentences that stay for as long as the panel runs (e.g. why key
  // presses are off).
  void SetStanding(std::vector<std::string> lines) { m_standing = std::move(lines); }
  // A sentence until the next Refresh; one already said is not said twice.
  void AddPassing(std::string sentence);
  // What the last submit read back; empty for nothing. Only the last is
  // said: an older sentence may be untrue by now.
  void SetSubmit(std::string sentence) { m_submit = std::move(sentence); }
  // A switch of profiles per game, "Adapter N ...": it replaces the one
  // before of the same adapter.
  void SetSwitch(const std::string& sentence);
  // Why the games file cannot be read; empty when it can. False when that
  // was said already.
  bool SetGamesProblem(std::string problem);
  const std::string& GamesProblem() const { return m_gamesProblem; }
  // A Refresh: what passed, the submit's and the switches' sentences go.
  void ForgetUntilRefresh();

  // Every sentence in the order they are shown. problems are the last
  // discovery's, mice the mouse source's notices, adaptersWithEdits the names of
  // those holding edits that were not submitted.
  std::vector<std::string> Lines(std::span<const DeviceProblem> problems,
                                 std::span<const std::string> mice,
                                 const std::vector<std::string>& adaptersWithEdits) const;

 private:
  std::vector<std::string> m_standing;
  std::vector<std::string> m_passing;
  std::string m_submit;
  std::vector<std::string> m_switches;  // the last switch of each adapter
  std::string m_gamesProblem;
};

}  // namespace vantor
