#include "front/linux/x11_front.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "front/linux/running_processes.h"

namespace vantor {
namespace {

Display* AsDisplay(void* display) { return static_cast<Display*>(display); }

// A window may go between the event and the question about it; Xlib's
// default answer to that error ends the process. Errors are taken here
// while the questions are asked, and the handler that was there (the
// toolkit's, in the panel) is put back after.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

class ErrorsIgnored {
 public:
  explicit ErrorsIgnored(Display* display) : m_display(display) {
    XSync(m_display, False);
    m_previous = XSetErrorHandler(IgnoreError);
  }
  ~ErrorsIgnored() {
    XSync(m_display, False);
    XSetErrorHandler(m_previous);
  }
  ErrorsIgnored(const ErrorsIgnored&) = delete;
  ErrorsIgnored& operator=(const ErrorsIgnored&) = delete;

 private:
  Display* m_display;
  int (*m_previous)(Display*, XErrorEvent*) = nullptr;
};

// The first 32-bit item of a window's property, or 0.
unsigned long CardinalOrWindow(Display* display, Window window, Atom property, Atom type) {
  Atom actualType = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  unsigned long value = 0;
  if (XGetWindowProperty(display, window, property, 0, 1, False, type, &actualType, &format, &items,
                         &after, &data) == Success &&
      data && actualType == type && format == 32 && items == 1)
    value = *reinterpret_cast<unsigned long*>(data);  // Xlib hands 32-bit items as longs
  if (data) XFree(data);
  return value;
}

}  // namespace

X11Front::X11Front(const char* display) : m_display(XOpenDisplay(display)) {
  if (!m_display) return;
  Display* d = AsDisplay(m_display);
  m_root = DefaultRootWindow(d);
  m_activeAtom = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
  m_pidAtom = XInternAtom(d, "_NET_WM_PID", False);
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

std::string X11Front::ProgramInFront() {
  Display* d = AsDisplay(m_display);
  const ErrorsIgnored errors(d);
  const Window active = CardinalOrWindow(d, m_root, m_activeAtom, XA_WINDOW);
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
  const unsigned long pid = CardinalOrWindow(d, active, m_pidAtom, XA_CARDINAL);
  if (pid == 0) return {};
  return ProgramOfProcess(static_cast<long>(pid));
}

void X11Front::Tell() {
  const std::string front = ProgramInFront();
  if (m_told && front == m_front) return;
  m_told = true;
  m_front = front;
  if (m_handler) m_handler->OnFront(front);
}

}  // namespace vantor
