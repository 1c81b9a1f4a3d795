// "vantorctl diagnose" as an ordinary user runs it on a real kernel: each
// fault a user meets named by its check with the sentence and remedy the
// program gives for it, and all ok once the rule's access is given.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "device/settings_report.h"
#include "input/key_table.h"
#include "tests/vm/real_kernel.h"

namespace vantor {
namespace {

constexpr uid_t kNobody = 65534;

struct DiagnoseRun {
  int ExitCode = -1;
  std::string Out;
};

// vantorctl diagnose as the user nobody, its standard output whole.
DiagnoseRun DiagnoseAsNobody() {
  int out[2];
  if (::pipe(out) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(out[1], 1);
    ::close(out[0]);
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(126);
    ::setenv("HOME", "/tmp", 1);
    ::execlp("vantorctl", "vantorctl", "diagnose", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(out[1]);
  DiagnoseRun run;
  char chunk[4096];
  for (ssize_t n; (n = ::read(out[0], chunk, sizeof chunk)) > 0;)
    run.Out.append(chunk, static_cast<std::size_t>(n));
  ::close(out[0]);
  int status = 0;
  if (::waitpid(child, &status, 0) == child && WIFEXITED(status))
    run.ExitCode = WEXITSTATUS(status);
  std::cout << run.Out;  // the console keeps a real report
  return run;
}

// A second program, of the same user, that holds the adapter's node open:
// opened while it may, then run as nobody, as a game run by the user would.
class Holder {
 public:
  explicit Holder(const std::string& node) {
    int ready[2];
    if (::pipe(ready) != 0) return;
    m_pid = ::fork();
    if (m_pid == 0) {
      const int fd = ::open(node.c_str(), O_RDWR | O_CLOEXEC);
      ::prctl(PR_SET_NAME, "retroarch");
      if (fd < 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(1);
      // A changed user makes the process undumpable, its fds root's to read.
      ::prctl(PR_SET_DUMPABLE, 1);
      (void)!::write(ready[1], "r", 1);
      for (;;) ::pause();
    }
    ::close(ready[1]);
    char byte = 0;
    m_ready = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
  }
  ~Holder() {
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGKILL);
    ::waitpid(m_pid, nullptr, 0);
  }
  Holder(const Holder&) = delete;
  Holder& operator=(const Holder&) = delete;
  bool Ready() const { return m_ready; }
  pid_t Pid() const { return m_pid; }

 private:
  pid_t m_pid = -1;
  bool m_ready = false;
};

// /dev/uinput taken away for a while, and put back with its mode however
// the test ends.
class UinputAway {
 public:
  UinputAway() {
    struct stat st {};
    if (::stat("/dev/uinput", &st) == 0) m_mode = st.st_mode & 07777;
    m_away = ::rename("/dev/uinput", "/dev/uinput.away") == 0;
  }
  ~UinputAway() {
    if (m_away) ::rename("/dev/uinput.away", "/dev/uinput");
    ::chmod("/dev/uinput", m_mode);
  }
  void PutBack() {
    if (m_away) m_away = ::rename("/dev/uinput.away", "/dev/uinput") != 0;
  }
  bool Away() const { return m_away; }

 private:
  mode_t m_mode = 0600;
  bool m_away = false;
};

TEST(DiagnoseVmTest, EachFaultIsNamedWithItsRemedyAndAllOkOnceTheRuleGivesAccess) {
  ASSERT_TRUE(vm::WaitUntil(vm::NoHidrawNodes));
  GunSettings settings = ProfileDefaultSettings();
  settings.ButtonRemap1 = KeyCodeFromName("Space");
  emu::EmulatorOptions options;
  options.Initial = EncodeSettingsReport(settings);
  options.Phys = "usb-0000:00:14.0-3/input0";
  vm::PluggedAdapter plugged = vm::PlugAdapter(options);
  ASSERT_TRUE(plugged.Adapter);
  const std::string hidraw = plugged.Nodes.Hidraw, event = plugged.Nodes.Event;
  const std::string rule = "Install the udev rule (see README).";

  // Without udev the nodes stay root's, mode 0600; no /dev/uinput; a game
  // holds the settings node.
  UinputAway uinput;
  ASSERT_TRUE(uinput.Away());
  std::optional<Holder> holder;
  holder.emplace(hidraw);
  ASSERT_TRUE(holder->Ready());
  const DiagnoseRun faults = DiagnoseAsNobody();
  EXPECT_EQ(faults.ExitCode, 1);
  for (const std::string& expected : std::vector<std::string>{
           "  NOT OK: " + hidraw + " readable and writable (owner 0:0, mode 0600, no ACL",
           "    Adapter at " + hidraw + " cannot be opened: Permission denied. " + rule + "\n",
           "  NOT OK: " + event + " readable and writable (owner 0:0, mode 0600",
           "    The buttons of the adapter at " + hidraw + " cannot be read: " + event +
               " cannot be opened: Permission denied. " + rule + "\n",
           "  NOT OK: uinput loaded (module present, no /dev/uinput)\n    Key presses are off: "
           "/dev/uinput cannot be opened: No such file or directory. Load the uinput module: sudo "
           "modprobe uinput.\n",
           "  NOT OK: " + hidraw + " open in no other program (retroarch (pid " +
               std::to_string(holder->Pid()) + "))\n    " + hidraw +
               " is open in another program too: retroarch (pid " + std::to_string(holder->Pid()) +
               "). Another program holds it (sudo fuser -v shows which): close it and press "
               "Refresh.\n",
           "Not usable: Adapter at " + hidraw + " cannot be opened: Permission denied. ",
           "  ok: hot-plug source (the kernel's uevents)\n",
       })
    EXPECT_NE(faults.Out.find(expected), std::string::npos) << expected;

  // The rule's access given (as udev's uaccess tag gives it to the seat's
  // user), uinput back, the game ended; the trigger held meanwhile.
  holder.reset();
  uinput.PutBack();
  for (const std::string& node : {hidraw, event, std::string("/dev/uinput")})
    ASSERT_EQ(::chmod(node.c_str(), 0666), 0) << node;
  ASSERT_TRUE(plugged.Adapter->SendMouse({0b001}));
  const DiagnoseRun ok = DiagnoseAsNobody();
  ASSERT_TRUE(plugged.Adapter->SendMouse({0}));
  EXPECT_EQ(ok.ExitCode, 0);
  EXPECT_NE(ok.Out.find("Checks: all ok\n"), std::string::npos);
  EXPECT_NE(ok.Out.find("Zel Vantor 1: " + hidraw + ", port usb-"), std::string::npos);
  EXPECT_NE(ok.Out.find("  mouse: found, report 1: buttons 1,2,3,4,5, wheel 8 bits on " + hidraw),
            std::string::npos);
  EXPECT_NE(ok.Out.find(" ButtonRemap1=" + std::to_string(settings.ButtonRemap1) + " "),
            std::string::npos);
  EXPECT_EQ(ok.Out.find("Space"), std::string::npos) << "a key the gun types is named";
}

}  // namespace
}  // namespace vantor
