// The process that holds an entry of the record of settings from before: its
// id, and when it started, so that a later process given the same id is not
// taken for it. One implementation per platform (linux/process_owner.cpp:
// /proc and the boot id; windows/process_owner.cpp: the creation time).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vantor {

struct ProcessOwner {
  std::uint32_t Id = 0;
  // The platform's words for when the process started: digits, letters,
  // "@" and "-", never a space.
  std::string Started;
  friend bool operator==(const ProcessOwner&, const ProcessOwner&) = default;
};

// This process.
ProcessOwner ThisProcessOwner();

// The process that has the id now; nothing when none has it, when it has
// ended (a zombie on Linux), or when the system will not say.
std::optional<ProcessOwner> RunningProcessOwner(std::uint32_t id);

// Whether owner still runs: the id is taken by the very process that took
// it then.
inline bool OwnerRuns(const ProcessOwner& owner) { return RunningProcessOwner(owner.Id) == owner; }

}  // namespace vantor
