// What the X server itself shows, for tests of what a window manager does
// with the program's windows: the managed windows' stacking and the
// screen's pixels. Apart from the tests, so that Xlib's macros meet no
// other header.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace vantor::testing_support {

// The names of the windows the window manager stacks, from the bottom up
// (_NET_CLIENT_LIST_STACKING); empty when it says none.
std::vector<std::string> StackedWindowNames();

// One pixel of the screen, red, green and blue, as the X server has it.
std::array<int, 3> ScreenPixel(int x, int y);

}  // namespace vantor::testing_support
