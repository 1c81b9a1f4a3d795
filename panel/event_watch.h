// Watches a source of events from the wx main loop, which on GTK is GLib's:
// its descriptors, a timer at its interval, and the panel's window messages
// (Windows). Each event is dispatched on the one thread as it comes, in
// nested modal loops too (message boxes, the AutoFire dialog, Save As).
#pragma once

#include <wx/timer.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "events/event_source.h"

namespace vantor {

class CEventWatch {
 public:
  // Watches the source's descriptors of now and starts its timer. The
  // source is given the window (ListenOn) by its owner, which knows what a
  // refusal means to it.
  explicit CEventWatch(EventSource& source);
  ~CEventWatch();
  CEventWatch(const CEventWatch&) = delete;
  CEventWatch& operator=(const CEventWatch&) = delete;

  // Drops the old watches and watches the source's descriptors of now; after
  // every change of them outside Dispatch (a mouse source's WatchAdapters).
  void Rewatch();

  // One message of the panel's window: what waits after it is dispatched
  // once the message is answered.
  void OnWindowMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);

 private:
  class FdWatch;

  EventSource& m_source;
  std::vector<std::unique_ptr<FdWatch>> m_watches;
  unsigned m_generation = 0;
  wxTimer m_timer;
  std::shared_ptr<bool> m_alive;  // lets a late call see that we are gone
};

}  // namespace vantor
