/*
 * Derives a process's program name from what the system tells of it, and compares names without
 * ASCII case.
 */
#include "front/program_name.h"

#include <algorithm>

namespace vantor {
namespace {

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view LastPart(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string ProgramName(std::string_view executable, std::string_view commandWord,
                        std::string_view shortName) {
  constexpr std::string_view kDeleted = " (deleted)";
  // Linux's exe link ends in " (deleted)" once the file is removed: "/opt/hotd (deleted)" still
  // gives "hotd".
  if (executable.ends_with(kDeleted)) executable.remove_suffix(kDeleted.size());
  const std::string_view file = LastPart(executable);
  // Any executable whose name starts with "wine" takes the command word's last part, split at
  // either slash kind: "C:\games\hotd.exe" gives "hotd.exe".
  if (file.starts_with("wine")) {
    const std::string_view windowsProgram = LastPart(commandWord);
    if (!windowsProgram.empty()) return std::string(windowsProgram);
  }
  if (!file.empty()) return std::string(file);
  return std::string(shortName);
}

bool SameProgramName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return AsciiLower(x) == AsciiLower(y);
         });
}

}  // namespace vantor
