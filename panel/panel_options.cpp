#include "panel/panel_options.h"

#include "device/simulated_hid_bus.h"

namespace vantor {

const std::string_view kPanelVersion = "VantorPanel " VANTOR_VERSION;

std::optional<PanelCommandLine> ParsePanelCommandLine(std::span<const std::string> args,
                                                      std::string& error) {
  PanelCommandLine options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--help" || arg == "-h") {
      options.Help = true;
      return options;
    } else if (arg == "--version") {
      options.Version = true;
      return options;
    } else if (arg == "--simulate") {
      if (!hasValue) return error = "--simulate needs a number of adapters", std::nullopt;
      options.Simulate = ParseSimulatedAdapterCount(args[++i]);
      if (!options.Simulate)
        return error = "--simulate takes a number of adapters from 0 to 8", std::nullopt;
    } else if (arg == "--state") {
      if (!hasValue) return error = "--state needs a file", std::nullopt;
      options.StateFile = args[++i];
    } else if (arg == "--exit-when-shown") {
      options.ExitWhenShown = true;
    } else {
      return error = "unknown argument " + arg, std::nullopt;
    }
  }
  if (!options.StateFile.empty() && !options.Simulate)
    return error = "--state goes with --simulate", std::nullopt;
  return options;
}

}  // namespace vantor
