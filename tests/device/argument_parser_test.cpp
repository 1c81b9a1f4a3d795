// The command-line parser both programs use: the first fault in the
// arguments is the one said, in the program's words, and an option is taken
// only as it is spelled.
#include "device/argument_parser.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace vantor {
namespace {

struct Parsed {
  std::optional<std::string> refused, value, word;
  bool flag = false, once = false, ended = false;
  std::vector<std::string> rest;
};

// A parser with one of each kind; with keepRest, the first word and all
// after it are the rest, as a command word and its arguments are.
Parsed Parse(const std::vector<std::string>& args, bool keepRest) {
  Parsed parsed;
  ArgumentParser parser([](const std::string& arg) { return "not taken: " + arg; });
  parser.AddOption("--value", "--value needs a value", [&parsed](const std::string& value) {
    if (value == "bad") throw ArgumentRefused("--value takes no bad");
    parsed.value = value;
  });
  parser.AddFlag("--flag", parsed.flag);
  parser.AddOnceFlag("--once", parsed.once);
  parser.AddEndingFlag("--end,-e", parsed.ended);
  if (keepRest)
    parser.KeepRest(parsed.rest);
  else
    parser.AddWord("WORD", parsed.word);
  parsed.refused = parser.Parse(args);
  return parsed;
}

struct RefusedCase {
  const char* name;
  std::vector<std::string> args;
  std::string refused;
  friend void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }
};

class Refused : public testing::TestWithParam<RefusedCase> {};

TEST_P(Refused, SaysTheFirstFault) {
  for (const bool keepRest : {false, true}) {
    const Parsed parsed = Parse(GetParam().args, keepRest);
    EXPECT_EQ(parsed.refused, GetParam().refused)
        << (keepRest ? "keeping the rest" : "with a word");
  }
}

INSTANTIATE_TEST_SUITE_P(
    ArgumentParser, Refused,
    testing::Values(
        RefusedCase{"value_missing", {"--flag", "--value"}, "--value needs a value"},
        RefusedCase{"value_refused", {"--value", "bad", "--bogus"}, "--value takes no bad"},
        RefusedCase{"unknown_before_a_value_missing", {"--bogus", "--value"}, "not taken: --bogus"},
        RefusedCase{
            "unknown_before_a_value_refused", {"--bogus", "--value", "bad"}, "not taken: --bogus"},
        RefusedCase{"unknown_before_an_ending_flag", {"--bogus", "--end"}, "not taken: --bogus"},
        RefusedCase{"unknown_after_a_flag", {"--flag", "-x"}, "not taken: -x"},
        RefusedCase{"value_joined", {"--value=v"}, "not taken: --value=v"},
        RefusedCase{"value_joined_empty", {"--value=", "v"}, "not taken: --value="},
        RefusedCase{"value_joined_empty_at_the_end", {"--value="}, "not taken: --value="},
        RefusedCase{"flag_given_a_value", {"--flag=false"}, "not taken: --flag=false"},
        RefusedCase{"short_flags_run_together", {"-ex"}, "not taken: -ex"},
        RefusedCase{"once_flag_twice", {"--once", "--flag", "--once"}, "not taken: --once"},
        RefusedCase{"the_positional_mark", {"--", "w"}, "not taken: --"}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(ArgumentParserTest, AnOptionTakesTheArgumentAfterItWhateverItIs) {
  const Parsed parsed = Parse({"--value", "--end", "--flag", "--flag"}, false);
  EXPECT_EQ(parsed.refused, std::nullopt);
  EXPECT_EQ(parsed.value, "--end");
  EXPECT_FALSE(parsed.ended);
  EXPECT_TRUE(parsed.flag);
}

TEST(ArgumentParserTest, AnEndingFlagLooksAtNothingAfterIt) {
  const Parsed parsed = Parse({"--flag", "-e", "--bogus", "--value"}, true);
  EXPECT_EQ(parsed.refused, std::nullopt);
  EXPECT_TRUE(parsed.ended);
  EXPECT_TRUE(parsed.flag);
  EXPECT_TRUE(parsed.rest.empty());
}

TEST(ArgumentParserTest, WordsFillTheirPlacesAndOneTooManyIsRefused) {
  const Parsed one = Parse({"--flag", "w", "--value", "v"}, false);
  EXPECT_EQ(one.refused, std::nullopt);
  EXPECT_EQ(one.word, "w");
  EXPECT_EQ(one.value, "v");
  // A word after the places are full ends the parsing there.
  EXPECT_EQ(Parse({"w", "x", "--value"}, false).refused, "not taken: x");
  EXPECT_EQ(Parse({"-", "x"}, false).word, "-");
  // On every platform: a node is no option.
  EXPECT_EQ(Parse({"/dev/hidraw3"}, false).word, "/dev/hidraw3");
  EXPECT_EQ(Parse({"/value", "--value", "v"}, false).refused, std::nullopt);
}

TEST(ArgumentParserTest, TheRestBeginsAtTheFirstWordAndIsNotParsed) {
  const Parsed parsed = Parse({"--value", "v", "cmd", "--bogus", "--value", "--end"}, true);
  EXPECT_EQ(parsed.refused, std::nullopt);
  EXPECT_EQ(parsed.value, "v");
  EXPECT_EQ(parsed.rest, (std::vector<std::string>{"cmd", "--bogus", "--value", "--end"}));
  EXPECT_FALSE(parsed.ended);
  // An unknown option, even one CLI11 reads as a number, comes before any word.
  EXPECT_EQ(Parse({"--bogus", "cmd"}, true).refused, "not taken: --bogus");
  EXPECT_EQ(Parse({"-1", "cmd"}, true).refused, "not taken: -1");
  EXPECT_EQ(Parse({"-", "cmd"}, true).refused, "not taken: -");
}

}  // namespace
}  // namespace vantor
