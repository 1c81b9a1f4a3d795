#include "files/program_folder.h"

#include <windows.h>

#include <cstdlib>
#include <string>

namespace vantor {

std::optional<std::filesystem::path> GetProgramFolder() {
  // The path is as long as it is: the buffer grows until it holds it whole.
  std::wstring program(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size()));
    if (length == 0) return std::nullopt;
    if (length < program.size()) {
      program.resize(length);
      break;
    }
    if (program.size() >= 32768) return std::nullopt;  // longer than any path can be
    program.resize(program.size() * 2);
  }
  const std::filesystem::path path(program);
  if (!path.has_parent_path()) return std::nullopt;
  return path.parent_path();
}

bool ProfilesOnlyBesideProgram() { return true; }

std::optional<std::filesystem::path> GetStateFolder() {
  // The wide form: a user's folder may hold any letter.
  const wchar_t* local = ::_wgetenv(L"LOCALAPPDATA");
  if (!local || !*local) return std::nullopt;
  const std::filesystem::path folder(local);
  if (!folder.is_absolute()) return std::nullopt;
  return folder / L"VantorPanel";
}

}  // namespace vantor
