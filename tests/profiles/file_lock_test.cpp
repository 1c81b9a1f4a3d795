// The writers' lock of a shared file: one holder at a time, a holder that
// hangs is waited for only so long, and the lock goes with its holder.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "profiles/file_lock.h"
#include "profiles/games_file.h"
#include "tests/support/temp_folder.h"

namespace vantor {
namespace {

using namespace std::chrono_literals;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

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

// While another writer holds the lock, a change that would write is
// refused and the file left as it is; one that writes nothing is not.
TEST(FileLock, AChangeWaitsForNoHolderForever) {
  TempFolder folder;
  const auto path = GamesFilePath(folder.Path());
  WriteFile(path, "[a]\n1=x\n");
  FileLock holder;
  ASSERT_TRUE(holder.Take(GamesLockPath(path), nullptr));
  const GamesFileUpdate set = UpdateGamesFile(path, [](GamesFile& games) {
    games.Set("b", "1", "y");
    return true;
  }, 100ms);
  EXPECT_EQ(set.Result, GamesFileUpdate::Outcome::NotSaved);
  EXPECT_EQ(set.Reason, kFileLockTimedOut);
  EXPECT_EQ(ReadFile(path), "[a]\n1=x\n");
  const GamesFileUpdate none = UpdateGamesFile(path, [](GamesFile& games) {
    return games.Remove("c") > 0;
  }, 100ms);
  EXPECT_EQ(none.Result, GamesFileUpdate::Outcome::Unchanged);
}

}  // namespace
}  // namespace vantor
