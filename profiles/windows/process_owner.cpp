// The creation time of a process, in 100 ns since 1601: it tells apart two
// processes of one id across boots too.
#include "profiles/process_owner.h"

#include <windows.h>

namespace vantor {

ProcessOwner ThisProcessOwner() {
  const auto id = static_cast<std::uint32_t>(::GetCurrentProcessId());
  if (auto owner = RunningProcessOwner(id)) return *owner;
  return {id, "unknown"};  // matches no running process
}

std::optional<ProcessOwner> RunningProcessOwner(std::uint32_t id) {
  if (id == 0) return std::nullopt;
  const HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
  if (!process) return std::nullopt;
  FILETIME created{}, exited{}, kernel{}, user{};
  DWORD code = 0;
  // A process that ended lives on while a handle of it is open.
  const bool runs = ::GetProcessTimes(process, &created, &exited, &kernel, &user) &&
                    ::GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
  ::CloseHandle(process);
  if (!runs) return std::nullopt;
  const std::uint64_t ticks =
      static_cast<std::uint64_t>(created.dwHighDateTime) << 32 | created.dwLowDateTime;
  return ProcessOwner{id, std::to_string(ticks)};
}

}  // namespace vantor
