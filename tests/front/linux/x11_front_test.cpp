// The program in front and the programs with a window on a real X server,
// under a window manager (openbox) the tests start: windows that do not
// name their process are named by the server's record of its clients, and
// the Add dialog's list leaves out the panel's own windows and the
// notification area's host.
#include <gtest/gtest.h>
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "front/linux/running_processes.h"
#include "front/linux/x11_front.h"
#include "front/programs_with_windows.h"

// environ is passed to posix_spawnp, so each started program gets this test's environment, DISPLAY
// included.
extern char** environ;

namespace vantor {
namespace {

// Polls done every 50 milliseconds and returns true as soon as it holds, or false once the limit
// has passed. done is called at least once, so a condition that already holds succeeds at once.
bool Within(std::chrono::seconds limit, const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

// A program of the test's own, ended with the test.
class Started {
 public:
  // posix_spawnp looks argv[0] up in PATH. The pointers point into arguments, which lives until
  // the call returns. If the spawn fails, m_pid stays -1 and Running is false.
  explicit Started(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    if (posix_spawnp(&m_pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) m_pid = -1;
  }
  // SIGTERM ends the program and waitpid reaps it, so no stray window outlasts the test. A program
  // that never started is skipped.
  ~Started() {
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGTERM);
    ::waitpid(m_pid, nullptr, 0);
  }
  Started(const Started&) = delete;
  Started& operator=(const Started&) = delete;
  // WNOHANG makes waitpid return 0 for a child still running. Once an exited child has been reaped
  // here, later calls also report it as not running.
  bool Running() const { return m_pid > 0 && ::waitpid(m_pid, nullptr, WNOHANG) == 0; }

 private:
  pid_t m_pid = -1;
};

class RecordingFront final : public FrontHandler {
 public:
  void OnFront(const std::string& program) override { front = program; }
  void OnEnded(const std::string&) override {}
  void OnUnknownFront(const std::string& title) override { unknown.push_back(title); }
  std::string front;
  std::vector<std::string> unknown;
};

class UnderOpenbox : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "these tests need an X display";
    // The marker is removed first, so a file left from an earlier run cannot pass for this
    // openbox's start.
    std::filesystem::remove(m_started);
    // openbox runs its --startup command once it is up, and that command touches the marker, so
    // the marker's appearance means the window manager is ready.
    m_openbox = std::make_unique<Started>(
        std::vector<std::string>{"openbox", "--startup", "touch " + m_started.string()});
    // The wait also ends if openbox exits, so the check below reports the reason at once rather
    // than after ten seconds.
    ASSERT_TRUE(Within(std::chrono::seconds(10), [this] {
      return std::filesystem::exists(m_started) || !m_openbox->Running();
    }));
    ASSERT_TRUE(std::filesystem::exists(m_started))
        << "openbox did not start (does another window manager run?)";
  }
  void TearDown() override {
    m_openbox.reset();
    std::filesystem::remove(m_started);
  }

  // The marker's name carries this process's id, so two runs at the same time do not share one
  // marker.
  const std::filesystem::path m_started =
      std::filesystem::temp_directory_path() / ("vantor-openbox-" + std::to_string(::getpid()));
  std::unique_ptr<Started> m_openbox;
};

struct WindowCase {
  const char* name;
  std::vector<std::string> command;
  std::string program;
};

void PrintTo(const WindowCase& window, std::ostream* out) { *out << window.name; }

class WindowInFront : public UnderOpenbox, public ::testing::WithParamInterface<WindowCase> {};

// xlogo (the X toolkit) and the test's window without _NET_WM_PID name no
// process; the X server knows it.
TEST_P(WindowInFront, IsNamedByItsProgram) {
  X11Front source;
  ASSERT_TRUE(source.Opened());
  RecordingFront handler;
  std::string reason;
  ASSERT_TRUE(source.Start(handler, reason)) << reason;
  Started window(GetParam().command);
  ASSERT_TRUE(window.Running()) << GetParam().command[0] << " did not start";
  // Each poll hands the source's first descriptor to Dispatch so it can act on the X events, then
  // checks whether the handler was told the expected program.
  const bool named = Within(std::chrono::seconds(10), [&] {
    source.Dispatch(source.Fds().front());
    return handler.front == GetParam().program;
  });
  EXPECT_TRUE(named) << "the program in front is '" << handler.front << "'";
  EXPECT_TRUE(handler.unknown.empty()) << "said unknown: " << handler.unknown.front();
}

// The helper without _NET_WM_PID, the helper with it, and xlogo must each be reported by the name
// of its executable.
INSTANTIATE_TEST_SUITE_P(
    WithoutItsProcess, WindowInFront,
    ::testing::Values(WindowCase{"TestWindowWithoutPid",
                                 {VANTOR_FRONT_WINDOW, "--no-pid"},
                                 "vantor_front_window"},
                      WindowCase{"TestWindowWithPid", {VANTOR_FRONT_WINDOW}, "vantor_front_window"},
                      WindowCase{"Xlogo", {"xlogo"}, "xlogo"}),
    [](const ::testing::TestParamInfo<WindowCase>& test) { return std::string(test.param.name); });

// The test's own window: as the panel's, it says its process is this one.
class OwnWindow {
 public:
  // The window belongs to this connection, so closing the display in the destructor also takes the
  // window away.
  OwnWindow() : m_display(XOpenDisplay(nullptr)) {
    if (!m_display) return;
    m_window =
        XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 200, 100, 0, 0, 0);
    // _NET_WM_PID names this test's process, as the panel's windows do, so the list must leave
    // this window out.
    const unsigned long pid = static_cast<unsigned long>(::getpid());
    XChangeProperty(m_display, m_window, XInternAtom(m_display, "_NET_WM_PID", False), XA_CARDINAL,
                    32, PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
    XMapWindow(m_display, m_window);
    XFlush(m_display);
  }
  ~OwnWindow() {
    if (m_display) XCloseDisplay(m_display);
  }
  OwnWindow(const OwnWindow&) = delete;
  OwnWindow& operator=(const OwnWindow&) = delete;

 private:
  Display* m_display;
  Window m_window = 0;
};

bool Offered(const std::string& program) {
  const std::vector<std::string> programs = ProgramsWithWindows();
  return std::find(programs.begin(), programs.end(), program) != programs.end();
}

std::string Listed() {
  std::string list;
  for (const std::string& program : ProgramsWithWindows()) list += " " + program;
  return list;
}

// A notification area is present when some client owns the selection _NET_SYSTEM_TRAY_S0.
bool TrayHostRuns() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  const bool owned =
      XGetSelectionOwner(display, XInternAtom(display, "_NET_SYSTEM_TRAY_S0", False)) != None;
  XCloseDisplay(display);
  return owned;
}

TEST_F(UnderOpenbox, AddOffersTheGamesButNotThePanelNorTheTrayHost) {
  const OwnWindow own;
  Started trayHost({"trayer"});
  Started withPid({VANTOR_FRONT_WINDOW});
  Started xlogo({"xlogo"});
  // Waiting until the helper and xlogo are offered shows that the list is filled before any
  // absence is checked.
  ASSERT_TRUE(Within(std::chrono::seconds(10),
                     [] { return Offered("vantor_front_window") && Offered("xlogo"); }))
      << "offered:" << Listed();
  ASSERT_TRUE(Within(std::chrono::seconds(10), [] { return TrayHostRuns(); }))
      << "trayer gave no notification area";
  // Its window is managed once it has drawn the area.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const std::vector<std::string> programs = ProgramsWithWindows();
  EXPECT_EQ(std::count(programs.begin(), programs.end(), ProgramOfProcess(::getpid())), 0)
      << "offered:" << Listed();
  EXPECT_EQ(std::count(programs.begin(), programs.end(), "trayer"), 0) << "offered:" << Listed();
  // trayer has to be running still, or its absence from the list would prove nothing.
  EXPECT_TRUE(trayHost.Running()) << "trayer did not run";
}

}  // namespace
}  // namespace vantor
