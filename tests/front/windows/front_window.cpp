// A program with one window that takes the foreground, as a game's window
// does, for the tests of the program in front. It runs until it is ended.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = ::DefWindowProcW;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = L"VantorFrontWindow";
  ::RegisterClassW(&windowClass);
  const HWND window =
      ::CreateWindowW(L"VantorFrontWindow", L"Vantor front window", WS_OVERLAPPEDWINDOW, 40, 40,
                      320, 200, nullptr, nullptr, instance, nullptr);
  ::ShowWindow(window, SW_SHOW);
  ::SetForegroundWindow(window);
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) ::DispatchMessageW(&message);
  return 0;
}
