// Watches the program in front from the wx main loop: the focus source's
// descriptor where it has one, a timer at its interval where it asks for
// one, and nothing where its news come through the window messages the
// loop already dispatches.
#pragma once

#include <memory>

#include <wx/timer.h>

#include "profiles/focus_source.h"

namespace vantor {

class CFocusWatch {
 public:
  explicit CFocusWatch(FocusSource& source);
  ~CFocusWatch();
  CFocusWatch(const CFocusWatch&) = delete;
  CFocusWatch& operator=(const CFocusWatch&) = delete;

 private:
  class Handler;
  FocusSource& m_source;
  std::unique_ptr<Handler> m_handler;
  wxTimer m_timer;
};

}  // namespace vantor
