// Which program an X11 window belongs to. A window says it in _NET_WM_PID
// when its toolkit sets it; many do not (the X toolkit's programs, SDL 1.2
// games). The X server itself knows the process of each local client, and
// tells it through the X-Resource extension; the window's class (WM_CLASS)
// is what is left for a client of another machine.
#pragma once

#include <X11/Xlib.h>

#include <string>

namespace vantor {

struct WindowProgram {
  std::string Program;  // empty when nothing names it
  long Pid = 0;         // 0 when no process is known
};

// Asks with the display's error handler as it is: a window that went
// meanwhile must not end the caller (see ErrorsIgnored).
WindowProgram ProgramOfWindow(Display* display, Window window);

// The window's title (_NET_WM_NAME, else WM_NAME); empty when it has none.
std::string WindowTitle(Display* display, Window window);

// Xlib's default answer to an error (a window that went between the event
// and the question about it) ends the process: errors are ignored while
// this lives, and the handler that was there (the toolkit's, in the panel)
// is put back after.
class ErrorsIgnored {
 public:
  explicit ErrorsIgnored(Display* display);
  ~ErrorsIgnored();
  ErrorsIgnored(const ErrorsIgnored&) = delete;
  ErrorsIgnored& operator=(const ErrorsIgnored&) = delete;

 private:
  Display* m_display;
  int (*m_previous)(Display*, XErrorEvent*) = nullptr;
};

}  // namespace vantor
