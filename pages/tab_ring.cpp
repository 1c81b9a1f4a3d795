/*
 * Steps a focus index around a ring of count stops, skipping the ones canFocus rejects.
 */
#include "pages/tab_ring.h"

namespace vantor {

std::optional<std::size_t> NextTabStop(std::size_t count, std::optional<std::size_t> current,
                                       bool forward,
                                       const std::function<bool(std::size_t)>& canFocus) {
  if (count == 0) return std::nullopt;
  // A current stop outside the ring counts as none.
  if (current && *current >= count) current.reset();
  // Starting one step before the first stop, or one step after the last, makes the first step land
  // on 0 going forward or on count-1 going back.
  std::size_t at = current ? *current : (forward ? count - 1 : 0);
  for (std::size_t step = 0; step < count; ++step) {
    at = forward ? (at + 1) % count : (at + count - 1) % count;
    if (canFocus(at)) return at;
  }
  return std::nullopt;
}

}  // namespace vantor
