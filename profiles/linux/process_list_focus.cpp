/*
 * Looks at the running programs: Start keeps the handler and looks at once, and each Dispatch
 * hands the programs that run and that handler to m_front.
 */
#include "profiles/linux/process_list_focus.h"

#include "profiles/linux/running_processes.h"

namespace vantor {

bool ProcessListFocus::Start(FocusHandler& handler, std::string&) {
  m_handler = &handler;
  Dispatch();
  return true;
}

void ProcessListFocus::Watch(const std::vector<std::string>& programs) { m_front.Watch(programs); }

void ProcessListFocus::Dispatch() {
  if (m_handler) m_front.Update(RunningPrograms(), *m_handler);
}

}  // namespace vantor
