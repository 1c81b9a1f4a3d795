// "--adapter ADAPTER", as the profile and games commands take it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantor {
class ArgumentParser;
}

namespace vantor::cli {

// Adds --adapter to the parser of `command` ("profile", "games"), which
// names it when the value is missing.
void AddAdapterOption(ArgumentParser& parser, std::string_view command,
                      std::optional<std::string>& into);

}  // namespace vantor::cli
