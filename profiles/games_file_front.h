// The program in front, with the games file read again before each look of
// a source that looks at its interval (the programs that run, once a
// second). Such a source tells only of the programs it watches, so a
// program assigned while it runs would never come to the front without the
// read; the read is cheaper than the look at the process list after it. A
// source told by the system (X11, Windows) tells of every program, and the
// switching reads the file before each change of the front anyway.
#pragma once

#include <functional>
#include <utility>

#include "front/front_source.h"

namespace vantor {

class GamesFileFront final : public FrontSource {
 public:
  // source must outlive this; readGames reads the games file and hands
  // what it assigns on (to the switching, and the programs to Watch).
  GamesFileFront(FrontSource& source, std::function<void()> readGames)
      : m_source(source), m_readGames(std::move(readGames)) {}

  bool Start(FrontHandler& handler, std::string& reason) override {
    return m_source.Start(handler, reason);
  }
  void Watch(const std::vector<std::string>& programs) override { m_source.Watch(programs); }
  std::vector<int> Fds() const override { return m_source.Fds(); }
  std::chrono::milliseconds Interval() const override { return m_source.Interval(); }
  bool Dispatch(int fd) override {
    if (fd == kNoFd && m_source.Interval().count() > 0 && m_readGames) m_readGames();
    return m_source.Dispatch(fd);
  }
  std::string ListenOn(void* window) override { return m_source.ListenOn(window); }
  bool OnWindowMessage(std::uint32_t message, std::uintptr_t wParam,
                       std::intptr_t lParam) override {
    return m_source.OnWindowMessage(message, wParam, lParam);
  }
  std::string_view Rule() const override { return m_source.Rule(); }

 private:
  FrontSource& m_source;
  std::function<void()> m_readGames;
};

}  // namespace vantor
