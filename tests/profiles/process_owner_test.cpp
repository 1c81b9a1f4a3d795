// The owner of an entry of the record: a process runs from its start to
// its end, and a later process given its id is not it.
#include "profiles/process_owner.h"

#include <gtest/gtest.h>

#include "tests/support/child_process.h"

namespace vantor {
namespace {

TEST(ProcessOwnerTest, RunsUntilItEndsAndALaterProcessOfItsIdIsNotIt) {
  const ProcessOwner self = ThisProcessOwner();
  EXPECT_TRUE(OwnerRuns(self));
  EXPECT_EQ(self.Started.find_first_of(" \t\n"), std::string::npos) << self.Started;

  ::testing_support::ChildProcess child;
  ASSERT_NE(child.Id(), 0u);
  const std::optional<ProcessOwner> other = RunningProcessOwner(child.Id());
  ASSERT_TRUE(other);
  EXPECT_NE(*other, self);
  EXPECT_TRUE(OwnerRuns(*other));
  EXPECT_FALSE(OwnerRuns({other->Id, other->Started + "0"})) << "another start of that id";

  // Ended, but still known to the system (a zombie; a handle still open).
  child.End();
  EXPECT_FALSE(OwnerRuns(*other));
  EXPECT_EQ(RunningProcessOwner(child.Id()), std::nullopt);
  EXPECT_EQ(RunningProcessOwner(0), std::nullopt);
}

}  // namespace
}  // namespace vantor
