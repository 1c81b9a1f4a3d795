/*
 * Linux's answers for where things live: the program's folder read from /proc/self/exe, profiles
 * not bound to it, and the state folder chosen from XDG_STATE_HOME and HOME.
 */
#include "files/program_folder.h"

#include <cstdlib>
#include <system_error>

namespace vantor {

std::optional<std::filesystem::path> GetProgramFolder() {
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  // A link that cannot be read, or a relative target, gives nothing rather than a folder guessed
  // from it.
  if (ec || !program.is_absolute()) return std::nullopt;
  return program.parent_path();
}

bool ProfilesOnlyBesideProgram() { return false; }

std::optional<std::filesystem::path> GetStateFolder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  const char* home = std::getenv("HOME");
  // Unset variables go in as empty, so ChooseStateFolder falls back to HOME or gives nothing.
  return ChooseStateFolder(state ? state : "", home ? home : "");
}

}  // namespace vantor
