// The options that run a program on simulated adapters instead of the real
// ones, as the panel and vantorctl both take them: "--simulate N" and
// "--state FILE".
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vantor {

struct SimulationOptions {
  std::optional<std::size_t> Simulate;  // number of simulated adapters
  std::filesystem::path StateFile;      // their memory, with --simulate
};

// Reads `option` when it is one of the two, with `next` (the argument after
// it, null at the end) as its value. Returns how many arguments it took: 0
// when `option` is neither, 2 when it is; nothing on error, with the reason
// in error.
std::optional<std::size_t> ReadSimulationOption(std::string_view option, const char* next,
                                                SimulationOptions& into, std::string& error);

// False, with the reason in error, for a state file without --simulate.
bool CheckSimulationOptions(const SimulationOptions& options, std::string& error);

}  // namespace vantor
