// The source of the program in front a program runs on. Two definitions,
// one per program: make_focus_x11.cpp takes X11's window in front where an
// X display runs without Wayland, and the programs that run elsewhere;
// make_focus_processes.cpp takes the programs that run always, for the
// statically linked programs of the test VM (Xlib is a shared library
// there is no static build of, with all it needs).
#pragma once

#include <memory>

#include "profiles/focus_source.h"

namespace vantor {

std::unique_ptr<FocusSource> MakeFocusSource();

}  // namespace vantor
