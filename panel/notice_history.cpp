#include "panel/notice_history.h"

#include <algorithm>

namespace vantor {
namespace {

// The adapter a sentence is about and whether it names edits only decide
// what replaces it under the window; the reader sees the text and its kind.
bool SameSentence(const Notice& a, const Notice& b) { return a.Text == b.Text && a.Kind == b.Kind; }

}  // namespace

void NoticeHistory::Shown(const std::vector<Notice>& notices,
                          std::chrono::system_clock::time_point now) {
  for (const Notice& notice : notices) {
    const bool showing = std::any_of(m_showing.begin(), m_showing.end(), [&](const Notice& shown) {
      return SameSentence(shown, notice);
    });
    if (showing) continue;
    m_entries.push_back({now, notice});
    if (m_entries.size() > kKept) m_entries.pop_front();
  }
  m_showing = notices;
}

}  // namespace vantor
