// A second process for the single-instance test. "raw NAME" creates the
// named event the panel creates and exits with GetLastError() (183 when the
// name exists); "lock NAME" exits 0 when it got the instance lock, 1 when not.
// "close CAPTION" clicks the close box of the window with that caption (exit
// 1 when there is none); "visible CAPTION" exits 0 when that window is shown,
// 1 when not.
#include <windows.h>

#include <cstring>
#include <string>

#include "panel/instance_lock.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  if (std::strcmp(argv[1], "raw") == 0) {
    const std::string name = std::string("Local\\") + argv[2];
    const HANDLE event = ::CreateEventA(nullptr, TRUE, FALSE, name.c_str());
    const DWORD error = ::GetLastError();
    if (!event) return 3;
    ::CloseHandle(event);
    return static_cast<int>(error);
  }
  if (std::strcmp(argv[1], "lock") == 0) return vantor::AcquireInstanceLock(argv[2]) ? 0 : 1;
  const HWND window = ::FindWindowA(nullptr, argv[2]);
  if (std::strcmp(argv[1], "close") == 0)
    return window && ::PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0) ? 0 : 1;
  if (std::strcmp(argv[1], "visible") == 0) return window && ::IsWindowVisible(window) ? 0 : 1;
  return 2;
}
