#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <memory>

#include "diagnostics/linux/window_manager.h"

namespace vantor {
namespace {

struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};

// A property of a window as its raw bytes; null when the window has none of
// that type.
std::unique_ptr<unsigned char, int (*)(void*)> Property(Display* display, Window window,
                                                        const char* name, Atom type,
                                                        unsigned long& items) {
  Atom actualType = None;
  int format = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  items = 0;
  const Atom atom = XInternAtom(display, name, True);
  if (atom == None ||
      XGetWindowProperty(display, window, atom, 0, 256, False, type, &actualType, &format, &items,
                         &after, &data) != Success ||
      actualType != type) {
    if (data) XFree(data);
    items = 0;
    data = nullptr;
  }
  return {data, XFree};
}

// A check window left behind by a window manager that ended is a BadWindow,
// which must not end the program as Xlib's own handler would.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

}  // namespace

std::string X11WindowManagerName() {
  if (!std::getenv("DISPLAY")) return {};
  const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
  if (!display) return {};
  const auto previous = XSetErrorHandler(IgnoreError);
  struct Restore {
    XErrorHandler Handler;
    Display* Connection;
    ~Restore() {
      XSync(Connection, False);
      XSetErrorHandler(Handler);
    }
  } restore{previous, display.get()};
  unsigned long items = 0;
  const auto check = Property(display.get(), DefaultRootWindow(display.get()),
                              "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, items);
  if (!check || items == 0) return {};
  const Window wm = *reinterpret_cast<const Window*>(check.get());
  const Atom utf8 = XInternAtom(display.get(), "UTF8_STRING", False);
  const auto name = Property(display.get(), wm, "_NET_WM_NAME", utf8, items);
  if (!name || items == 0) return {};
  return std::string(reinterpret_cast<const char*>(name.get()), items);
}

}  // namespace vantor
