// The name of the X11 window manager, as it tells it on its check window
// (_NET_SUPPORTING_WM_CHECK's _NET_WM_NAME). Two definitions, one per
// program: x11_window_manager.cpp asks the display, no_window_manager.cpp
// says nothing, for the statically linked programs without Xlib.
#pragma once

#include <string>

namespace vantor {

// Empty when no display can be opened or no window manager names itself.
std::string X11WindowManagerName();

}  // namespace vantor
