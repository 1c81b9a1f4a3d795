#include "device/simulation_options.h"

#include "device/simulated_hid_bus.h"

namespace vantor {

std::optional<std::size_t> ReadSimulationOption(std::string_view option, const char* next,
                                                SimulationOptions& into, std::string& error) {
  if (option == "--simulate") {
    if (!next) return error = "--simulate needs a number of adapters", std::nullopt;
    into.Simulate = ParseSimulatedAdapterCount(next);
    if (!into.Simulate) return error = "--simulate takes a number of adapters from 0 to 8", std::nullopt;
    return 2;
  }
  if (option == "--state") {
    if (!next) return error = "--state needs a file", std::nullopt;
    into.StateFile = next;
    return 2;
  }
  return 0;
}

bool CheckSimulationOptions(const SimulationOptions& options, std::string& error) {
  if (!options.StateFile.empty() && !options.Simulate) {
    error = "--state goes with --simulate";
    return false;
  }
  return true;
}

}  // namespace vantor
