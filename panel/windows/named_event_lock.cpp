// The instance name is a named event in the global kernel namespace, shared
// by every logon of the machine; the system removes it with its last handle,
// so a crashed panel leaves nothing behind. A later start asks the holder by
// signalling it; it resets itself as the holder's wait ends, so two asks
// that come together are answered once.
#include <windows.h>

#include <string>
#include <thread>

#include "panel/instance_lock.h"

namespace vantor {
namespace {

std::string GlobalName(std::string_view name) { return "Global\\" + std::string(name); }

class NamedEventLock final : public InstanceLock {
 public:
  explicit NamedEventLock(HANDLE event) : m_event(event) {}
  ~NamedEventLock() override {
    if (m_listener.joinable()) {
      ::SetEvent(m_stop);
      m_listener.join();
    }
    if (m_stop) ::CloseHandle(m_stop);
    ::CloseHandle(m_event);
  }
  NamedEventLock(const NamedEventLock&) = delete;
  NamedEventLock& operator=(const NamedEventLock&) = delete;

  void ListenForAsks(std::function<void()> onAsked) override {
    if (m_listener.joinable()) return;
    m_stop = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!m_stop) return;
    m_listener = std::thread([this, onAsked = std::move(onAsked)] {
      // The stop comes first: when both are set, the wait names it.
      const HANDLE handles[] = {m_stop, m_event};
      while (::WaitForMultipleObjects(2, handles, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) onAsked();
    });
  }

 private:
  HANDLE m_event;
  HANDLE m_stop = nullptr;  // set when the lock goes
  std::thread m_listener;
};

}  // namespace

std::unique_ptr<InstanceLock> AcquireInstanceLock(std::string_view name) {
  if (name.empty()) return nullptr;
  const HANDLE event = ::CreateEventA(nullptr, FALSE, FALSE, GlobalName(name).c_str());
  // Read at once: the close below would overwrite it.
  const DWORD error = ::GetLastError();
  if (!event) return nullptr;
  if (error == ERROR_ALREADY_EXISTS) {  // another panel runs
    ::CloseHandle(event);
    return nullptr;
  }
  return std::make_unique<NamedEventLock>(event);
}

bool AskInstanceHolder(std::string_view name) {
  if (name.empty()) return false;
  const HANDLE event = ::OpenEventA(EVENT_MODIFY_STATE, FALSE, GlobalName(name).c_str());
  if (!event) return false;
  // The holder may take the foreground, which Windows keeps for the program
  // the user started last: this one.
  ::AllowSetForegroundWindow(ASFW_ANY);
  const bool asked = ::SetEvent(event) != FALSE;
  ::CloseHandle(event);
  return asked;
}

}  // namespace vantor
