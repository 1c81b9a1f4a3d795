#include "panel/panel_options.h"

#include "device/simulation_options.h"

namespace vantor {

const std::string_view kPanelVersion = "VantorPanel " VANTOR_VERSION;

std::optional<PanelCommandLine> ParsePanelCommandLine(std::span<const std::string> args,
                                                      std::string& error) {
  PanelCommandLine options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    const auto taken = ReadSimulationOption(arg, hasValue ? args[i + 1].c_str() : nullptr, options, error);
    if (!taken) return std::nullopt;
    if (*taken) {
      i += *taken - 1;
      continue;
    }
    if (arg == "--help" || arg == "-h") {
      options.Help = true;
      return options;
    } else if (arg == "--version") {
      options.Version = true;
      return options;
    } else if (arg == "--exit-when-shown") {
      options.ExitWhenShown = true;
    } else {
      return error = "unknown argument " + arg, std::nullopt;
    }
  }
  if (!CheckSimulationOptions(options, error)) return std::nullopt;
  return options;
}

}  // namespace vantor
