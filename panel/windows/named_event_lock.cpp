// The instance name is a named event in the kernel namespace of the logon
// session ("Local\"): each user at the machine, and each session of one
// user, has a panel of its own, and another user's objects never meet it.
// The system removes it with its last handle, so a crashed panel leaves
// nothing behind. A later start asks the holder by signalling it; it resets
// itself as the holder's wait ends, so two asks that come together are
// answered once.
#include <windows.h>

#include <string>
#include <thread>

#include "files/windows/system_message.h"
#include "panel/instance_lock.h"

namespace vantor {
namespace {

std::string SessionName(std::string_view name) { return "Local\\" + std::string(name); }

// The system's words without their final ".".
std::string Reason(DWORD error) {
  std::string message = SystemMessage(error);
  while (!message.empty() && (message.back() == '.' || message.back() == ' ')) message.pop_back();
  return message;
}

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

std::unique_ptr<InstanceLock> AcquireInstanceLock(std::string_view name, std::string* problem) {
  std::string ignored;
  std::string& why = problem ? *problem : ignored;
  why.clear();
  if (name.empty()) {
    why = "the instance has no name";
    return nullptr;
  }
  const std::string sessionName = SessionName(name);
  const HANDLE event = ::CreateEventA(nullptr, FALSE, FALSE, sessionName.c_str());
  // Read at once: the close below would overwrite it.
  const DWORD error = ::GetLastError();
  if (!event) {
    why = "cannot make the event " + sessionName + ": " + Reason(error);
    return nullptr;
  }
  if (error == ERROR_ALREADY_EXISTS) {  // another panel runs
    ::CloseHandle(event);
    return nullptr;
  }
  return std::make_unique<NamedEventLock>(event);
}

bool AskInstanceHolder(std::string_view name) {
  if (name.empty()) return false;
  const HANDLE event = ::OpenEventA(EVENT_MODIFY_STATE, FALSE, SessionName(name).c_str());
  if (!event) return false;
  // The holder may take the foreground, which Windows keeps for the program
  // the user started last: this one.
  ::AllowSetForegroundWindow(ASFW_ANY);
  const bool asked = ::SetEvent(event) != FALSE;
  ::CloseHandle(event);
  return asked;
}

}  // namespace vantor
