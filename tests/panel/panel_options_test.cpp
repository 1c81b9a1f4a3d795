// The panel's command line: what it takes, and the sentence for what it
// does not.
#include "panel/panel_options.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace vantor {
namespace {

// Holds one command line and its expected outcome: the Help and Version flags when it parses, or
// the exact error sentence when it does not.
struct ArgsCase {
  const char* name;
  std::vector<std::string> args;
  bool help, version;
  std::string error;  // empty when the arguments parse
  friend void PrintTo(const ArgsCase& c, std::ostream* os) { *os << c.name; }
};

class PanelArgs : public testing::TestWithParam<ArgsCase> {};

TEST_P(PanelArgs, ParseOrSayWhy) {
  std::string error;
  // The parser returns no options exactly when it fills error; the assertion below checks that
  // pairing for every case.
  const auto options = ParsePanelCommandLine(GetParam().args, error);
  EXPECT_EQ(error, GetParam().error);
  ASSERT_EQ(options.has_value(), GetParam().error.empty());
  if (!options) return;
  EXPECT_EQ(options->Help, GetParam().help);
  EXPECT_EQ(options->Version, GetParam().version);
}

// Each case's name becomes its test's name. The help cases show that --help wins whether it comes
// after other arguments or before an unknown one.
INSTANTIATE_TEST_SUITE_P(
    PanelOptions, PanelArgs,
    testing::Values(
        ArgsCase{"none", {}, false, false, ""}, ArgsCase{"help", {"--help"}, true, false, ""},
        ArgsCase{"h", {"-h"}, true, false, ""}, ArgsCase{"version", {"--version"}, false, true, ""},
        ArgsCase{"help_after_simulate", {"--simulate", "2", "--help"}, true, false, ""},
        ArgsCase{"help_before_anything_unknown", {"--help", "--bogus"}, true, false, ""},
        ArgsCase{"simulate_without_its_number",
                 {"--simulate"},
                 false,
                 false,
                 "--simulate needs a number of adapters"},
        ArgsCase{"state_without_its_file",
                 {"--simulate", "1", "--state"},
                 false,
                 false,
                 "--state needs a file"},
        ArgsCase{"unknown", {"--bogus"}, false, false, "unknown argument --bogus"}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(PanelUsageTest, NamesHelpAndVersion) {
  // The usage text must hold this whole line, newline included.
  EXPECT_NE(std::string(kPanelUsage).find("VantorPanel --help | -h | --version\n"),
            std::string::npos);
  // VANTOR_VERSION is pasted onto "VantorPanel " as a string literal, so it must be defined as one
  // when this test is built.
  EXPECT_EQ(kPanelVersion, "VantorPanel " VANTOR_VERSION);
}

}  // namespace
}  // namespace vantor
