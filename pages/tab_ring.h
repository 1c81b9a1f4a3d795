// The Tab ring: Tab and Shift+Tab move the keyboard focus along a window's
// controls in a ring, past the last one back to the first, and the other
// way round. The wx windows follow it in pages/wx/tab_ring.h.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>

namespace vantor {

// The stop after (forward) or before current among count stops, skipping
// those that cannot take the focus now (hidden, disabled). Without a current
// stop, forward starts at the first and backward at the last. Nothing when
// no stop can take the focus, current included.
std::optional<std::size_t> NextTabStop(std::size_t count, std::optional<std::size_t> current,
                                       bool forward,
                                       const std::function<bool(std::size_t)>& canFocus);

}  // namespace vantor
