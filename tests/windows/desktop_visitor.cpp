// A program that is on the wine desktop for a given time and prints one
// line: the least a test program under ctest does.
//   desktop_visitor SECONDS
#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  ::GetDesktopWindow();
  std::printf("on the desktop for %s s\n", argv[1]);
  std::fflush(stdout);
  ::Sleep(static_cast<DWORD>(std::atoi(argv[1])) * 1000);
  return 0;
}
