/*
 * Keeps the typed text unless the field is empty or still holds the list's last choice.
 */
#include "pages/game_program_field.h"

namespace vantor {

std::string GameProgramField::AfterListMoved(const std::string& shown, const std::string& program) {
  if (!shown.empty() && shown != m_fromList) return shown;
  m_fromList = program;
  return program;
}

}  // namespace vantor
