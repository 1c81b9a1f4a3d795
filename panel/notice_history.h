// The sentences the panel has shown under its window, the last kKept of
// them, each with the time it was first shown: what went wrong an hour ago
// is gone from the window by the time the user asks for help, but a report
// for whoever helps still tells it.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <vector>

#include "device/notice.h"

namespace vantor {

class NoticeHistory {
 public:
  struct Entry {
    std::chrono::system_clock::time_point FirstShown;
    Notice What;
  };
  static constexpr std::size_t kKept = 20;

  // The notices under the window now. Each that was not shown just before
  // is kept with now; one that stays shown keeps the time it came. When
  // more than kKept are kept the oldest go.
  void Shown(const std::vector<Notice>& notices, std::chrono::system_clock::time_point now);

  // Oldest first.
  const std::deque<Entry>& Entries() const { return m_entries; }

 private:
  std::vector<Notice> m_showing;
  std::deque<Entry> m_entries;
};

}  // namespace vantor
