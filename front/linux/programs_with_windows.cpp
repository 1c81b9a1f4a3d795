#include "front/programs_with_windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "front/linux/running_processes.h"
#include "front/linux/window_program.h"

namespace vantor {
namespace {

bool X11Session() {
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* x11 = std::getenv("DISPLAY");
  return (!wayland || !*wayland) && x11 && *x11;
}

std::vector<Atom> Atoms(Display* display, Window window, Atom property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<Atom> atoms;
  if (XGetWindowProperty(display, window, property, 0, 4096, False, AnyPropertyType, &type, &format,
                         &count, &after, &data) == Success &&
      data && format == 32) {
    const auto* items = reinterpret_cast<const unsigned long*>(data);
    atoms.assign(items, items + count);
  }
  if (data) XFree(data);
  return atoms;
}

// A panel, a dock or the desktop is no game, whatever its program.
bool IsDockOrDesktop(Display* display, Window window) {
  const Atom dock = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DOCK", False);
  const Atom desktop = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DESKTOP", False);
  for (const Atom type : Atoms(display, window, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False)))
    if (type == dock || type == desktop) return true;
  return false;
}

// The program that holds the notification area ("trayer", a panel), which
// the tray icon lives in.
std::string TrayHost(Display* display) {
  const std::string selection = "_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(display));
  const Window owner = XGetSelectionOwner(display, XInternAtom(display, selection.c_str(), False));
  return owner == None ? std::string() : ProgramOfWindow(display, owner).Program;
}

// The window manager's list of managed windows (EWMH _NET_CLIENT_LIST),
// each window's program, without the panel's own windows, the notification
// area's host, docks and the desktop: none of them is a game.
std::vector<std::string> ProgramsOfManagedWindows() {
  std::vector<std::string> programs;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return programs;
  {
    const ErrorsIgnored errors(display);
    const long self = static_cast<long>(::getpid());
    const std::string trayHost = TrayHost(display);
    for (const Atom window : Atoms(display, DefaultRootWindow(display),
                                   XInternAtom(display, "_NET_CLIENT_LIST", False))) {
      if (IsDockOrDesktop(display, window)) continue;
      const WindowProgram found = ProgramOfWindow(display, window);
      if (found.Program.empty() || found.Pid == self || found.Program == trayHost) continue;
      programs.push_back(found.Program);
    }
  }
  XCloseDisplay(display);
  return programs;
}

}  // namespace

// Wayland names no other program's window: there every program that runs is
// offered.
std::vector<std::string> ProgramsWithWindows() {
  std::vector<std::string> programs = X11Session() ? ProgramsOfManagedWindows() : RunningPrograms();
  const std::string ownProgram = ProgramOfProcess(static_cast<long>(::getpid()));
  std::erase(programs, ownProgram);
  std::sort(programs.begin(), programs.end());
  programs.erase(std::unique(programs.begin(), programs.end()), programs.end());
  return programs;
}

}  // namespace vantor
