/*
 * Watches which program is in front on Windows through an out-of-context foreground WinEvent hook.
 * The free callback keeps only events about a whole window and passes them through the static
 * OnForegroundWindow to the source held in g_source. Start installs the hook once and tells the
 * current window at once. Tell names the window's process and passes the name on only when it
 * differs from the last one told.
 */
#include "front/windows/foreground_front.h"

#include <windows.h>

#include "front/program_name.h"

namespace vantor {
namespace {

// Set by Start and cleared by the destructor only while it still points at that source; while
// null, the hook's calls are dropped.
ForegroundFront* g_source = nullptr;  // the one started, for the hook's calls

std::string Utf8(const wchar_t* text, int length) {
  const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  // Zero means the conversion failed or had nothing to convert, so an empty string is returned.
  if (bytes <= 0) return {};
  std::string utf8(static_cast<std::size_t>(bytes), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text, length, utf8.data(), bytes, nullptr, nullptr);
  return utf8;
}

void CALLBACK ForegroundChanged(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child,
                                DWORD, DWORD) {
  // Events about a window's child objects are not a new foreground program.
  if (event == EVENT_SYSTEM_FOREGROUND && object == OBJID_WINDOW && child == CHILDID_SELF)
    ForegroundFront::OnForegroundWindow(window);
}

}  // namespace

ForegroundFront::~ForegroundFront() {
  if (m_hook) ::UnhookWinEvent(static_cast<HWINEVENTHOOK>(m_hook));
  if (g_source == this) g_source = nullptr;
}

bool ForegroundFront::Start(FrontHandler& handler, std::string& reason) {
  m_handler = &handler;
  // A second Start keeps the hook already installed and only takes the new handler.
  if (!m_hook)
    m_hook = ::SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr,
                               ForegroundChanged, 0, 0, WINEVENT_OUTOFCONTEXT);
  if (!m_hook) {
    reason = kNoForegroundHook;
    return false;
  }
  g_source = this;
  // The hook tells only later changes, so the window already in front is told here.
  Tell(::GetForegroundWindow());
  return true;
}

std::string ForegroundFront::ProgramOfWindow(void* window) {
  DWORD pid = 0;
  if (!window || !::GetWindowThreadProcessId(static_cast<HWND>(window), &pid) || pid == 0)
    return {};
  const HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (!process) return {};
  wchar_t path[MAX_PATH * 4];
  // On success length becomes the count of characters written, without the terminator, so Utf8
  // converts exactly the path.
  DWORD length = static_cast<DWORD>(std::size(path));
  const bool named = ::QueryFullProcessImageNameW(process, 0, path, &length) != 0;
  ::CloseHandle(process);
  if (!named) return {};
  return ProgramName(Utf8(path, static_cast<int>(length)), "", "");
}

void ForegroundFront::OnForegroundWindow(void* window) {
  if (g_source) g_source->Tell(window);
}

void ForegroundFront::Tell(void* window) {
  const std::string front = ProgramOfWindow(window);
  // A process of another user, or of higher rights, does not let itself be
  // named.
  if (front.empty() && window && m_handler) {
    wchar_t title[256];
    const int length = ::GetWindowTextW(static_cast<HWND>(window), title, 256);
    // This is told on every call, before the check for an unchanged front; an empty title gives an
    // empty string.
    m_handler->OnUnknownFront(Utf8(title, length));
  }
  // m_told lets the first call through even when its front is empty, so the handler always hears
  // once.
  if (m_told && front == m_front) return;
  m_told = true;
  m_front = front;
  if (m_handler) m_handler->OnFront(front);
}

}  // namespace vantor
