// The options that run a program on simulated adapters instead of the real
// ones, as the panel and vantorctl both take them: "--simulate N" and
// "--state FILE".
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace vantor {

class ArgumentParser;

struct SimulationOptions {
  std::optional<std::size_t> Simulate;  // number of simulated adapters
  std::filesystem::path StateFile;      // their memory, with --simulate
};

// Adds the two to parser, which puts them into `into`: --simulate refuses a
// number out of 0..8.
void AddSimulationOptions(ArgumentParser& parser, SimulationOptions& into);

// False, with the reason in error, for a state file without --simulate.
bool CheckSimulationOptions(const SimulationOptions& options, std::string& error);

}  // namespace vantor
