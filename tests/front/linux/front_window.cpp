// A program with one window that says whose it is (_NET_WM_PID), as a game's
// window does, for the tests of the program in front; with --no-pid it does
// not say it, as the X toolkit's programs and SDL 1.2 games do not. It
// shows the window and waits until it is ended; the window manager gives it
// the focus. Usage: vantor_front_window [--no-pid] [TITLE]
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  const bool sayPid = !(argc > 1 && std::strcmp(argv[1], "--no-pid") == 0);
  if (!sayPid) {
    --argc;
    ++argv;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fputs("front_window: no X display\n", stderr);
    return 1;
  }
  const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 320, 200, 0,
                                            BlackPixel(display, 0), WhitePixel(display, 0));
  XStoreName(display, window, argc > 1 ? argv[1] : "Vantor front window");
  const unsigned long pid = static_cast<unsigned long>(getpid());
  if (sayPid)
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
  XWMHints hints{};
  hints.flags = InputHint;
  hints.input = True;
  XSetWMHints(display, window, &hints);
  XMapRaised(display, window);
  XFlush(display);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
  }
}
