// Where the adapters' mouse reports come from: their hidraw nodes on
// Linux, Raw Input on Windows, injected reports in simulation. A
// source never takes the mouse away from other applications: it only
// listens.
//
// A source of events (events/event_source.h) of its own kind:
// - a descriptor-driven source (hidraw) reads its nodes when the loop finds
//   one readable (ReadReady);
// - a message-driven source (Raw Input) is given a window, to which the
//   system then sends a message per report (ReadWindowMessage);
// - a simulated source is neither: its reports are injected.
// The loop's Dispatch and window messages reach these with the handler
// given in ReportTo; tests and a loop of their own may call them with any.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "device/gun_device.h"
#include "events/event_source.h"
#include "input/mouse_report.h"

namespace vantor {

class MouseSource : public EventSource {
 public:
  // Where the reports go that Dispatch and the window messages hand on; set
  // before the loop waits on the source, and outliving that wait. Null:
  // nowhere, and a loop that dispatches stops waiting on the descriptor.
  void ReportTo(MouseReportHandler* handler) { m_handler = handler; }

  bool Dispatch(int fd) final { return m_handler && ReadReady(fd, *m_handler); }
  bool OnWindowMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) final {
    if (m_handler) ReadWindowMessage(message, wParam, lParam, *m_handler);
    return false;
  }

  // Listens to the mice of these adapters from now on, and to no other;
  // called after every rebuild of the device list. Null entries are skipped.
  // What the old watches had not read yet is lost, releases too: the owner
  // lets go of every held key before (InputRouter::ReleaseHeldKeys).
  virtual void WatchAdapters(std::span<GunDevice* const> listed) = 0;

  // Listens to this adapter's mouse as well (it was plugged in), keeping
  // every other watch with what it has not read. An adapter watched already
  // stays as it is. True when its mouse is watched now; false when it has no
  // node yet (notice empty) or its nodes cannot be opened (notice says
  // why). A source that cannot add one watch says false and nothing.
  virtual bool AlsoWatch(const GunDevice& adapter, std::string& notice) {
    (void)adapter;
    notice.clear();
    return false;
  }
  // Stops listening to the adapter at source (it went away), now: what its
  // buttons held ends as on an unplug, then handler.OnReportsEnd.
  virtual void StopWatching(std::string_view source, MouseReportHandler& handler) {
    handler.OnReportsEnd(source);
  }

  // The notices: the adapters whose mouse cannot be listened to, one
  // sentence each, as of the last WatchAdapters, and a window that ListenOn
  // could not register.
  virtual const std::vector<std::string>& Notices() const = 0;

  // A descriptor-driven source: reads what is ready on fd, one of Fds(),
  // without blocking and hands each report to handler, in order. False when
  // fd is no longer watched (its device went away, or it was never one of
  // Fds()): the caller stops waiting on it. A mouse that went away ends with
  // handler.OnReportsEnd. The handler must not call WatchAdapters: a rebuild
  // of the device list belongs after ReadReady has returned.
  virtual bool ReadReady(int fd, MouseReportHandler& handler) {
    (void)fd;
    (void)handler;
    return false;
  }

  // A message-driven source: one message of the window it listens on (see
  // ListenOn), as its window procedure got it. A mouse report of a watched
  // adapter goes to handler, and a watched mouse that went away ends with
  // handler.OnReportsEnd; the handler must not call WatchAdapters. True when
  // the message was the source's. The window procedure passes every message
  // on as usual afterwards: the mouse input itself reaches the applications
  // unchanged.
  virtual bool ReadWindowMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam,
                                 MouseReportHandler& handler) {
    (void)message;
    (void)wParam;
    (void)lParam;
    (void)handler;
    return false;
  }

 private:
  MouseReportHandler* m_handler = nullptr;
};

}  // namespace vantor
