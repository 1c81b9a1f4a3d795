#include <cstdlib>

#include "profiles/linux/make_focus_source.h"
#include "profiles/linux/process_list_focus.h"
#include "profiles/linux/x11_focus.h"

namespace vantor {

// Wayland tells no program which window is in front, X11 does (XWayland's
// display names only the X programs' windows); where neither runs (a
// cabinet's console) the programs that run are all there is.
std::unique_ptr<FocusSource> MakeFocusSource() {
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* x11 = std::getenv("DISPLAY");
  if ((!wayland || !*wayland) && x11 && *x11) {
    auto windows = std::make_unique<X11Focus>();
    if (windows->Opened()) return windows;
  }
  return std::make_unique<ProcessListFocus>();
}

}  // namespace vantor
