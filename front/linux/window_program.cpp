#include "front/linux/window_program.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XRes.h>

#include "front/linux/running_processes.h"

namespace vantor {
namespace {

int IgnoreError(Display*, XErrorEvent*) { return 0; }

// The first 32-bit item of a window's property, or 0.
unsigned long Cardinal(Display* display, Window window, Atom property) {
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  unsigned long value = 0;
  if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format,
                         &items, &after, &data) == Success &&
      data && type == XA_CARDINAL && format == 32 && items == 1)
    value = *reinterpret_cast<unsigned long*>(data);  // Xlib hands 32-bit items as longs
  if (data) XFree(data);
  return value;
}

// The process of the client that made the window, as the server knows it
// from the client's local connection; 0 for a client of another machine,
// or a server without the extension's version 1.2.
long ClientPid(Display* display, Window window) {
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XResQueryExtension(display, &event, &error) || !XResQueryVersion(display, &major, &minor) ||
      (major == 1 && minor < 2) || major < 1)
    return 0;
  XResClientIdSpec spec{window, XRES_CLIENT_ID_PID_MASK};
  long count = 0;
  XResClientIdValue* ids = nullptr;
  long pid = 0;
  if (XResQueryClientIds(display, 1, &spec, &count, &ids) == Success) {
    for (long i = 0; i < count && pid <= 0; ++i) pid = XResGetClientPid(&ids[i]);
    XResClientIdsDestroy(count, ids);
  }
  return pid > 0 ? pid : 0;
}

// The class's instance part, which the X toolkits take from the program's
// own name (xlogo's is "xlogo").
std::string ClassName(Display* display, Window window) {
  XClassHint hint{};
  if (!XGetClassHint(display, window, &hint)) return {};
  std::string name = hint.res_name ? hint.res_name : "";
  if (name.empty() && hint.res_class) name = hint.res_class;
  if (hint.res_name) XFree(hint.res_name);
  if (hint.res_class) XFree(hint.res_class);
  return name;
}

std::string Utf8Property(Display* display, Window window, Atom property, Atom type) {
  Atom actual = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  std::string text;
  if (XGetWindowProperty(display, window, property, 0, 256, False, type, &actual, &format, &items,
                         &after, &data) == Success &&
      data && actual == type && format == 8)
    text.assign(reinterpret_cast<const char*>(data), items);
  if (data) XFree(data);
  return text;
}

}  // namespace

ErrorsIgnored::ErrorsIgnored(Display* display) : m_display(display) {
  XSync(m_display, False);
  m_previous = XSetErrorHandler(IgnoreError);
}

ErrorsIgnored::~ErrorsIgnored() {
  XSync(m_display, False);
  XSetErrorHandler(m_previous);
}

WindowProgram ProgramOfWindow(Display* display, Window window) {
  WindowProgram found;
  for (const long pid :
       {static_cast<long>(Cardinal(display, window, XInternAtom(display, "_NET_WM_PID", False))),
        ClientPid(display, window)}) {
    if (pid <= 0) continue;
    std::string program = ProgramOfProcess(pid);
    if (program.empty()) continue;
    return {std::move(program), pid};
  }
  found.Program = ClassName(display, window);
  return found;
}

std::string WindowTitle(Display* display, Window window) {
  std::string title = Utf8Property(display, window, XInternAtom(display, "_NET_WM_NAME", False),
                                   XInternAtom(display, "UTF8_STRING", False));
  if (title.empty()) title = Utf8Property(display, window, XA_WM_NAME, XA_STRING);
  return title;
}

}  // namespace vantor
