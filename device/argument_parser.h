// A command line parsed by CLI11, with the program's own sentences for what
// it does not take. Arguments are looked at in order, and the first fault is
// the one said: an argument not taken before an option without its value is
// said, not the option.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace CLI {
class App;
}  // namespace CLI

namespace vantor {

// Thrown by an option's take for a value it does not take; what() is the
// sentence.
class ArgumentRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ArgumentParser {
 public:
  // notTaken words the sentence for an argument no option or word takes.
  explicit ArgumentParser(std::function<std::string(const std::string&)> notTaken);
  ~ArgumentParser();
  ArgumentParser(const ArgumentParser&) = delete;
  ArgumentParser& operator=(const ArgumentParser&) = delete;

  // An option with one value, the argument after it whatever it is; needs
  // is the sentence when there is none. take may throw ArgumentRefused.
  void AddOption(const std::string& name, std::string needs,
                 std::function<void(const std::string&)> take);
  // A flag that may be given more than once.
  void AddFlag(const std::string& names, bool& into);
  // A flag given twice is not taken the second time.
  void AddOnceFlag(const std::string& names, bool& into);
  // A flag that ends the parsing: whatever follows it is not looked at.
  void AddEndingFlag(const std::string& names, bool& into);
  // A word that is no option, in the order of the words added.
  void AddWord(const std::string& name, std::optional<std::string>& into);
  // The first word no word takes ends the options: it and every argument
  // after it go to rest instead of being refused. An unknown option before
  // it is still refused.
  void KeepRest(std::vector<std::string>& rest);

  // Nothing when the arguments parse, else the sentence that says why not.
  std::optional<std::string> Parse(std::span<const std::string> args);

 private:
  // An option or flag (values 0) whose take runs as it is parsed.
  void AddChecked(const std::string& names, int values,
                  std::function<void(const std::string&)> take);
  // Refuses the first argument not taken so far, if there is one: it came
  // before the option being parsed.
  void RefuseEarlierArgument() const;
  // The argument `back` places before the next one to parse, as given.
  std::string Given(std::size_t back) const;

  std::function<std::string(const std::string&)> m_notTaken;
  std::unique_ptr<CLI::App> m_app;
  std::map<std::string, std::string> m_needs;  // by the option's name
  std::vector<std::string>* m_rest = nullptr;
  // While parsing: the arguments, and those CLI11 has yet to take (last
  // first).
  std::span<const std::string> m_args;
  const std::vector<std::string>* m_left = nullptr;
};

}  // namespace vantor
