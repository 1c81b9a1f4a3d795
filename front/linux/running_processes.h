// The programs of the processes that run, from /proc.
#pragma once

#include <string>
#include <vector>

namespace vantor {

// The program of process pid (ProgramName of program_name.h); empty when
// it is gone or tells nothing.
std::string ProgramOfProcess(long pid);

// The program of every process that runs, a program once per process.
std::vector<std::string> RunningPrograms();

}  // namespace vantor
