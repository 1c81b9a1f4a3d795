// Looks at a running panel from outside, as a user's eye would: waits for a
// shown top-level window with the given caption whose list box has entries,
// and prints them, one a line. The panel shows its window before it reads the
// adapters, so a window without entries yet is waited on as well; when the
// time is up, what the list holds then is printed.
//   panel_window_probe CAPTION SECONDS
// Exit code 0 when the window came in time, 1 when not, 2 for bad arguments.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

BOOL CALLBACK FindListBox(HWND child, LPARAM found) {
  wchar_t name[32] = {};
  ::GetClassNameW(child, name, 32);
  if (::lstrcmpiW(name, L"ListBox") != 0) return TRUE;
  *reinterpret_cast<HWND*>(found) = child;
  return FALSE;
}

// The list box is a Unicode window; the entries are written out as UTF-8.
std::vector<std::string> Entries(HWND list) {
  std::vector<std::string> entries;
  const LRESULT count = ::SendMessageW(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    const LRESULT length = ::SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
    if (length < 0) continue;
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    ::SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    std::string utf8(text.size() * 3, '\0');
    const int bytes =
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(),
                              static_cast<int>(utf8.size()), nullptr, nullptr);
    utf8.resize(static_cast<std::size_t>(bytes > 0 ? bytes : 0));
    entries.push_back(utf8);
  }
  return entries;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const DWORD end = ::GetTickCount() + static_cast<DWORD>(std::atoi(argv[2])) * 1000;
  const auto time_is_up = [end] { return static_cast<LONG>(::GetTickCount() - end) > 0; };
  HWND window = nullptr;
  while (!(window = ::FindWindowA(nullptr, argv[1])) || !::IsWindowVisible(window)) {
    if (time_is_up()) return 1;
    ::Sleep(100);
  }
  HWND list = nullptr;
  std::vector<std::string> entries;
  for (;;) {
    if (!list) ::EnumChildWindows(window, FindListBox, reinterpret_cast<LPARAM>(&list));
    if (list) entries = Entries(list);
    if (!entries.empty() || time_is_up()) break;
    ::Sleep(100);
  }
  for (const std::string& entry : entries) std::printf("%s\n", entry.c_str());
  return 0;
}
