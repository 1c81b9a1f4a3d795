#include "front/linux/x11_front.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "front/linux/window_program.h"

namespace vantor {
namespace {

Display* AsDisplay(void* display) { return static_cast<Display*>(display); }

// The window a property names, or None.
Window WindowOf(Display* display, Window window, Atom property) {
  Atom actualType = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  Window value = None;
  if (XGetWindowProperty(display, window, property, 0, 1, False, XA_WINDOW, &actualType, &format,
                         &items, &after, &data) == Success &&
      data && actualType == XA_WINDOW && format == 32 && items == 1)
    value = *reinterpret_cast<Window*>(data);  // Xlib hands 32-bit items as longs
  if (data) XFree(data);
  return value;
}

}  // namespace

X11Front::X11Front(const char* display) : m_display(XOpenDisplay(display)) {
  if (!m_display) return;
  Display* d = AsDisplay(m_display);
  m_root = DefaultRootWindow(d);
  m_activeAtom = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
}

X11Front::~X11Front() {
  if (m_display) XCloseDisplay(AsDisplay(m_display));
}

bool X11Front::Start(FrontHandler& handler, std::string& reason) {
  if (!m_display) {
    reason = kNoXDisplay;
    return false;
  }
  m_handler = &handler;
  XSelectInput(AsDisplay(m_display), m_root, PropertyChangeMask);
  Tell();
  // A change that came while the first answer was awaited waits in Xlib's
  // queue, where no descriptor would say so.
  Dispatch(kNoFd);
  return true;
}

std::vector<int> X11Front::Fds() const {
  if (!m_display) return {};
  return {ConnectionNumber(AsDisplay(m_display))};
}

bool X11Front::Dispatch(int) {
  if (!m_display) return true;
  Display* d = AsDisplay(m_display);
  bool changed = false;
  // Events read while a property is asked for wait in Xlib's queue, not on
  // the descriptor: the loop ends only when none is left in either.
  while (XPending(d) > 0) {
    XEvent event;
    XNextEvent(d, &event);
    if (event.type == PropertyNotify && event.xproperty.window == m_root &&
        event.xproperty.atom == m_activeAtom)
      changed = true;
    // Window managers leave _NET_ACTIVE_WINDOW naming a window that went
    // when no other takes the focus: the window's own end says it.
    if ((event.type == DestroyNotify && event.xdestroywindow.window == m_activeWindow) ||
        (event.type == UnmapNotify && event.xunmap.window == m_activeWindow))
      changed = true;
    if (changed && XPending(d) == 0) {
      Tell();
      changed = false;
    }
  }
  return true;
}

std::string X11Front::ProgramInFront(bool& unknown, std::string& title) {
  Display* d = AsDisplay(m_display);
  const ErrorsIgnored errors(d);
  const Window active = WindowOf(d, m_root, m_activeAtom);
  if (active != m_activeWindow && m_activeWindow != None)
    XSelectInput(d, m_activeWindow, NoEventMask);
  m_activeWindow = active;
  // Each time: the window the property named last may have gone and its
  // number come back with a new window.
  if (active != None) XSelectInput(d, active, StructureNotifyMask);
  if (active == None) return {};
  // Gone, or unmapped (minimised): not in front, whatever the property says.
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(d, active, &attributes) || attributes.map_state != IsViewable)
    return {};
  std::string program = ProgramOfWindow(d, active).Program;
  if (program.empty()) {
    unknown = true;
    title = WindowTitle(d, active);
  }
  return program;
}

void X11Front::Tell() {
  bool unknown = false;
  std::string title;
  const std::string front = ProgramInFront(unknown, title);
  if (unknown && m_handler) m_handler->OnUnknownFront(title);
  if (m_told && front == m_front) return;
  m_told = true;
  m_front = front;
  if (m_handler) m_handler->OnFront(front);
}

}  // namespace vantor
