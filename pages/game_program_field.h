// The program field of the "Add a game" dialog, beside the list of the
// programs with a window now. What the user typed is theirs: a key that
// moves in the list (Down, Up, Enter's activation), or a click, fills the
// field only while it is empty or still holds what the list put there, so
// that a stray key never replaces "hotd4" with another program.
#pragma once

#include <string>

namespace vantor {

class GameProgramField {
 public:
  // What the field holds once the list's selection moved to program, given
  // what it holds now.
  std::string AfterListMoved(const std::string& shown, const std::string& program);

 private:
  std::string m_fromList;  // what the list put in the field last
};

}  // namespace vantor
