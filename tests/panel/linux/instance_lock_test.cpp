// The one-instance lock on Linux: a socket in the user's runtime folder,
// one per display. Other users, other displays, names bound by others and
// sockets left by killed panels keep no panel from starting; two starts at
// once take it once.
#include "panel/instance_lock.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "files/linux/unique_fd.h"
#include "panel/linux/instance_place.h"
#include "tests/support/case_name.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing_support::ScopedEnv;
using testing_support::TempFolder;

// A user's session as the lock sees it: its runtime folder and display.
class LockTest : public testing::Test {
 protected:
  // The test's own, the same in the processes it forks.
  const std::string m_name = "vantor_test_" + std::to_string(::getpid()) + "_" +
                             testing::UnitTest::GetInstance()->current_test_info()->name();
  const std::string& Name() const { return m_name; }
  // Counts the asks that reach a lock.
  static void Count(InstanceLock& lock, std::atomic<int>& asks) {
    lock.ListenForAsks([&asks] { ++asks; });
  }
  static bool Within5s(const std::atomic<int>& asks, int times) {
    for (int i = 0; i < 500 && asks < times; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return asks >= times;
  }

  TempFolder runtime;  // this user's runtime folder, 0700 as mkdtemp makes it
  ScopedEnv xdg{"XDG_RUNTIME_DIR", runtime.Path().c_str()};
  ScopedEnv wayland{"WAYLAND_DISPLAY", nullptr};
  ScopedEnv display{"DISPLAY", ":7"};
};

// Another user's panel holds the same name in its own runtime folder: this
// user's panel starts beside it, and each is asked on its own. As root the
// other user is real: a child process of another uid holds the name first.
TEST_F(LockTest, AnotherUsersPanelDoesNotKeepThisOneFromStarting) {
  TempFolder otherRuntime;
  xdg.Set(otherRuntime.Path().c_str());
  auto others = AcquireInstanceLock(Name());
  ASSERT_NE(others, nullptr);
  xdg.Set(runtime.Path().c_str());
  std::string problem;
  auto mine = AcquireInstanceLock(Name(), &problem);
  ASSERT_NE(mine, nullptr) << problem;
  std::atomic<int> myAsks = 0, otherAsks = 0;
  Count(*mine, myAsks);
  Count(*others, otherAsks);
  ASSERT_TRUE(AskInstanceHolder(Name()));
  EXPECT_TRUE(Within5s(myAsks, 1));
  EXPECT_EQ(otherAsks, 0) << "the other user's panel was asked";
  mine.reset();
  others.reset();

  if (::geteuid() != 0) return;  // only root can be another user as well
  constexpr uid_t kNobody = 65534;
  TempFolder nobodysRuntime;
  ASSERT_EQ(::chown(nobodysRuntime.Path().c_str(), kNobody, kNobody), 0);
  int told[2], done[2];
  ASSERT_EQ(::pipe(told), 0);
  ASSERT_EQ(::pipe(done), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(told[0]);
    ::close(done[1]);
    ::setenv("XDG_RUNTIME_DIR", nobodysRuntime.Path().c_str(), 1);
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(3);
    auto held = AcquireInstanceLock(Name());
    const char got = held ? '1' : '0';
    if (::write(told[1], &got, 1) != 1) ::_exit(4);
    char wait;
    while (::read(done[0], &wait, 1) > 0) {
    }
    ::_exit(0);
  }
  ::close(told[1]);
  ::close(done[0]);
  char got = 0;
  EXPECT_EQ(::read(told[0], &got, 1), 1);
  EXPECT_EQ(got, '1') << "the other user could not take the name";
  mine = AcquireInstanceLock(Name(), &problem);
  EXPECT_NE(mine, nullptr) << "another user's panel kept this one from starting " << problem;
  ::close(done[1]);
  ::close(told[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// Any program may bind any abstract name, the one a panel used to take
// among them; none of them keeps the panel from starting.
TEST_F(LockTest, ANameBoundBySomeoneElseDoesNotBlock) {
  std::vector<UniqueFd> squatters;
  for (const std::string& name : {std::string(kInstanceName), Name()}) {
    UniqueFd squatter(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    ASSERT_TRUE(squatter.IsOpen());
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    // Taken already: someone else holds it, which serves as well.
    if (::bind(squatter.Get(), reinterpret_cast<const sockaddr*>(&address), length) == 0) {
      ::listen(squatter.Get(), 1);
      squatters.push_back(std::move(squatter));
    }
  }
  for (const std::string& name : {std::string(kInstanceName), Name()}) {
    std::string problem;
    EXPECT_NE(AcquireInstanceLock(name, &problem), nullptr) << name << ": " << problem;
  }
}

// The same user twice on one display: the second start is refused, without
// a problem, and its ask brings the first to the front; on another display,
// or on Wayland beside X, a panel starts of its own.
TEST_F(LockTest, OnePanelPerUserAndDisplay) {
  std::string problem = "not cleared";
  auto first = AcquireInstanceLock(Name(), &problem);
  ASSERT_NE(first, nullptr) << problem;
  EXPECT_EQ(problem, "");
  std::atomic<int> firstAsks = 0;
  Count(*first, firstAsks);
  EXPECT_EQ(AcquireInstanceLock(Name(), &problem), nullptr);
  EXPECT_EQ(problem, "") << "a panel runs: nothing to say";
  ASSERT_TRUE(AskInstanceHolder(Name()));
  EXPECT_TRUE(Within5s(firstAsks, 1));

  display.Set(":8");
  auto second = AcquireInstanceLock(Name(), &problem);
  EXPECT_NE(second, nullptr) << problem;
  wayland.Set("wayland-1");
  auto third = AcquireInstanceLock(Name(), &problem);
  EXPECT_NE(third, nullptr) << problem;
  EXPECT_EQ(firstAsks, 1) << "a panel of another display was asked";
}

// A panel killed leaves its socket file behind; the next start removes it,
// binds its own, and is asked through it.
TEST_F(LockTest, ASocketLeftByAKilledPanelDoesNotBlock) {
  int told[2];
  ASSERT_EQ(::pipe(told), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(told[0]);
    auto held = AcquireInstanceLock(Name());
    const char got = held ? '1' : '0';
    if (::write(told[1], &got, 1) != 1) ::_exit(4);
    for (;;) ::pause();
  }
  ::close(told[1]);
  char got = 0;
  EXPECT_EQ(::read(told[0], &got, 1), 1);
  ::close(told[0]);
  ASSERT_EQ(got, '1');
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  std::vector<fs::path> sockets;
  for (const auto& entry : fs::directory_iterator(runtime.Path()))
    if (entry.is_socket()) sockets.push_back(entry.path());
  ASSERT_EQ(sockets.size(), 1u) << "the killed panel left no socket file";

  std::string problem;
  auto next = AcquireInstanceLock(Name(), &problem);
  ASSERT_NE(next, nullptr) << problem;
  std::atomic<int> asks = 0;
  Count(*next, asks);
  ASSERT_TRUE(AskInstanceHolder(Name()));
  EXPECT_TRUE(Within5s(asks, 1));
  next.reset();
  EXPECT_TRUE(fs::is_empty(runtime.Path())) << "a panel that ends leaves no file";
}

// Starts that come at the same moment: exactly one takes the name, the
// others are told a panel runs.
TEST_F(LockTest, StartsAtOnceTakeTheNameOnce) {
  constexpr int kStarts = 6;
  for (int round = 0; round < 5; ++round) {
    int go[2], told[2], done[2];
    ASSERT_EQ(::pipe(go), 0);
    ASSERT_EQ(::pipe(told), 0);
    ASSERT_EQ(::pipe(done), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < kStarts; ++i) {
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        ::close(go[1]);
        ::close(told[0]);
        ::close(done[1]);
        char wait;
        if (::read(go[0], &wait, 1) < 0) ::_exit(5);  // all start once the pipe closes
        std::string problem;
        auto held = AcquireInstanceLock(Name(), &problem);
        const char got = held ? '1' : problem.empty() ? '0' : 'x';
        if (::write(told[1], &got, 1) != 1) ::_exit(4);
        while (::read(done[0], &wait, 1) > 0) {
        }
        ::_exit(0);
      }
      children.push_back(child);
    }
    ::close(go[0]);
    ::close(told[1]);
    ::close(done[0]);
    ::close(go[1]);
    std::string answers;
    char got;
    while (answers.size() < kStarts && ::read(told[0], &got, 1) == 1) answers += got;
    ::close(done[1]);
    ::close(told[0]);
    for (const pid_t child : children) ::waitpid(child, nullptr, 0);
    std::sort(answers.begin(), answers.end());
    EXPECT_EQ(answers, "000001") << "round " << round;
  }
}

// The lock cannot be had for another reason than a running panel: the
// reason is given, for the panel to say.
TEST_F(LockTest, ALockThatCannotBeHadSaysWhy) {
  // Something that is no file where the lock file goes.
  fs::create_directory(runtime.Path() / (Name() + ".:7.lock"));
  std::string problem;
  EXPECT_EQ(AcquireInstanceLock(Name(), &problem), nullptr);
  EXPECT_THAT(problem,
              HasSubstr("cannot open " + (runtime.Path() / (Name() + ".:7.lock")).string()));
  EXPECT_THAT(problem, HasSubstr(std::strerror(EISDIR)));
}

struct DisplayCase {
  const char* name;
  const char* wayland;
  const char* x11;
  std::string part;
  friend void PrintTo(const DisplayCase& c, std::ostream* os) { *os << c.name; }
};

class DisplayPart : public testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayPart, NamesTheDisplayInAFileName) {
  EXPECT_EQ(DisplayNamePart(GetParam().wayland, GetParam().x11), GetParam().part);
}

INSTANTIATE_TEST_SUITE_P(
    InstancePlace, DisplayPart,
    testing::Values(DisplayCase{"x11", nullptr, ":0", ":0"},
                    DisplayCase{"x11_with_screen", nullptr, "localhost:10.0", "localhost:10.0"},
                    DisplayCase{"wayland_first", "wayland-0", ":0", "wayland-0"},
                    DisplayCase{"empty_wayland", "", ":1", ":1"},
                    DisplayCase{"none", nullptr, nullptr, "none"},
                    DisplayCase{"wayland_by_path", "/run/user/1000/wayland-1", nullptr,
                                "_run_user_1000_wayland-1"},
                    DisplayCase{"dot_dot", "..", nullptr, "_"}),
    CaseName());

// A long name keeps its end, after a hash of the whole: two that differ
// only at their start stay apart.
TEST(InstancePlace, LongDisplaysStayApart) {
  const std::string a = "/tmp/" + std::string(50, 'a') + "/wayland-0";
  const std::string b = "/var/" + std::string(50, 'a') + "/wayland-0";
  const std::string partOfA = DisplayNamePart(a.c_str(), nullptr);
  EXPECT_EQ(partOfA.size(), 40u);
  EXPECT_THAT(partOfA, testing::EndsWith("aaaa_wayland-0"));
  EXPECT_THAT(partOfA, testing::MatchesRegex("[0-9a-f]{8}a+_wayland-0"));
  EXPECT_NE(partOfA, DisplayNamePart(b.c_str(), nullptr));
}

// The runtime folder where it is the user's own; else a folder of the
// user's own under /tmp, or a problem when that is not the user's alone.
TEST(InstancePlace, TheFolderIsTheUsersAlone) {
  const uid_t me = ::geteuid();
  TempFolder parent;  // stands for /tmp
  TempFolder runtime;
  const fs::path fallback = parent / ("vantorpanel-" + std::to_string(me));

  EXPECT_EQ(ChooseInstanceFolder(runtime.Path().c_str(), me, parent.Path()).Path, runtime.Path());
  EXPECT_FALSE(fs::exists(fallback));
  for (const char* unusable : {static_cast<const char*>(nullptr), "", "relative/run"}) {
    const InstanceFolder chosen = ChooseInstanceFolder(unusable, me, parent.Path());
    EXPECT_EQ(chosen.Path, fallback) << (unusable ? unusable : "unset") << chosen.Problem;
  }
  struct stat made {};
  ASSERT_EQ(::lstat(fallback.c_str(), &made), 0);
  EXPECT_EQ(made.st_mode & 0777, 0700u);
  // A runtime folder others may write into is not the user's alone.
  fs::permissions(runtime.Path(), fs::perms::all);
  EXPECT_EQ(ChooseInstanceFolder(runtime.Path().c_str(), me, parent.Path()).Path, fallback);
  fs::permissions(runtime.Path(), fs::perms::owner_all, fs::perm_options::replace);

  // Another user's folders: as that user, neither is its own.
  const uid_t other = me + 1;
  const InstanceFolder othersChoice =
      ChooseInstanceFolder(runtime.Path().c_str(), other, parent.Path());
  EXPECT_TRUE(othersChoice.Path.empty());
  EXPECT_EQ(othersChoice.Problem, (parent / ("vantorpanel-" + std::to_string(other))).string() +
                                      " is not a folder of this user's own that only this user "
                                      "may change");

  // What someone else may have put at the fallback's name.
  fs::remove(fallback);
  fs::create_directory_symlink(runtime.Path(), fallback);
  EXPECT_TRUE(ChooseInstanceFolder(nullptr, me, parent.Path()).Path.empty()) << "a link";
  fs::remove(fallback);
  fs::create_directory(fallback);
  fs::permissions(fallback, fs::perms::all);
  EXPECT_TRUE(ChooseInstanceFolder(nullptr, me, parent.Path()).Path.empty()) << "open to all";
  fs::remove(fallback);
  std::ofstream(fallback) << "a file";
  EXPECT_TRUE(ChooseInstanceFolder(nullptr, me, parent.Path()).Path.empty()) << "a file";
}

}  // namespace
}  // namespace vantor
