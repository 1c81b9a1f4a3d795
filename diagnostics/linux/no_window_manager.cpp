/*
 * Always returns an empty name, so DescribeSession appends no window manager.
 */
#include "diagnostics/linux/window_manager.h"

namespace vantor {

std::string X11WindowManagerName() { return {}; }

}  // namespace vantor
