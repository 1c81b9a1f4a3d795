/*
 * Parses the panel's command line into simulation options and the help, version and
 * exit-when-shown flags. Any argument it does not know is refused with the parser's message.
 */
#include "panel/panel_options.h"

#include <utility>

#include "device/argument_parser.h"
#include "device/simulation_options.h"

namespace vantor {

const std::string_view kPanelVersion = "VantorPanel " VANTOR_VERSION;

std::optional<PanelCommandLine> ParsePanelCommandLine(std::span<const std::string> args,
                                                      std::string& error) {
  PanelCommandLine options;
  ArgumentParser parser([](const std::string& arg) { return "unknown argument " + arg; });
  AddSimulationOptions(parser, options);
  parser.AddEndingFlag("--help,-h", options.Help);
  parser.AddEndingFlag("--version", options.Version);
  parser.AddFlag("--exit-when-shown", options.ExitWhenShown);
  // A refusal is moved into error, and the result is nothing.
  if (auto refused = parser.Parse(args)) return error = std::move(*refused), std::nullopt;
  // Help and version skip the simulation check, because parsing ended at them.
  if (options.Help || options.Version) return options;
  if (!CheckSimulationOptions(options, error)) return std::nullopt;
  return options;
}

}  // namespace vantor
