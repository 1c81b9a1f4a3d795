/* Keeps a wine prefix's desktop up for as long as its wineserver runs.
 *
 * Wine starts the desktop process (explorer.exe /desktop) for the first
 * program that needs it, with that program's standard output and error, and
 * ends it a second after the last program on the desktop. Test programs that
 * follow each other without a second's gap would keep it, and with it the
 * first program's pipe, open for as long as they run. Started by
 * scripts/wine-env with no output of anybody's, this program brings the
 * desktop up and stays on it until the server is ended. */
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR command, int show) {
  (void)instance;
  (void)previous;
  (void)command;
  (void)show;
  GetDesktopWindow();
  Sleep(INFINITE);
  return 0;
}
