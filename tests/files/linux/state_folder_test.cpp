// Where the state folder is on Linux, by the base-directory rules (the
// rule knows no platform, but its paths are Linux's).
#include <gtest/gtest.h>

#include <filesystem>

#include "files/program_folder.h"

namespace vantor {
namespace {

TEST(StateFolder, XdgStateHomeWhenAbsoluteElseTheHomeFolders) {
  const std::filesystem::path inHome = "/home/u/.local/state/vantorpanel";
  EXPECT_EQ(ChooseStateFolder("/x/state", "/home/u"),
            std::filesystem::path("/x/state/vantorpanel"));
  EXPECT_EQ(ChooseStateFolder("relative", "/home/u"), inHome);
  EXPECT_EQ(ChooseStateFolder("", "/home/u"), inHome);
  EXPECT_EQ(ChooseStateFolder("", ""), std::nullopt);
}

}  // namespace
}  // namespace vantor
