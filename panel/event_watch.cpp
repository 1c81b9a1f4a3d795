#include "panel/event_watch.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/evtloopsrc.h>

#include <functional>

namespace vantor {

#if wxUSE_EVENTLOOP_SOURCE

class CEventWatch::FdWatch final : public wxEventLoopSourceHandler {
 public:
  FdWatch(int fd, EventSource& source, std::function<void(FdWatch*)> onGone)
      : m_fd(fd), m_events(source), m_onGone(std::move(onGone)) {
    m_source.reset(
        wxEventLoopBase::AddSourceForFD(fd, this, wxEVENT_SOURCE_INPUT | wxEVENT_SOURCE_EXCEPTION));
  }

  void OnReadWaiting() override { Dispatch(); }
  void OnWriteWaiting() override {}
  // An unplugged node reports a hang-up; reading it lets the source drop it.
  void OnExceptionWaiting() override { Dispatch(); }

 private:
  void Dispatch() {
    if (m_gone || m_events.Dispatch(m_fd)) return;
    // The descriptor is closed; the watch goes right after this callback,
    // before the loop could poll the dead descriptor.
    m_gone = true;
    m_onGone(this);
  }

  int m_fd;
  EventSource& m_events;
  std::function<void(FdWatch*)> m_onGone;
  bool m_gone = false;
  std::unique_ptr<wxEventLoopSource> m_source;
};

#else

// A port whose loop cannot watch descriptors (wx for Windows) has no source
// with descriptors: its sources are told by window messages.
class CEventWatch::FdWatch {};

#endif

CEventWatch::CEventWatch(EventSource& source)
    : m_source(source), m_alive(std::make_shared<bool>(true)) {
  Rewatch();
  const auto interval = m_source.Interval();
  if (interval.count() <= 0) return;
  m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { m_source.Dispatch(kNoFd); });
  m_timer.Start(static_cast<int>(interval.count()));
}

CEventWatch::~CEventWatch() { m_timer.Stop(); }

void CEventWatch::Rewatch() {
  m_watches.clear();
  ++m_generation;
#if wxUSE_EVENTLOOP_SOURCE
  auto onGone = [this, alive = std::weak_ptr<bool>(m_alive),
                 generation = m_generation](FdWatch* gone) {
    wxTheApp->CallAfter([this, alive, generation, gone] {
      // A Rewatch in between has dropped the watch already.
      if (alive.expired() || generation != m_generation) return;
      std::erase_if(m_watches, [gone](const auto& watch) { return watch.get() == gone; });
    });
  };
  for (int fd : m_source.Fds())
    m_watches.push_back(std::make_unique<FdWatch>(fd, m_source, onGone));
#endif
}

void CEventWatch::OnWindowMessage(std::uint32_t message, std::uintptr_t wParam,
                                  std::intptr_t lParam) {
  if (!m_source.OnWindowMessage(message, wParam, lParam)) return;
  wxTheApp->CallAfter([this, alive = std::weak_ptr<bool>(m_alive)] {
    if (!alive.expired()) m_source.Dispatch(kNoFd);
  });
}

}  // namespace vantor
