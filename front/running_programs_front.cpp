#include "front/running_programs_front.h"

#include <algorithm>

#include "front/program_name.h"

namespace vantor {
namespace {

bool Holds(const std::vector<std::string>& names, const std::string& name) {
  return std::any_of(names.begin(), names.end(),
                     [&](const std::string& n) { return SameProgramName(n, name); });
}

}  // namespace

void RunningProgramsFront::Watch(const std::vector<std::string>& programs) { m_watched = programs; }

void RunningProgramsFront::Update(const std::vector<std::string>& running, FrontHandler& handler) {
  const std::string before = Front();
  std::vector<std::string> ended;
  std::erase_if(m_running, [&](const std::string& program) {
    const bool gone = !Holds(running, program) || !Holds(m_watched, program);
    if (gone) ended.push_back(program);
    return gone;
  });
  for (const std::string& program : running)
    if (Holds(m_watched, program) && !Holds(m_running, program)) m_running.push_back(program);
  const std::string now = Front();
  // The change of the front first: a program that ended is then no longer
  // in front, and its end changes nothing more.
  if (now != before) handler.OnFront(now);
  for (const std::string& program : ended) handler.OnEnded(program);
}

std::string RunningProgramsFront::Front() const {
  return m_running.empty() ? std::string() : m_running.back();
}

}  // namespace vantor
