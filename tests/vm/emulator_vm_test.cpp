// The vantor-emu program as a developer runs it: its own process on
// /dev/uhid, commands on stdin, its memory in a state file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/input.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include "device/discovery.h"
#include "device/linux/hidraw_bus.h"
#include "device/listed_adapters.h"
#include "device/owned_device_table.h"
#include "device/settings_state_file.h"
#include "tests/vm/real_kernel.h"

// Handed to posix_spawnp so the emulator starts with this process's environment.
extern char** environ;

namespace vantor {
namespace {

namespace fs = std::filesystem;
// Each poll in ReadLine and ReadButtonsAndWheel waits up to this long. The limit is per poll, not
// per call, so a slow trickle of data can make a call last longer.
constexpr int kLineWaitMs = 3000;

// VANTOR_EMU, when set, names the program. Otherwise posix_spawnp looks up "vantor-emu" on PATH.
std::string EmulatorProgram() {
  const char* path = std::getenv("VANTOR_EMU");
  return path ? path : "vantor-emu";
}

// One vantor-emu process with its stdin and stdout on pipes.
class EmulatorProcess {
 public:
  // If a pipe cannot be made, the object keeps pid, input and output at -1, and Started() reports
  // false.
  explicit EmulatorProcess(std::vector<std::string> args) {
    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // dup2 gives the child descriptors without O_CLOEXEC, so only stdin and stdout reach the
    // emulator; every other pipe end closes at exec.
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // argv holds pointers into args, so args must stay alive until the spawn returns, which it
    // does as a local.
    args.insert(args.begin(), EmulatorProgram());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawnp(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    // The parent keeps the write end of the child's stdin and the read end of its stdout. Its
    // copies of the child's ends are closed just before, so reads reach end of file once the child
    // exits.
    m_in = in[1];
    m_out = out[0];
  }
  // Kills and reaps the child only if Stop has not already done so; Stop sets the pid to -1.
  ~EmulatorProcess() {
    if (m_pid > 0) {
      ::kill(m_pid, SIGKILL);
      ::waitpid(m_pid, nullptr, 0);
    }
    CloseInput();
    ::close(m_out);
  }

  bool Started() const { return m_pid > 0; }

  // The next line it prints, or nothing within the time.
  std::optional<std::string> ReadLine() {
    for (;;) {
      // Lines are split out of m_buffer, so one read holding several lines serves the following
      // calls without polling again. Text after the last newline is never returned.
      if (const auto eol = m_buffer.find('\n'); eol != std::string::npos) {
        std::string line = m_buffer.substr(0, eol);
        m_buffer.erase(0, eol + 1);
        return line;
      }
      pollfd fd{m_out, POLLIN, 0};
      char chunk[256];
      if (::poll(&fd, 1, kLineWaitMs) <= 0) return std::nullopt;
      const ssize_t n = ::read(m_out, chunk, sizeof chunk);
      // End of file or a read error ends the wait just as a timeout does.
      if (n <= 0) return std::nullopt;
      m_buffer.append(chunk, static_cast<std::size_t>(n));
    }
  }

  // The nodes from its "plugged in, settings at X, buttons at Y" line.
  std::optional<emu::AdapterNodes> WaitPluggedIn() {
    const auto line = ReadLine();
    // Only the next line is parsed. For "plugged in, settings at /dev/hidraw0, buttons at
    // /dev/input/event5", the first node is "/dev/hidraw0" (the text between the markers) and the
    // second is "/dev/input/event5" (the rest of the line).
    const std::string settings = "settings at ", buttons = ", buttons at ";
    const std::size_t s = line ? line->find(settings) : std::string::npos;
    const std::size_t b = line ? line->find(buttons) : std::string::npos;
    if (s == std::string::npos || b == std::string::npos) return std::nullopt;
    return emu::AdapterNodes{line->substr(s + settings.size(), b - s - settings.size()),
                             line->substr(b + buttons.size())};
  }

  void Send(const std::string& commands) {
    [[maybe_unused]] auto n = ::write(m_in, commands.data(), commands.size());
  }
  // Closing stdin gives the emulator end of file. Setting -1 lets the destructor call this again
  // harmlessly.
  void CloseInput() {
    if (m_in >= 0) ::close(m_in);
    m_in = -1;
  }
  // Exit status after the signal (or -1 when it did not end normally).
  int Stop(int signal) {
    // A signal of 0 sends nothing and only waits, as after a "quit" command. A process ended by a
    // signal yields -1.
    if (signal) ::kill(m_pid, signal);
    int status = 0;
    ::waitpid(m_pid, &status, 0);
    m_pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t m_pid = -1;
  int m_in = -1, m_out = -1;
  std::string m_buffer;
};

class EmulatorProgramTest : public testing::Test {
 protected:
  // Each test waits until an earlier emulator's nodes are gone, and gets a fresh directory named
  // after the test, so old state files never count.
  void SetUp() override {
    ASSERT_TRUE(vm::WaitUntil(vm::NoHidrawNodes));
    dir = fs::temp_directory_path() /
          ("vantor-emu-" +
           std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  HidrawBus bus;
  // The table is built on bus, so bus must be declared first.
  OwnedDeviceTable table{bus};
  fs::path dir;
};

TEST_F(EmulatorProgramTest, SubmittedSettingsSurviveARestartThroughTheStateFile) {
  const fs::path state = dir / "state";
  GunSettings submitted = ProfileDefaultSettings();
  // 0x0321 has two different bytes, so the byte order can be checked: 0x21 first, then 0x03.
  submitted.LeftEdge = 0x0321;
  submitted.ButtonRemap6 = 17;
  {
    EmulatorProcess emulator({"--state", state.string()});
    ASSERT_TRUE(emulator.Started());
    ASSERT_TRUE(emulator.WaitPluggedIn());
    ASSERT_TRUE(DiscoverDevices(bus, *table));
    GunDevice* adapter = ListedAdapters(*table).at(0);
    EXPECT_EQ(adapter->Settings, ProfileDefaultSettings()) << "a first start holds the defaults";
    adapter->Settings = submitted;
    ASSERT_TRUE(WriteSettingsReport(bus, *adapter));
    table.Free();
    // SIGTERM lets the emulator end normally with code 0, after which its state file is read back.
    EXPECT_EQ(emulator.Stop(SIGTERM), 0);
  }
  const auto lines = ReadSettingsStateFile(state);
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_TRUE(lines[0]);
  EXPECT_EQ((*lines[0])[1], 0x21);  // bytes 1-2: the left edge, low byte first
  EXPECT_EQ((*lines[0])[2], 0x03);
  // Until the first adapter's node is gone, discovery could also find it, so the test waits.
  ASSERT_TRUE(vm::WaitUntil(vm::NoHidrawNodes)) << "a stopped emulator leaves no node";

  EmulatorProcess again({"--state", state.string()});
  ASSERT_TRUE(again.WaitPluggedIn());
  ASSERT_TRUE(DiscoverDevices(bus, *table));
  EXPECT_EQ(ListedAdapters(*table).at(0)->Settings, submitted);
}

TEST_F(EmulatorProgramTest, RefusingEmulatorFailsDiscovery) {
  EmulatorProcess emulator({"--refuse", "get"});
  ASSERT_TRUE(emulator.WaitPluggedIn());
  EXPECT_FALSE(DiscoverDevices(bus, *table));
  // Waiting for show's answer makes sure the emulator has taken the refuse command before
  // discovery runs again.
  emulator.Send("refuse none\nshow\n");
  ASSERT_TRUE(emulator.ReadLine()) << "show answers once the refusal is lifted";
  EXPECT_TRUE(DiscoverDevices(bus, *table));
}

struct KeyOrWheel {
  std::uint16_t Type, Code;
  std::int32_t Value;
  // Equality and printing let EXPECT_EQ compare event lists and print them as {type,code,value} on
  // a mismatch.
  bool operator==(const KeyOrWheel&) const = default;
  friend std::ostream& operator<<(std::ostream& os, const KeyOrWheel& e) {
    return os << '{' << e.Type << ',' << e.Code << ',' << e.Value << '}';
  }
};

// Button and wheel events of the mouse node, until count have come or the
// node stays quiet; movement, sync and high-resolution wheel events are
// left out.
std::vector<KeyOrWheel> ReadButtonsAndWheel(int fd, std::size_t count) {
  std::vector<KeyOrWheel> events;
  while (events.size() < count) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, kLineWaitMs) <= 0) break;
    input_event e;
    // A timeout or a short read ends the loop early, so fewer than count events come back and the
    // comparison shows which ones are missing.
    if (::read(fd, &e, sizeof e) != static_cast<ssize_t>(sizeof e)) break;
    if (e.type == EV_KEY || (e.type == EV_REL && e.code == REL_WHEEL))
      events.push_back({e.type, e.code, e.value});
  }
  return events;
}

TEST_F(EmulatorProgramTest, CommandsArriveAsButtonsAndWheelOnTheMouseNode) {
  EmulatorProcess emulator({});
  const auto nodes = emulator.WaitPluggedIn();
  ASSERT_TRUE(nodes);
  const int fd = ::open(nodes->Event.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);

  // The expected list shows the commands' effects: press 1 is BTN_LEFT, click 5 is a press and
  // release of BTN_EXTRA, and "press 3" is BTN_MIDDLE with the text after # ignored; six events in
  // all.
  emulator.Send("press 1\nrelease 1\nwheel -1\nclick 5\npress 3 # held\n");
  const std::vector<KeyOrWheel> expected = {{EV_KEY, BTN_LEFT, 1},   {EV_KEY, BTN_LEFT, 0},
                                            {EV_REL, REL_WHEEL, -1}, {EV_KEY, BTN_EXTRA, 1},
                                            {EV_KEY, BTN_EXTRA, 0},  {EV_KEY, BTN_MIDDLE, 1}};
  EXPECT_EQ(ReadButtonsAndWheel(fd, expected.size()), expected);

  // quit unplugs: the node reports its end instead of blocking.
  emulator.Send("quit\n");
  EXPECT_EQ(emulator.Stop(0), 0);
  char buffer[sizeof(input_event) * 8];
  ssize_t n = 0;
  // The node was opened blocking. Once the device is gone, reads drain what was queued and then
  // fail with ENODEV instead of waiting.
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0) {
  }
  EXPECT_EQ(n, -1);
  EXPECT_EQ(errno, ENODEV);
  ::close(fd);
}

}  // namespace
}  // namespace vantor
