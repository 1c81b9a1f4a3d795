/*
 * Feeds a HotplugMonitor into the wx main loop and passes each non-empty batch of node changes to
 * onChanges. Where the loop can watch descriptors, the Handler registers the monitor's descriptor
 * when it has one and calls ReadChanges when it is readable. Otherwise the panel routes its window
 * messages through OnWindowMessage and calls ReadChanges itself.
 */
#include "panel/hotplug_watch.h"

#include <wx/evtloop.h>
#include <wx/evtloopsrc.h>

namespace vantor {

#if wxUSE_EVENTLOOP_SOURCE

class CHotplugWatch::Handler final : public wxEventLoopSourceHandler {
 public:
  explicit Handler(CHotplugWatch& watch) : m_watch(watch) {
    if (m_watch.m_monitor.Fd() >= 0)
      m_source.reset(
          wxEventLoopBase::AddSourceForFD(m_watch.m_monitor.Fd(), this, wxEVENT_SOURCE_INPUT));
  }
  void OnReadWaiting() override { m_watch.ReadChanges(); }
  void OnWriteWaiting() override {}
  void OnExceptionWaiting() override {}

 private:
  CHotplugWatch& m_watch;
  std::unique_ptr<wxEventLoopSource> m_source;
};

#else

// wx for Windows watches no descriptors; its adapters come and go by window
// messages.
class CHotplugWatch::Handler {
 public:
  explicit Handler(CHotplugWatch&) {}
};

#endif

// m_handler is declared after m_monitor, so the Handler built here already finds the monitor
// reference bound; ListenOn runs only after that.
CHotplugWatch::CHotplugWatch(HotplugMonitor& monitor, ChangesHandler onChanges, void* window)
    : m_monitor(monitor),
      m_onChanges(std::move(onChanges)),
      m_handler(std::make_unique<Handler>(*this)) {
  m_monitor.ListenOn(window);
}

CHotplugWatch::~CHotplugWatch() = default;

bool CHotplugWatch::OnWindowMessage(std::uint32_t message, std::uintptr_t wParam,
                                    std::intptr_t lParam) {
  return m_monitor.OnWindowMessage(message, wParam, lParam);
}

void CHotplugWatch::ReadChanges() {
  const std::vector<NodeChange> changes = m_monitor.ReadChanges();
  if (!changes.empty()) m_onChanges(changes);
}

}  // namespace vantor
