/*
 * Registers --simulate and --state on an argument parser, which writes their values into a
 * SimulationOptions. Once parsing is done, a separate check rejects --state given without
 * --simulate.
 */
#include "device/simulation_options.h"

#include "device/argument_parser.h"
#include "device/simulated_hid_bus.h"

namespace vantor {

void AddSimulationOptions(ArgumentParser& parser, SimulationOptions& into) {
  parser.AddOption("--simulate", "--simulate needs a number of adapters",
                   [&into](const std::string& value) {
                     // The result is stored before the check, so a refused number leaves Simulate
                     // empty as well as throwing.
                     into.Simulate = ParseSimulatedAdapterCount(value);
                     if (!into.Simulate)
                       throw ArgumentRefused("--simulate takes a number of adapters from 0 to 8");
                   });
  parser.AddOption("--state", "--state needs a file",
                   [&into](const std::string& value) { into.StateFile = value; });
}

bool CheckSimulationOptions(const SimulationOptions& options, std::string& error) {
  // This is checked only after parsing, since --state may come before --simulate on the command
  // line.
  if (!options.StateFile.empty() && !options.Simulate) {
    error = "--state goes with --simulate";
    return false;
  }
  return true;
}

}  // namespace vantor
