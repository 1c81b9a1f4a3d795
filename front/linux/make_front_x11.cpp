#include <cstdlib>

#include "front/linux/process_list_front.h"
#include "front/linux/x11_front.h"
#include "front/make_front_source.h"

namespace vantor {

// Wayland tells no program which window is in front, X11 does (XWayland's
// display names only the X programs' windows); where neither runs (a
// cabinet's console) the programs that run are all there is.
std::unique_ptr<FrontSource> MakeFrontSource() {
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* x11 = std::getenv("DISPLAY");
  if ((!wayland || !*wayland) && x11 && *x11) {
    auto windows = std::make_unique<X11Front>();
    if (windows->Opened()) return windows;
  }
  return std::make_unique<ProcessListFront>();
}

}  // namespace vantor
