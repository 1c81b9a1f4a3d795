/*
 * Lists the programs with a window a user can bring to the front. EnumWindows hands each top-level
 * window to AddProgram, with the vector's address passed as the LPARAM. AddProgram keeps the
 * windows that pass its filter and appends their program names. The taskbar's program is then
 * removed, and the list is sorted with duplicates dropped.
 */
#include "front/programs_with_windows.h"

#include <windows.h>

#include <algorithm>

#include "front/program_name.h"

namespace vantor {
namespace {

std::string Utf8(const std::wstring& text) {
  // Guards the conversion against ever being asked for zero characters.
  if (text.empty()) return {};
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size,
                        nullptr, nullptr);
  return utf8;
}

std::string ProgramOfWindow(HWND window) {
  DWORD pid = 0;
  ::GetWindowThreadProcessId(window, &pid);
  const HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  // A process that refuses to be opened gives no program, and AddProgram then skips the window.
  if (!process) return {};
  wchar_t path[MAX_PATH * 2];
  DWORD size = sizeof path / sizeof path[0];
  std::string program;
  if (::QueryFullProcessImageNameW(process, 0, path, &size))
    program = ProgramName(Utf8(std::wstring(path, size)), {}, {});
  ::CloseHandle(process);
  return program;
}

// The windows a user sees and could bring to the front: shown, unowned,
// with a title; not the panel's own.
BOOL CALLBACK AddProgram(HWND window, LPARAM programs) {
  DWORD pid = 0;
  ::GetWindowThreadProcessId(window, &pid);
  if (!::IsWindowVisible(window) || ::GetWindow(window, GW_OWNER) ||
      ::GetWindowTextLengthW(window) == 0 || pid == ::GetCurrentProcessId())
    return TRUE;
  const std::string program = ProgramOfWindow(window);
  if (!program.empty()) reinterpret_cast<std::vector<std::string>*>(programs)->push_back(program);
  // Returning TRUE every time keeps the enumeration going over all windows.
  return TRUE;
}

}  // namespace

std::vector<std::string> ProgramsWithWindows() {
  std::vector<std::string> programs;
  ::EnumWindows(AddProgram, reinterpret_cast<LPARAM>(&programs));
  // The notification area's host (the shell) is no game.
  if (const HWND tray = ::FindWindowW(L"Shell_TrayWnd", nullptr))
    std::erase(programs, ProgramOfWindow(tray));
  std::sort(programs.begin(), programs.end());
  // Sorting first puts equal names side by side for unique, e.g. {b,a,b} becomes {a,b,b}, then
  // {a,b}.
  programs.erase(std::unique(programs.begin(), programs.end()), programs.end());
  return programs;
}

}  // namespace vantor
