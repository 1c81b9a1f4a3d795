// The programs that have a window now, for the user to choose a game from;
// each program once, sorted. One implementation per platform.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "profiles/focus_source.h"

namespace vantor {

std::vector<std::string> ProgramsWithWindows();

// What tells the program in front on this system and in this session.
std::unique_ptr<FocusSource> MakeFocusSource();

}  // namespace vantor
