/*
 * Reads X server state for tests: the titles of client windows in the window manager's stacking
 * order, and the colour of one screen pixel. Each call opens its own connection to the default
 * display, which the unique_ptr deleter closes on every return. When no display opens, the result
 * is an empty list or {-1, -1, -1}.
 */
#include "tests/panel/linux/x_screen.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>

namespace vantor::testing_support {
namespace {

struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};
using OwnedDisplay = std::unique_ptr<Display, DisplayCloser>;

std::string NameOf(Display* display, Window window) {
  char* name = nullptr;
  // A failed fetch or an untitled window yields an empty name, so the list keeps one entry per
  // window.
  if (!XFetchName(display, window, &name) || !name) return {};
  std::string text(name);
  XFree(name);
  return text;
}

}  // namespace

std::vector<std::string> StackedWindowNames() {
  const OwnedDisplay display(XOpenDisplay(nullptr));
  if (!display) return {};
  const Atom stacking = XInternAtom(display.get(), "_NET_CLIENT_LIST_STACKING", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<std::string> names;
  // Reads at most 1024 windows; if the request fails or returns no data, the list stays empty.
  if (XGetWindowProperty(display.get(), DefaultRootWindow(display.get()), stacking, 0, 1024, False,
                         XA_WINDOW, &type, &format, &count, &after, &data) != Success ||
      !data)
    return names;
  const auto* windows = reinterpret_cast<const Window*>(data);
  for (unsigned long i = 0; i < count; ++i) names.push_back(NameOf(display.get(), windows[i]));
  XFree(data);
  return names;
}

std::array<int, 3> ScreenPixel(int x, int y) {
  const OwnedDisplay display(XOpenDisplay(nullptr));
  if (!display) return {-1, -1, -1};
  XImage* image =
      XGetImage(display.get(), DefaultRootWindow(display.get()), x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return {-1, -1, -1};
  const unsigned long pixel = XGetPixel(image, 0, 0);
  // With the 24-bit masks 0xff0000, 0xff00 and 0xff, pixel 0x336699 gives {51, 102, 153}.
  const std::array<int, 3> rgb{static_cast<int>((pixel & image->red_mask) >> 16),
                               static_cast<int>((pixel & image->green_mask) >> 8),
                               static_cast<int>(pixel & image->blue_mask)};
  XDestroyImage(image);
  return rgb;
}

}  // namespace vantor::testing_support
