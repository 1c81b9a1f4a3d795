#include "panel/hotplug_watch.h"

#include <wx/evtloop.h>
#include <wx/evtloopsrc.h>

namespace vantor {

#if wxUSE_EVENTLOOP_SOURCE

class CHotplugWatch::Handler final : public wxEventLoopSourceHandler {
 public:
  Handler(HotplugMonitor& monitor, ChangesHandler onChanges)
      : m_monitor(monitor), m_onChanges(std::move(onChanges)) {
    if (m_monitor.Fd() >= 0)
      m_source.reset(wxEventLoopBase::AddSourceForFD(m_monitor.Fd(), this, wxEVENT_SOURCE_INPUT));
  }
  void OnReadWaiting() override {
    const std::vector<NodeChange> changes = m_monitor.ReadChanges();
    if (!changes.empty()) m_onChanges(changes);
  }
  void OnWriteWaiting() override {}
  void OnExceptionWaiting() override {}

 private:
  HotplugMonitor& m_monitor;
  ChangesHandler m_onChanges;
  std::unique_ptr<wxEventLoopSource> m_source;
};

#else

// wx for Windows watches no descriptors; its adapters come and go by window
// messages.
class CHotplugWatch::Handler {
 public:
  Handler(HotplugMonitor&, ChangesHandler) {}
};

#endif

CHotplugWatch::CHotplugWatch(HotplugMonitor& monitor, ChangesHandler onChanges)
    : m_handler(std::make_unique<Handler>(monitor, std::move(onChanges))) {}

CHotplugWatch::~CHotplugWatch() = default;

}  // namespace vantor
