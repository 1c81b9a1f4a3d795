// A process's program as assignments name it: its executable file's name.
// Platform-free, so that the rule is tested without processes.
#pragma once

#include <string>
#include <string_view>

namespace vantor {

// From what the system tells of a process: the path of its executable
// file, the first word of its command line, and its short name (Linux's
// "comm"), each empty when unknown. Wine runs a Windows program inside its
// own loader ("wine64-preloader"), which puts the Windows program's path
// ("C:\games\hotd.exe") in the command line: there the program is that
// path's last part. A file deleted since it started is still its name.
std::string ProgramName(std::string_view executable, std::string_view commandWord,
                        std::string_view shortName);

// Whether two names are of one program: Windows' file names know no case,
// and the games file names programs the way its user typed them.
bool SameProgramName(std::string_view a, std::string_view b);

}  // namespace vantor
