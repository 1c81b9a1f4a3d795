// The start of a process in clock ticks since boot (field 22 of
// /proc/PID/stat), with the boot's id: ticks alone start again at each boot,
// where a service started early may get the same id at the same tick.
#include "profiles/process_owner.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

namespace vantor {
namespace {

std::string FirstLine(const char* path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

const std::string& BootId() {
  static const std::string id = FirstLine("/proc/sys/kernel/random/boot_id");
  return id;
}

}  // namespace

ProcessOwner ThisProcessOwner() {
  const auto id = static_cast<std::uint32_t>(::getpid());
  if (auto owner = RunningProcessOwner(id)) return *owner;
  return {id, "unknown"};  // no /proc: matches no running process
}

std::optional<ProcessOwner> RunningProcessOwner(std::uint32_t id) {
  if (id == 0) return std::nullopt;
  const std::string stat = FirstLine(("/proc/" + std::to_string(id) + "/stat").c_str());
  // The name in parentheses may hold spaces and parentheses: the fields
  // count from the last ")".
  const std::size_t nameEnd = stat.rfind(')');
  if (nameEnd == std::string::npos) return std::nullopt;
  std::istringstream fields(stat.substr(nameEnd + 1));
  std::string state, field;
  fields >> state;  // field 3
  if (state.empty() || state == "Z" || state == "X") return std::nullopt;
  for (int number = 4; number <= 22 && fields >> field; ++number) {
    if (number < 22) continue;
    if (field.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return ProcessOwner{id, field + "@" + BootId()};
  }
  return std::nullopt;
}

}  // namespace vantor
