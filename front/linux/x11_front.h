// The program in front on X11: the program of the active window, as the
// window manager names it in the root window's _NET_ACTIVE_WINDOW (the
// window's program as window_program.h finds it). Told by the root
// window's property events, never polled.
#pragma once

#include <string>

#include "front/front_source.h"

namespace vantor {

inline constexpr std::string_view kTheWindowInFront = "while its window is in front";
inline constexpr std::string_view kNoXDisplay = "there is no X display";

class X11Front final : public FrontSource {
 public:
  // On the display of that name; null for $DISPLAY.
  explicit X11Front(const char* display = nullptr);
  ~X11Front() override;
  X11Front(const X11Front&) = delete;
  X11Front& operator=(const X11Front&) = delete;

  // False when the display could not be opened.
  bool Opened() const { return m_display != nullptr; }

  bool Start(FrontHandler& handler, std::string& reason) override;
  void Watch(const std::vector<std::string>&) override {}
  // The display's connection.
  std::vector<int> Fds() const override;
  bool Dispatch(int fd) override;
  std::string_view Rule() const override { return kTheWindowInFront; }

 private:
  // unknown: a window is in front, but nothing names its program; title
  // is then its title.
  std::string ProgramInFront(bool& unknown, std::string& title);
  void Tell();

  void* m_display = nullptr;  // Display*, kept out of this header with Xlib's macros
  unsigned long m_root = 0, m_activeAtom = 0;
  unsigned long m_activeWindow = 0;  // whose end is watched
  FrontHandler* m_handler = nullptr;
  std::string m_front;
  bool m_told = false;
};

}  // namespace vantor
