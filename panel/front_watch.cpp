/*
 * Polls a FrontSource from the wx main loop. The Handler adds the source's descriptor only when
 * Fd() is non-negative, so a source without one registers nothing, and each readable event calls
 * Dispatch.
 */
#include "panel/front_watch.h"

#include <wx/evtloop.h>
#include <wx/evtloopsrc.h>

namespace vantor {

#if wxUSE_EVENTLOOP_SOURCE

class CFrontWatch::Handler final : public wxEventLoopSourceHandler {
 public:
  explicit Handler(FrontSource& source) : m_front(source) {
    if (m_front.Fd() >= 0)
      m_source.reset(wxEventLoopBase::AddSourceForFD(m_front.Fd(), this, wxEVENT_SOURCE_INPUT));
  }
  void OnReadWaiting() override { m_front.Dispatch(); }
  void OnWriteWaiting() override {}
  void OnExceptionWaiting() override {}

 private:
  FrontSource& m_front;
  std::unique_ptr<wxEventLoopSource> m_source;
};

#else

// wx for Windows watches no descriptors; the window in front is told there
// through the loop's own messages.
class CFrontWatch::Handler {
 public:
  explicit Handler(FrontSource&) {}
};

#endif

CFrontWatch::CFrontWatch(FrontSource& source)
    : m_source(source), m_handler(std::make_unique<Handler>(source)) {
  const auto interval = m_source.Interval();
  // Only a positive interval starts the timer, and wxTimer::Start reads it as milliseconds: an
  // Interval() of 250 ticks means Dispatch every 250 ms.
  if (interval.count() <= 0) return;
  m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { m_source.Dispatch(); });
  m_timer.Start(static_cast<int>(interval.count()));
}

CFrontWatch::~CFrontWatch() { m_timer.Stop(); }

}  // namespace vantor
