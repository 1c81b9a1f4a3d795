/*
 * Checks NextTabStop, which chooses the next focusable stop among Count stops arranged in a ring,
 * moving forward or backward from Current and wrapping past either end. Each case's Unfocusable
 * set becomes the canFocus predicate, and stops in it are skipped. With no current stop, or one
 * outside the ring such as 7 of 3, forward starts at 0 and backward at the last stop. A lone
 * focusable current stop stays current, and with no focusable stops or no stops the result is
 * empty.
 */
#include "pages/tab_ring.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/support/case_name.h"

namespace vantor {
namespace {

struct RingCase {
  std::string name;
  std::size_t Count;
  std::optional<std::size_t> Current;
  bool Forward;
  std::set<std::size_t> Unfocusable;
  std::optional<std::size_t> Expected;
};

class TabRingTest : public testing::TestWithParam<RingCase> {};

TEST_P(TabRingTest, MovesAlongTheRing) {
  const RingCase& c = GetParam();
  const auto canFocus = [&c](std::size_t stop) { return c.Unfocusable.count(stop) == 0; };
  EXPECT_EQ(NextTabStop(c.Count, c.Current, c.Forward, canFocus), c.Expected);
}

// For example, from stop 3 forward with 4 and 0 unfocusable, the search wraps past the end and
// lands on 1. Backward from 1 with 0 and 4 unfocusable, it wraps past the start and lands on 3.
INSTANTIATE_TEST_SUITE_P(
    Stops, TabRingTest,
    testing::Values(RingCase{"ForwardToTheNext", 5, 1, true, {}, 2},
                    RingCase{"BackwardToThePrevious", 5, 3, false, {}, 2},
                    RingCase{"ForwardPastTheLastToTheFirst", 5, 4, true, {}, 0},
                    RingCase{"BackwardPastTheFirstToTheLast", 5, 0, false, {}, 4},
                    RingCase{"SkipsWhatCannotTakeTheFocus", 5, 1, true, {2, 3}, 4},
                    RingCase{"SkipsAcrossTheEnd", 5, 3, true, {4, 0}, 1},
                    RingCase{"SkipsBackwardAcrossTheStart", 5, 1, false, {0, 4}, 3},
                    RingCase{"WithoutCurrentForwardStartsAtTheFirst", 5, std::nullopt, true, {}, 0},
                    RingCase{
                        "WithoutCurrentBackwardStartsAtTheLast", 5, std::nullopt, false, {}, 4},
                    RingCase{"ACurrentOutsideTheRingCountsAsNone", 3, 7, true, {}, 0},
                    RingCase{"TheOnlyFocusableStopStaysCurrent", 4, 2, true, {0, 1, 3}, 2},
                    RingCase{"NoneFocusable", 3, 1, true, {0, 1, 2}, std::nullopt},
                    RingCase{"NoStops", 0, std::nullopt, true, {}, std::nullopt}),
    CaseName());

}  // namespace
}  // namespace vantor
