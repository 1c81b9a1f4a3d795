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
#include "device/notice.h"

namespace vantor {

class PanelNotices {
 public:
  // Problems that stay for as long as the panel runs (e.g. why key
  // presses are off).
  void SetStanding(std::vector<std::string> lines) { m_standing = std::move(lines); }
  // A notice until the next Refresh; one already said is not said twice.
  void AddPassing(Notice notice);
  // What the last submit read back; an empty text for nothing. Only the
  // last is said: an older sentence may be untrue by now.
  void SetSubmit(Notice notice) { m_submit = std::move(notice); }
  // A switch of profiles per game: it replaces the one before about the
  // same adapter.
  void SetSwitch(const Notice& notice);
  // Why the games file cannot be read; empty when it can. False when that
  // was said already.
  bool SetGamesProblem(std::string problem);
  const std::string& GamesProblem() const { return m_gamesProblem; }
  // The sentences of keys that two listed adapters both type
  // (SharedKeySentences), edits counted; empty when none do.
  void SetSharedKeys(std::vector<std::string> sentences) { m_sharedKeys = std::move(sentences); }
  // A Refresh: what passed, the submit's and the switches' sentences go.
  void ForgetUntilRefresh();

  // Every notice in the order they are shown. problems are the last
  // discovery's, mice the mouse source's notices, adaptersWithEdits the names of
  // those holding edits that were not submitted: one sentence names them,
  // but for an adapter a switch's sentence names already.
  std::vector<Notice> Lines(std::span<const DeviceProblem> problems,
                            std::span<const std::string> mice,
                            const std::vector<std::string>& adaptersWithEdits) const;

 private:
  std::vector<std::string> m_standing;
  std::vector<Notice> m_passing;
  Notice m_submit;
  std::vector<Notice> m_switches;  // the last switch of each adapter
  std::string m_gamesProblem;
  std::vector<std::string> m_sharedKeys;
};

}  // namespace vantor
