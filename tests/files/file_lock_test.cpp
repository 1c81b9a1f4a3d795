// The writers' lock of a shared file: one holder at a time, a holder that
// hangs is waited for only so long, and the lock goes with its holder.
#include "files/file_lock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/support/temp_folder.h"

namespace vantor {
namespace {

using namespace std::chrono_literals;
using testing_support::TempFolder;

TEST(FileLock, OneHolderAtATimeAndAHolderThatHangsIsSaid) {
  TempFolder folder;
  const auto path = folder / "Games.cfg.lock";
  FileLock first, second;
  std::string reason;
  ASSERT_TRUE(first.Take(path, &reason)) << reason;
  const auto before = std::chrono::steady_clock::now();
  EXPECT_FALSE(second.Take(path, &reason, 100ms));
  EXPECT_GE(std::chrono::steady_clock::now() - before, 100ms);
  EXPECT_EQ(reason, kFileLockTimedOut);
  EXPECT_FALSE(second.Held());
  first.Release();
  EXPECT_TRUE(second.Take(path, &reason, 100ms)) << reason;
}

}  // namespace
}  // namespace vantor
