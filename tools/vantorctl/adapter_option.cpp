/*
 * Registers --adapter on a command's parser and stores its value in the caller's optional, which
 * must outlive parsing; the missing-value message names the command.
 */
#include "tools/vantorctl/adapter_option.h"

#include "device/argument_parser.h"

namespace vantor::cli {

void AddAdapterOption(ArgumentParser& parser, std::string_view command,
                      std::optional<std::string>& into) {
  parser.AddOption(
      "--adapter",
      std::string(command) + ": --adapter needs an adapter: its number, node or port path",
      [&into](const std::string& value) { into = value; });
}

}  // namespace vantor::cli
