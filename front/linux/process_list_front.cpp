/*
 * Hands the process list to RunningProgramsFront on each Dispatch, which tells the handler given
 * in Start.
 */
#include "front/linux/process_list_front.h"

#include "front/linux/running_processes.h"

namespace vantor {

bool ProcessListFront::Start(FrontHandler& handler, std::string&) {
  m_handler = &handler;
  // Tells the program in front at once, as Start promises.
  Dispatch(kNoFd);
  return true;
}

void ProcessListFront::Watch(const std::vector<std::string>& programs) { m_front.Watch(programs); }

bool ProcessListFront::Dispatch(int) {
  if (m_handler) m_front.Update(RunningPrograms(), *m_handler);
  return true;
}

}  // namespace vantor
