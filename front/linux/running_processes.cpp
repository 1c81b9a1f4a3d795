#include "front/linux/running_processes.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

#include "front/program_name.h"

namespace vantor {
namespace {

std::string ReadLink(const std::string& path) {
  std::array<char, 4096> target{};
  const ssize_t length = ::readlink(path.c_str(), target.data(), target.size() - 1);
  return length > 0 ? std::string(target.data(), static_cast<std::size_t>(length)) : std::string();
}

// The text up to the first NUL (the command line's first word) or line end
// (comm), at most a path's length.
std::string FirstWord(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string word;
  char c = 0;
  while (word.size() < 4096 && in.get(c) && c != '\0' && c != '\n') word += c;
  return word;
}

}  // namespace

std::string ProgramOfProcess(long pid) {
  const std::string folder = "/proc/" + std::to_string(pid) + "/";
  // Another user's process has no readable exe link; its comm is there to
  // read for everyone.
  return ProgramName(ReadLink(folder + "exe"), FirstWord(folder + "cmdline"),
                     FirstWord(folder + "comm"));
}

std::vector<std::string> RunningPrograms() {
  std::vector<std::string> programs;
  std::error_code ec;
  for (std::filesystem::directory_iterator it("/proc", ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) {
          return std::isdigit(static_cast<unsigned char>(c)) != 0;
        }))
      continue;
    std::string program = ProgramOfProcess(std::stol(name));
    if (!program.empty()) programs.push_back(std::move(program));
  }
  return programs;
}

}  // namespace vantor
