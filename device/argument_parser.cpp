#include "device/argument_parser.h"

#include <CLI/CLI.hpp>
#include <algorithm>

namespace vantor {
namespace {

// Ends the parsing at an argument not taken.
struct NotTaken {
  std::string Argument;
};
// Ends the parsing at a flag that ends it.
struct Ended {};

}  // namespace

ArgumentParser::ArgumentParser(std::function<std::string(const std::string&)> notTaken)
    : m_notTaken(std::move(notTaken)), m_app(std::make_unique<CLI::App>()) {
  // The programs print their own usage: CLI11's help flag would print its own.
  m_app->set_help_flag();
  // A node or a file ("/dev/hidraw3") is a word on Windows too, not "/name".
  m_app->allow_windows_style_options(false);
  // Unknown options and the words after the last word taken are kept, in
  // order, for the refusal (or the rest) instead of CLI11's own error.
  m_app->prefix_command();
}

ArgumentParser::~ArgumentParser() = default;

void ArgumentParser::RefuseEarlierArgument() const {
  const std::vector<std::string> earlier = m_app->remaining();
  if (!earlier.empty()) throw NotTaken{earlier.front()};
}

std::string ArgumentParser::Given(std::size_t back) const {
  const std::size_t next = m_args.size() - m_left->size();
  return back <= next ? m_args[next - back] : std::string();
}

void ArgumentParser::AddChecked(const std::string& names, int values,
                                std::function<void(const std::string&)> take) {
  // CLI11 also takes "--name=value", "--flag=value" and "-hx" (-h, then
  // -x); the programs take an option only as it is spelled.
  std::vector<std::string> spelled;
  for (std::size_t at = 0; at <= names.size();) {
    const std::size_t comma = std::min(names.find(',', at), names.size());
    spelled.push_back(names.substr(at, comma - at));
    at = comma + 1;
  }
  const auto check = [this, spelled, values, take](const CLI::results_t& results) {
    RefuseEarlierArgument();
    const std::string& value = results.front();
    const bool apart = values == 0 || Given(1) == value;
    const std::string name = Given(apart ? 1 + static_cast<std::size_t>(values) : 1);
    if (!apart || std::find(spelled.begin(), spelled.end(), name) == spelled.end())
      throw NotTaken{name};
    take(value);
    return true;
  };
  m_app->add_option(names, check)->expected(values)->trigger_on_parse();
}

void ArgumentParser::AddOption(const std::string& name, std::string needs,
                               std::function<void(const std::string&)> take) {
  AddChecked(name, 1, std::move(take));
  m_needs.emplace(name, std::move(needs));
}

void ArgumentParser::AddFlag(const std::string& names, bool& into) {
  AddChecked(names, 0, [&into](const std::string&) { into = true; });
}

void ArgumentParser::AddOnceFlag(const std::string& names, bool& into) {
  AddChecked(names, 0, [names, &into](const std::string&) {
    if (into) throw NotTaken{names};
    into = true;
  });
}

void ArgumentParser::AddEndingFlag(const std::string& names, bool& into) {
  AddChecked(names, 0, [&into](const std::string&) {
    into = true;
    throw Ended{};
  });
}

void ArgumentParser::AddWord(const std::string& name, std::optional<std::string>& into) {
  m_app->add_option(name, [&into](const CLI::results_t& values) {
    into = values.front();
    return true;
  });
}

void ArgumentParser::KeepRest(std::vector<std::string>& rest) { m_rest = &rest; }

std::optional<std::string> ArgumentParser::Parse(std::span<const std::string> args) {
  // CLI11 takes the arguments last first, and pops each it takes.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  m_args = args;
  m_left = &reversed;
  try {
    m_app->parse(reversed);
  } catch (const Ended&) {
    return std::nullopt;
  } catch (const NotTaken& refused) {
    return m_notTaken(refused.Argument);
  } catch (const ArgumentRefused& refused) {
    return refused.what();
  } catch (const CLI::ArgumentMismatch&) {
    // An option takes the argument after it whatever it is, so the one
    // without its value is the last argument.
    const std::vector<std::string> earlier = m_app->remaining();
    if (!earlier.empty()) return m_notTaken(earlier.front());
    const auto needs = m_needs.find(args.back());
    return needs != m_needs.end() ? needs->second : m_notTaken(args.back());
  }
  const std::vector<std::string> left = m_app->remaining();
  if (left.empty()) return std::nullopt;
  if (m_rest && !left.front().starts_with('-')) {
    *m_rest = left;
    return std::nullopt;
  }
  return m_notTaken(left.front());
}

}  // namespace vantor
