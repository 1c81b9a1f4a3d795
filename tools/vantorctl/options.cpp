/*
 * Parses the options that come before the command word: simulation options, --help/-h and
 * --version. The command word and everything after it are handed to main untouched. On any refusal
 * it returns nothing and leaves the sentence in error.
 */
#include <utility>

#include "device/argument_parser.h"
#include "device/simulation_options.h"
#include "tools/vantorctl/cli.h"

namespace vantor::cli {

std::optional<GlobalOptions> ParseGlobalOptions(std::span<char*> args, std::string& error) {
  GlobalOptions options;
  ArgumentParser parser([](const std::string& arg) { return "unknown option " + arg; });
  AddSimulationOptions(parser, options);
  parser.AddEndingFlag("--help,-h", options.Help);
  parser.AddEndingFlag("--version", options.Version);
  // The command word and its arguments are the command's to parse.
  parser.KeepRest(options.Command);
  const std::vector<std::string> arguments(args.begin(), args.end());
  // The comma operator stores the refusal in error, then returns nothing.
  if (auto refused = parser.Parse(arguments)) return error = std::move(*refused), std::nullopt;
  // Help or version returns before the simulation check and the empty-command check. That is why
  // "vantorctl --help" needs no command.
  if (options.Help || options.Version) return options;
  if (!CheckSimulationOptions(options, error)) return std::nullopt;
  if (options.Command.empty()) return error = "no command given", std::nullopt;
  return options;
}

}  // namespace vantor::cli
