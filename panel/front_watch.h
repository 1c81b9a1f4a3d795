// Watches the program in front from the wx main loop: the source's
// descriptor where it has one, a timer at its interval where it asks for
// one, and nothing where its news come through the window messages the
// loop already dispatches.
#pragma once

#include <wx/timer.h>

#include <memory>

#include "front/front_source.h"

namespace vantor {

class CFrontWatch {
 public:
  explicit CFrontWatch(FrontSource& source);
  ~CFrontWatch();
  CFrontWatch(const CFrontWatch&) = delete;
  CFrontWatch& operator=(const CFrontWatch&) = delete;

 private:
  class Handler;
  FrontSource& m_source;
  std::unique_ptr<Handler> m_handler;
  wxTimer m_timer;
};

}  // namespace vantor
