// The rule where the system tells no program which window is in front
// (Wayland): an assigned program counts as in front while it runs. Of
// several that run, the one started last; when it ends, the one started
// before it again.
#pragma once

#include <string>
#include <vector>

#include "front/front_source.h"

namespace vantor {

class RunningProgramsFront {
 public:
  // The programs that count; others are never in front.
  void Watch(const std::vector<std::string>& programs);

  // The programs that run now (each process's program, in any order, a
  // program once or many times): the handler is told of each watched one
  // that ended and of a change of the program in front.
  void Update(const std::vector<std::string>& running, FrontHandler& handler);

  // Empty when no watched program runs.
  std::string Front() const;

 private:
  std::vector<std::string> m_watched;
  std::vector<std::string> m_running;  // watched ones that run, the latest started last
};

}  // namespace vantor
