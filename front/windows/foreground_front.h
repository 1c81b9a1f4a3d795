// The program in front on Windows: the process of the foreground window,
// told by the system's foreground event (a WinEvent hook), never polled.
// The hook calls back through the thread's message loop, so the thread that
// starts the source must run one (the panel's, remap's).
#pragma once

#include <string>

#include "front/front_source.h"

namespace vantor {

inline constexpr std::string_view kItsWindowInFront = "while its window is in front";
inline constexpr std::string_view kNoForegroundHook = "the foreground event cannot be watched";

class ForegroundFront final : public FrontSource {
 public:
  ForegroundFront() = default;
  // The hook goes with the source.
  ~ForegroundFront() override;
  ForegroundFront(const ForegroundFront&) = delete;
  ForegroundFront& operator=(const ForegroundFront&) = delete;

  // One source at a time in a process: the hook's call names no source.
  bool Start(FrontHandler& handler, std::string& reason) override;
  void Watch(const std::vector<std::string>&) override {}
  // The hook's calls come through the message loop itself.
  bool Dispatch(int) override { return true; }
  std::string_view Rule() const override { return kItsWindowInFront; }

  // The program of the window's process, or empty.
  static std::string ProgramOfWindow(void* window);
  // Where the hook's calls go: to the source started.
  static void OnForegroundWindow(void* window);

 private:
  void Tell(void* window);

  void* m_hook = nullptr;  // HWINEVENTHOOK
  FrontHandler* m_handler = nullptr;
  std::string m_front;
  bool m_told = false;
};

}  // namespace vantor
