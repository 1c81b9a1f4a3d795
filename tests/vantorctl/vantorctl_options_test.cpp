// vantorctl's options before the command word.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tools/vantorctl/cli.h"

namespace vantor::cli {
namespace {

using testing::HasSubstr;

// Each case holds the arguments that come before the command word, and whether they should set
// Help and Version.
struct OptionsCase {
  const char* name;
  std::vector<const char*> args;
  bool help, version;
  // Prints only the name, so gtest names a failing case instead of dumping its arguments.
  friend void PrintTo(const OptionsCase& c, std::ostream* os) { *os << c.name; }
};

class HelpAndVersion : public testing::TestWithParam<OptionsCase> {};

TEST_P(HelpAndVersion, AreParsedBeforeAnythingElse) {
  std::vector<char*> args;
  for (const char* arg : GetParam().args) args.push_back(const_cast<char*>(arg));
  std::string error;
  // Parsing must succeed in every case; on failure the error text is shown with the assertion.
  const auto options = ParseGlobalOptions(args, error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->Help, GetParam().help);
  EXPECT_EQ(options->Version, GetParam().version);
}

// The cases show that "1" is taken as the value of --simulate and not as an option, that --help is
// still seen after it or before a command, and that a bare command sets neither flag.
INSTANTIATE_TEST_SUITE_P(
    Options, HelpAndVersion,
    testing::Values(OptionsCase{"help", {"--help"}, true, false},
                    OptionsCase{"h", {"-h"}, true, false},
                    OptionsCase{"version", {"--version"}, false, true},
                    OptionsCase{"help_after_an_option", {"--simulate", "1", "--help"}, true, false},
                    OptionsCase{"help_before_a_command", {"--help", "list"}, true, false},
                    OptionsCase{"a_command", {"list"}, false, false}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(UsageTest, NamesHelpAndVersion) {
  std::ostringstream usage, version;
  PrintUsage(usage);
  EXPECT_THAT(usage.str(), HasSubstr("vantorctl --help | -h | --version\n"));
  PrintVersion(version);
  // VANTOR_VERSION must be a string literal, since it is joined to the literals around it.
  EXPECT_EQ(version.str(), "vantorctl " VANTOR_VERSION "\n");
}

// Each option is given as the last argument with no value after it.
TEST(OptionsTest, AnOptionWithoutItsValueSaysWhatItNeeds) {
  for (const auto& [option, needs] :
       {std::pair{"--simulate", "--simulate needs a number of adapters"},
        std::pair{"--state", "--state needs a file"}}) {
    std::vector<char*> args = {const_cast<char*>(option)};
    std::string error;
    EXPECT_FALSE(ParseGlobalOptions(args, error));
    EXPECT_EQ(error, needs);
  }
}

}  // namespace
}  // namespace vantor::cli
