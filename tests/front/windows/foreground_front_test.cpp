// The program in front on Windows, told by the foreground event: a window
// of the test's own, then the window of another program, then the test's
// again. Wine 8.0 changes the foreground without sending the event Windows
// sends, so the test sends it for each window as it comes to the front:
// what is tested is what the program makes of the event.
#include "front/windows/foreground_front.h"

#include <windows.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantor {
namespace {

struct Told final : FrontHandler {
  void OnFront(const std::string& program) override { fronts.push_back(program); }
  void OnEnded(const std::string&) override {}
  std::vector<std::string> fronts;
};

// The messages of this thread, where the hook calls back, until done()
// holds or ten seconds have passed.
template <typename Done>
bool PumpUntil(Done done) {
  const ULONGLONG end = ::GetTickCount64() + 10000;
  while (::GetTickCount64() < end) {
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&message);
    if (done()) return true;
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
  }
  return false;
}

std::string LastPart(const std::wstring& path) {
  const std::wstring name = path.substr(path.find_last_of(L"\\/") + 1);
  return std::string(name.begin(), name.end());  // the build's file names are ASCII
}

class OwnWindow {
 public:
  OwnWindow() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = ::DefWindowProcW;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"VantorFocusTestWindow";
    ::RegisterClassW(&windowClass);
    m_window = ::CreateWindowW(L"VantorFocusTestWindow", L"Test window", WS_OVERLAPPEDWINDOW, 0, 0,
                               200, 100, nullptr, nullptr, windowClass.hInstance, nullptr);
    ::ShowWindow(m_window, SW_SHOW);
  }
  ~OwnWindow() { ::DestroyWindow(m_window); }
  OwnWindow(const OwnWindow&) = delete;
  OwnWindow& operator=(const OwnWindow&) = delete;
  HWND Get() const { return m_window; }

 private:
  HWND m_window = nullptr;
};

// The window comes to the front, and the event says so.
void BringToFront(HWND window) {
  ::SetForegroundWindow(window);
  ::NotifyWinEvent(EVENT_SYSTEM_FOREGROUND, window, OBJID_WINDOW, CHILDID_SELF);
}

TEST(ForegroundFront, TellsTheProgramOfEachWindowThatComesToTheFront) {
  wchar_t path[MAX_PATH];
  ::GetModuleFileNameW(nullptr, path, MAX_PATH);
  const std::wstring self = path;
  // Built beside the test.
  const std::wstring helper = self.substr(0, self.find_last_of(L"\\/") + 1) + VANTOR_FRONT_WINDOW;

  OwnWindow window;
  ::SetForegroundWindow(window.Get());
  ForegroundFront front;
  Told told;
  std::string reason;
  ASSERT_TRUE(front.Start(told, reason)) << reason;
  EXPECT_THAT(told.fronts, testing::ElementsAre(LastPart(self)))
      << "the window in front at the start";

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::wstring commandLine = L"\"" + helper + L"\"";
  ASSERT_TRUE(::CreateProcessW(helper.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                               nullptr, nullptr, &startup, &process));
  ::CloseHandle(process.hThread);
  HWND other = nullptr;
  const bool shown =
      PumpUntil([&] { return (other = ::FindWindowW(L"VantorFrontWindow", nullptr)) != nullptr; });
  if (shown) BringToFront(other);
  const bool otherSeen = PumpUntil([&] { return told.fronts.size() == 2; });
  BringToFront(window.Get());
  BringToFront(window.Get());  // once more: the same program is told once
  PumpUntil([&] { return told.fronts.size() == 3; });
  ::TerminateProcess(process.hProcess, 0);
  ::WaitForSingleObject(process.hProcess, 5000);
  ::CloseHandle(process.hProcess);

  ASSERT_TRUE(shown) << "the other program showed no window";
  EXPECT_TRUE(otherSeen) << "the other program's window came to the front unseen";
  EXPECT_THAT(told.fronts, testing::ElementsAre(LastPart(self), LastPart(helper), LastPart(self)));
}

}  // namespace
}  // namespace vantor
