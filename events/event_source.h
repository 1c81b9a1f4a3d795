// A source of events: what a program's loop waits on. Each program runs on
// one thread and waits in one loop (the wx loop in the panel, poll or the
// message loop in "vantorctl remap"), which takes every source's events in
// the same way:
// - on Linux a source has descriptors: the loop waits until one becomes
//   readable and then calls Dispatch with it;
// - on Windows a source is told by the program's window: the loop gives it
//   the window (ListenOn) and every message of it (OnWindowMessage), and
//   calls Dispatch once a message is answered that left events waiting;
// - a source the system tells nothing asks for Dispatch at its Interval.
// A source with none of these (simulated mice, whose reports are injected)
// is never dispatched. The mice, the hot-plug monitor, the program in front
// and vantorctl's wake are sources; each hands what it reads to a handler
// it was given before the loop waits on it.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace vantor {

// What Dispatch is given when no descriptor became readable.
inline constexpr int kNoFd = -1;

class EventSource {
 public:
  virtual ~EventSource() = default;

  // The descriptors that become readable when events wait, a hang-up
  // included; none for a source told by window messages or dispatched at
  // its Interval. They change when Dispatch gives one up, and in calls the
  // source's owner makes (a mouse source's WatchAdapters), after which the
  // owner has its loop take them again.
  virtual std::vector<int> Fds() const { return {}; }

  // How often Dispatch(kNoFd) is wanted; zero when descriptors or window
  // messages say when.
  virtual std::chrono::milliseconds Interval() const { return std::chrono::milliseconds(0); }

  // Takes what waits and hands it to the source's handler, on the loop's
  // thread, and never blocks: what waits on fd, one of Fds() that became
  // readable, or, with kNoFd, whatever waits (at the Interval, and after
  // OnWindowMessage said so). False when fd is no longer the source's (its
  // device went away and its descriptor is closed): the loop stops waiting
  // on it.
  virtual bool Dispatch(int fd) = 0;

  // From now on the system tells window (the program's window, an HWND) of
  // this source's events. The sentence why it cannot; empty when it can, or
  // when the source is told some other way.
  virtual std::string ListenOn(void* window) {
    (void)window;
    return {};
  }
  // One message of that window, as its window procedure got it. What comes
  // with the message is taken at once (Raw Input's data goes with the
  // answer); true when events wait for Dispatch(kNoFd), which the loop calls
  // once the message is answered, not while the system waits for the
  // answer. The window procedure passes every message on as usual.
  virtual bool OnWindowMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    (void)message;
    (void)wParam;
    (void)lParam;
    return false;
  }
};

}  // namespace vantor
