#include <string_view>

#include "device/simulation_options.h"
#include "tools/vantorctl/cli.h"

namespace vantor::cli {

std::optional<GlobalOptions> ParseGlobalOptions(std::span<char*> args,
                                                std::string& error) {
  GlobalOptions options;
  std::size_t i = 0;
  for (; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg.empty() || arg[0] != '-') break;
    const bool hasValue = i + 1 < args.size();
    const auto taken = ReadSimulationOption(arg, hasValue ? args[i + 1] : nullptr, options, error);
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
    } else {
      return error = "unknown option " + std::string(arg), std::nullopt;
    }
  }
  if (!CheckSimulationOptions(options, error)) return std::nullopt;
  for (; i < args.size(); ++i) options.Command.emplace_back(args[i]);
  if (options.Command.empty()) return error = "no command given", std::nullopt;
  return options;
}

}  // namespace vantor::cli
