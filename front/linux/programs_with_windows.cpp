#include "front/programs_with_windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdlib>

#include "front/linux/running_processes.h"

namespace vantor {
namespace {

bool X11Session() {
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* x11 = std::getenv("DISPLAY");
  return (!wayland || !*wayland) && x11 && *x11;
}

int IgnoreError(Display*, XErrorEvent*) { return 0; }

// The window manager's list of managed windows (EWMH _NET_CLIENT_LIST), each
// window's _NET_WM_PID to its program.
std::vector<std::string> ProgramsOfManagedWindows() {
  std::vector<std::string> programs;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return programs;
  const auto previous = XSetErrorHandler(IgnoreError);
  const Atom clients = XInternAtom(display, "_NET_CLIENT_LIST", False);
  const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, DefaultRootWindow(display), clients, 0, 4096, False, XA_WINDOW,
                         &type, &format, &count, &after, &data) == Success &&
      data && format == 32) {
    const auto* windows = reinterpret_cast<const unsigned long*>(data);
    for (unsigned long i = 0; i < count; ++i) {
      unsigned char* pidData = nullptr;
      unsigned long pidItems = 0;
      if (XGetWindowProperty(display, windows[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                             &pidItems, &after, &pidData) == Success &&
          pidData && format == 32 && pidItems == 1) {
        const std::string program =
            ProgramOfProcess(static_cast<long>(*reinterpret_cast<unsigned long*>(pidData)));
        if (!program.empty()) programs.push_back(program);
      }
      if (pidData) XFree(pidData);
    }
  }
  if (data) XFree(data);
  XSync(display, False);
  XSetErrorHandler(previous);
  XCloseDisplay(display);
  return programs;
}

}  // namespace

// Wayland names no other program's window: there every program that runs is
// offered.
std::vector<std::string> ProgramsWithWindows() {
  std::vector<std::string> programs = X11Session() ? ProgramsOfManagedWindows() : RunningPrograms();
  std::sort(programs.begin(), programs.end());
  programs.erase(std::unique(programs.begin(), programs.end()), programs.end());
  return programs;
}

}  // namespace vantor
