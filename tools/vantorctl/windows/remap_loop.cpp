// The wait of "remap" on Windows: a message loop on a message-only window,
// to which the sources of events are told (Raw Input sends the mice's
// reports, the system its word of HID interfaces that come and go), and the
// console's Ctrl+C handler the stop.
// The system runs that handler on a thread of its own; the loop's thread
// does everything else.
#include <windows.h>

#include <atomic>
#include <ostream>
#include <string>
#include <vector>

#include "files/windows/system_message.h"
#include "tools/vantorctl/backends.h"

namespace vantor::cli {
namespace {

constexpr std::string_view kNoWindow = "Cannot make the window the mice report to: ";
constexpr std::string_view kNoCtrlC = "Cannot wait for Ctrl+C: ";
constexpr std::string_view kLoopFailed = "The message loop failed: ";
constexpr std::string_view kHowToStop = "Ctrl+C";

constexpr UINT kStopMessage = WM_APP + 1;
// Posted after a message that left a source's events waiting (wParam: the
// source's place in the list): they are dispatched once the system has its
// answer.
constexpr UINT kDispatchMessage = WM_APP + 2;
constexpr wchar_t kWindowClass[] = L"VantorctlRemapWindow";
// The system ends a console program at most 5 s after its window closes.
constexpr DWORD kCloseWaitMs = 4000;

// What the handler reaches; one loop at a time sets it.
std::atomic<HWND> g_stopWindow{nullptr};

// Set once the loop is gone, and with it every key it held down. Never
// closed: a handler may still wait on it while the program ends.
HANDLE KeysReleasedEvent() {
  static const HANDLE event = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  return event;
}

BOOL WINAPI OnConsoleControl(DWORD event) {
  const HWND window = g_stopWindow.load();
  if (!window) return FALSE;
  ::PostMessageW(window, kStopMessage, 0, 0);
  // After a closed console window the process ends as soon as this returns:
  // not before the loop has let go of the keys.
  if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT)
    ::WaitForSingleObject(KeysReleasedEvent(), kCloseWaitMs);
  return TRUE;
}

class MessageLoop final : public RemapLoop {
 public:
  MessageLoop() {
    ::ResetEvent(KeysReleasedEvent());
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kWindowClass;
    // Made again by a second loop of the same program: already there then.
    ::RegisterClassW(&windowClass);
    m_window = ::CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 instance, nullptr);
    if (!m_window) {
      m_problem = std::string(kNoWindow) + SystemMessage(::GetLastError());
      return;
    }
    ::SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    g_stopWindow = m_window;
    if (!::SetConsoleCtrlHandler(OnConsoleControl, TRUE)) {
      m_problem = std::string(kNoCtrlC) + SystemMessage(::GetLastError());
      g_stopWindow = nullptr;
      return;
    }
    m_handlerSet = true;
  }
  // Made after the mice and the router and gone after them: by now every
  // key is up.
  ~MessageLoop() override {
    if (m_handlerSet) ::SetConsoleCtrlHandler(OnConsoleControl, FALSE);
    g_stopWindow = nullptr;
    if (m_window) ::DestroyWindow(m_window);
    ::SetEvent(KeysReleasedEvent());
  }
  MessageLoop(const MessageLoop&) = delete;
  MessageLoop& operator=(const MessageLoop&) = delete;

  const std::string& Problem() const { return m_problem; }

  std::string_view HowToStop() const override { return kHowToStop; }

  void Run(std::span<EventSource* const> sources, std::ostream& err) override {
    m_sources = sources;
    for (EventSource* source : sources)
      if (const std::string refused = source->ListenOn(m_window); !refused.empty())
        err << refused << '\n';
    // A source that asks for an interval is dispatched at its timer (its
    // place in the list + 1).
    for (std::size_t i = 0; i < sources.size(); ++i)
      if (const auto interval = sources[i]->Interval(); interval.count() > 0)
        ::SetTimer(m_window, i + 1, static_cast<UINT>(interval.count()), nullptr);
    MSG message;
    for (;;) {
      const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
      if (got == 0) break;  // WM_QUIT
      if (got == -1) {
        err << kLoopFailed << SystemMessage(::GetLastError()) << '\n';
        break;
      }
      if (message.hwnd == m_window && message.message == kStopMessage) break;
      if (message.hwnd == m_window && message.message == kDispatchMessage) {
        if (message.wParam < sources.size()) sources[message.wParam]->Dispatch(kNoFd);
        continue;
      }
      if (message.hwnd == m_window && message.message == WM_TIMER) {
        if (message.wParam - 1 < sources.size()) sources[message.wParam - 1]->Dispatch(kNoFd);
        continue;
      }
      ::DispatchMessageW(&message);
    }
    for (std::size_t i = 0; i < sources.size(); ++i) ::KillTimer(m_window, i + 1);
    m_sources = {};
  }

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* loop = reinterpret_cast<MessageLoop*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (loop)
      for (std::size_t i = 0; i < loop->m_sources.size(); ++i)
        if (loop->m_sources[i]->OnWindowMessage(message, wParam, lParam))
          ::PostMessageW(window, kDispatchMessage, i, 0);
    // WM_INPUT too: the system frees the report's data there.
    return ::DefWindowProcW(window, message, wParam, lParam);
  }

  HWND m_window = nullptr;
  bool m_handlerSet = false;
  std::string m_problem;
  std::span<EventSource* const> m_sources;  // while Run runs
};

}  // namespace

std::unique_ptr<RemapLoop> MakeRemapLoop(std::ostream& err) {
  auto loop = std::make_unique<MessageLoop>();
  if (!loop->Problem().empty()) {
    err << loop->Problem() << '\n';
    return nullptr;
  }
  return loop;
}

}  // namespace vantor::cli
