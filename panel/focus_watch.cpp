/*
 * Drives a FocusSource from the wx main loop, on the loop's thread. The Handler registers the
 * source's descriptor for input only when Fd() is non-negative, and calls Dispatch each time it
 * turns readable. A timer also calls Dispatch every Interval().count() milliseconds when that
 * count is positive, so both paths can be active together.
 */
#include "panel/focus_watch.h"

#include <wx/evtloop.h>
#include <wx/evtloopsrc.h>

namespace vantor {

#if wxUSE_EVENTLOOP_SOURCE

class CFocusWatch::Handler final : public wxEventLoopSourceHandler {
 public:
  explicit Handler(FocusSource& source) : m_focus(source) {
    if (m_focus.Fd() >= 0)
      m_source.reset(wxEventLoopBase::AddSourceForFD(m_focus.Fd(), this, wxEVENT_SOURCE_INPUT));
  }
  void OnReadWaiting() override { m_focus.Dispatch(); }
  void OnWriteWaiting() override {}
  void OnExceptionWaiting() override {}

 private:
  FocusSource& m_focus;
  std::unique_ptr<wxEventLoopSource> m_source;
};

#else

// wx for Windows watches no descriptors; the window in front is told there
// through the loop's own messages.
class CFocusWatch::Handler {
 public:
  explicit Handler(FocusSource&) {}
};

#endif

CFocusWatch::CFocusWatch(FocusSource& source)
    : m_source(source), m_handler(std::make_unique<Handler>(source)) {
  const auto interval = m_source.Interval();
  // A zero or negative interval leaves the timer unbound and never started, so only the
  // descriptor, if any, drives Dispatch.
  if (interval.count() <= 0) return;
  m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { m_source.Dispatch(); });
  m_timer.Start(static_cast<int>(interval.count()));
}

CFocusWatch::~CFocusWatch() { m_timer.Stop(); }

}  // namespace vantor
