// The programs that have a window now, for the user to choose a game from;
// each program once, sorted. One implementation per platform.
#pragma once

#include <string>
#include <vector>

namespace vantor {

std::vector<std::string> ProgramsWithWindows();

}  // namespace vantor
