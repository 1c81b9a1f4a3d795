// The source of the program in front a program runs on, for the programs'
// backend factories. One definition per platform: on Windows the foreground
// window's (windows/make_front_source.cpp). On Linux one of two, one per
// program: linux/make_front_x11.cpp takes X11's window in front where an
// X display runs without Wayland, and the programs that run elsewhere;
// linux/make_front_processes.cpp takes the programs that run always, for the
// statically linked programs of the test VM (Xlib is a shared library
// there is no static build of, with all it needs).
#pragma once

#include <memory>

#include "front/front_source.h"

namespace vantor {

std::unique_ptr<FrontSource> MakeFrontSource();

}  // namespace vantor
