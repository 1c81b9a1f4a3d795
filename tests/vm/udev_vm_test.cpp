// The path every desktop takes, on a real kernel: Debian's udev daemon runs
// with this package's rule, and vantorctl (as users build it, with
// libudev; on the VM's PATH as vantorctl-udev) and the panel's logic hear
// of adapters through udev's monitor. udev's event queue is held while an
// adapter is plugged in, so that only what udev has processed can be seen.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <libudev.h>
#include <linux/input.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device/linux/hidraw_bus.h"
#include "device/linux/make_hotplug_monitor.h"
#include "device/linux/udev_monitor.h"
#include "device/settings_report.h"
#include "input/key_table.h"
#include "input/linux/hidraw_mouse_source.h"
#include "input/linux/uinput_keyboard.h"
#include "panel/panel_controller.h"
#include "panel/panel_messages.h"
#include "tests/vm/no_window.h"
#include "tests/vm/real_kernel.h"
#include "tests/vm/vantorctl_child.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;
using vm::Key;
using vm::Vantorctl;

// How long a change held in udev's queue is given to show through anyway.
constexpr auto kHeldLongEnough = std::chrono::milliseconds(500);

// Whether a process of udev (its daemon, "systemd-udevd", or a worker,
// "(udev-worker)") runs.
bool UdevProcessRuns() {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator("/proc", ec)) {
    std::string name;
    std::ifstream(entry.path() / "comm") >> name;
    if (name == "systemd-udevd" || name == "(udev-worker)") return true;
  }
  return false;
}

// The udev daemon, a child of this program for its whole run, gone with
// it even when the program dies.
class UdevDaemon final : public testing::Environment {
 public:
  void SetUp() override {
    ASSERT_FALSE(UdevDaemonRuns()) << "a udev daemon already runs";
    s_pid = ::fork();
    ASSERT_GE(s_pid, 0);
    if (s_pid == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      ::execlp("systemd-udevd", "systemd-udevd", "--resolve-names=never", nullptr);
      ::_exit(127);
    }
    ASSERT_TRUE(vm::WaitUntil(UdevDaemonRuns, std::chrono::seconds(10)))
        << "systemd-udevd did not start";
    ASSERT_TRUE(UdevProcessRuns());
  }
  void TearDown() override {
    if (s_pid <= 0) return;
    ::kill(s_pid, SIGCONT);
    ::kill(s_pid, SIGTERM);
    int status = 0;
    ::waitpid(s_pid, &status, 0);
    // Its workers go with it: nothing of udev runs beside the benchmarks
    // that come next.
    EXPECT_TRUE(vm::WaitUntil([] { return !UdevProcessRuns(); })) << "a udev worker is left";
    // The next programs in the VM take the kernel's uevents again.
    std::error_code ec;
    fs::remove("/run/udev/control", ec);
  }

  // A stopped daemon leaves the kernel's events unprocessed in its socket
  // until it goes on. (udevadm's --stop-exec-queue is not used: its message
  // can reach the daemon before the daemon asks for the sender's
  // credentials, and is then ignored.)
  static bool Hold() {
    if (s_pid <= 0 || ::kill(s_pid, SIGSTOP) != 0) return false;
    int status = 0;
    return ::waitpid(s_pid, &status, WUNTRACED) == s_pid && WIFSTOPPED(status);
  }
  static bool GoOn() { return s_pid > 0 && ::kill(s_pid, SIGCONT) == 0; }

 private:
  static inline pid_t s_pid = -1;
};

// What udev's database says of a node.
struct UdevRecord {
  bool Processed = false;  // udev's rules have run on it
  bool Uaccess = false;    // tagged for the user at the seat
};

UdevRecord RecordOf(const std::string& node) {
  UdevRecord record;
  struct stat st {};
  if (::stat(node.c_str(), &st) != 0) return record;
  udev* context = udev_new();
  if (!context) return record;
  if (udev_device* device = udev_device_new_from_devnum(context, 'c', st.st_rdev)) {
    record.Processed = udev_device_get_is_initialized(device) > 0;
    record.Uaccess = udev_device_has_tag(device, "uaccess") > 0;
    udev_device_unref(device);
  }
  udev_unref(context);
  return record;
}

emu::EmulatorOptions AtPort(int port, const char* button1) {
  GunSettings s = ProfileDefaultSettings();
  s.ButtonRemap1 = KeyCodeFromName(button1);
  emu::EmulatorOptions options;
  options.Initial = EncodeSettingsReport(s);
  options.Phys = "usb-0000:00:14.0-" + std::to_string(port) + "/input0";
  return options;
}

std::string PortPath(int port) { return "usb-0000:00:14.0-" + std::to_string(port); }

class UdevTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(vm::WaitUntil(vm::NoHidrawNodes)); }
  void TearDown() override {
    if (m_queueHeld) StartQueue();
    if (keyboardNode >= 0) ::close(keyboardNode);
    adapters.clear();
  }

  void Plug(const emu::EmulatorOptions& options) {
    adapters.push_back(vm::PlugAdapter(options));
    ASSERT_TRUE(adapters.back().Adapter);
  }
  // Plugged in and processed by udev, as on a desktop before the user acts.
  void PlugProcessed(const emu::EmulatorOptions& options) {
    ASSERT_NO_FATAL_FAILURE(Plug(options));
    ASSERT_TRUE(vm::WaitUntil([&] { return RecordOf(adapters.back().Nodes.Hidraw).Processed; }))
        << "udev never processed " << adapters.back().Nodes.Hidraw;
  }
  // udev keeps the kernel's events, unprocessed, until StartQueue.
  void HoldQueue() {
    ASSERT_TRUE(UdevDaemon::Hold());
    m_queueHeld = true;
  }
  void StartQueue() {
    EXPECT_TRUE(UdevDaemon::GoOn());
    m_queueHeld = false;
  }

  void OpenKeyboardNode() {
    const auto node = emu::WaitForInputNodeNamed(kVirtualKeyboardName, vm::kKernelWait);
    ASSERT_TRUE(node) << "no virtual keyboard";
    keyboardNode = ::open(node->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(keyboardNode, 0);
  }

  std::deque<vm::PluggedAdapter> adapters;
  int keyboardNode = -1;

 private:
  bool m_queueHeld = false;
};

// udev applied the package's rule: the adapter's nodes are the seat user's,
// an ordinary mouse's are not, and /dev/uinput is made the user's as udev
// starts.
TEST_F(UdevTest, RuleGivesTheAdaptersNodesAndUinputToTheSeatsUser) {
  ASSERT_NO_FATAL_FAILURE(PlugProcessed(AtPort(1, "Space")));
  emu::EmulatorOptions mouse = AtPort(2, "Space");
  mouse.VendorId = 0x046D;
  mouse.ProductId = 0xC077;
  ASSERT_NO_FATAL_FAILURE(PlugProcessed(mouse));

  struct Case {
    std::string Node;
    bool Uaccess;
  };
  const Case cases[] = {
      {adapters[0].Nodes.Hidraw, true},
      {adapters[0].Nodes.Event, true},
      {adapters[1].Nodes.Hidraw, false},
      {adapters[1].Nodes.Event, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Node);
    ASSERT_TRUE(vm::WaitUntil([&] { return RecordOf(c.Node).Processed; }));
    EXPECT_EQ(RecordOf(c.Node).Uaccess, c.Uaccess);
  }
  EXPECT_TRUE(fs::is_symlink("/run/udev/static_node-tags/uaccess/uinput"));
}

// remap on udev's monitor: an adapter plugged in is read once udev has
// processed it, not before, and types; pulled out, it is dropped with
// the keys it held.
TEST_F(UdevTest, RemapTakesAnAdapterOnceUdevProcessedItAndDropsOnePulledOut) {
  ASSERT_NO_FATAL_FAILURE(PlugProcessed(AtPort(1, "Space")));
  Vantorctl remap({"remap"}, "vantorctl-udev");
  ASSERT_FALSE(remap.LineStartingWith("Turning the gun buttons into keys").empty())
      << remap.Errors();
  ASSERT_NO_FATAL_FAILURE(OpenKeyboardNode());

  ASSERT_NO_FATAL_FAILURE(HoldQueue());
  ASSERT_NO_FATAL_FAILURE(Plug(AtPort(2, "b")));
  const vm::PluggedAdapter& second = adapters[1];
  EXPECT_EQ(remap.LineStartingWith("Zel Vantor 2", kHeldLongEnough), "");
  EXPECT_FALSE(remap.HasOpen(second.Nodes.Hidraw)) << "read before udev processed it";
  EXPECT_FALSE(RecordOf(second.Nodes.Hidraw).Processed);

  StartQueue();
  const std::string plugged = remap.LineStartingWith("Zel Vantor 2 was plugged in");
  EXPECT_EQ(plugged.substr(0, plugged.find(':', plugged.find(')'))),
            "Zel Vantor 2 was plugged in (" + second.Nodes.Hidraw + ", " + PortPath(2) + ")");
  const UdevRecord record = RecordOf(second.Nodes.Hidraw);
  EXPECT_TRUE(record.Processed);
  EXPECT_TRUE(record.Uaccess);
  EXPECT_TRUE(vm::WaitUntil([&] { return remap.OpenCount(second.Nodes.Hidraw) == 3; }))
      << remap.OpenFilesText();
  ASSERT_TRUE(second.Adapter->SendMouse({0b001}));
  EXPECT_EQ(vm::KeysTyped(keyboardNode, 1), (std::vector<Key>{{KEY_B, 1}}));

  ASSERT_TRUE(adapters[1].Adapter->Unplug());
  EXPECT_EQ(remap.LineStartingWith("Zel Vantor 2 was unplugged"),
            "Zel Vantor 2 was unplugged (" + second.Nodes.Hidraw + ", " + PortPath(2) + ").");
  EXPECT_EQ(vm::KeysTyped(keyboardNode, 1), (std::vector<Key>{{KEY_B, 0}}));
  EXPECT_EQ(vm::KeysHeldOn(keyboardNode), std::vector<int>{});
  EXPECT_TRUE(vm::WaitUntil([&] { return !remap.HasOpen(second.Nodes.Hidraw); }))
      << remap.OpenFilesText();

  remap.Stop();
  EXPECT_EQ(remap.Wait(), 0) << remap.Errors();
  EXPECT_EQ(remap.Errors(), "");
}

// The panel's watch on the monitor the panel makes, which is udev's here:
// the plugged-in sentence once udev has processed the adapter, and one
// pulled out closes what the panel held of it.
TEST_F(UdevTest, PanelHearsOfAnAdapterOnceUdevProcessedItAndDropsOnePulledOut) {
  ASSERT_NO_FATAL_FAILURE(PlugProcessed(AtPort(1, "Space")));
  HidrawBus bus;
  HidrawMouseSource mice;
  UinputKeyboard keyboard;
  const std::unique_ptr<HotplugMonitor> monitor = MakeHotplugMonitor();
  ASSERT_NE(dynamic_cast<UdevMonitor*>(monitor.get()), nullptr) << "not udev's monitor";
  ASSERT_EQ(monitor->Notice(), "");
  vm::NoWindow window;
  PanelController panel(bus, mice, keyboard, window, std::nullopt);
  panel.Start();
  ASSERT_EQ(panel.DeviceList().size(), 1u);
  // The panel's loop for a while: the monitor and the mice, as the window
  // watches them.
  const auto watch = [&](const std::function<bool()>& done, std::chrono::milliseconds wait) {
    return vm::WaitUntil(
        [&] {
          std::vector<pollfd> fds{{monitor->Fd(), POLLIN, 0}};
          for (int fd : mice.Fds()) fds.push_back({fd, POLLIN, 0});
          if (::poll(fds.data(), fds.size(), 20) > 0) {
            for (std::size_t i = 1; i < fds.size(); ++i)
              if (fds[i].revents) mice.ReadReady(fds[i].fd, panel.InputHandler());
            if (fds[0].revents) panel.OnNodeChanges(monitor->ReadChanges());
          }
          return done();
        },
        wait);
  };
  const std::vector<std::string> pluggedIn{std::string(panel_text::kAdapterPluggedIn)};
  const auto saysPluggedIn = [&] { return window.Lines == pluggedIn; };

  ASSERT_NO_FATAL_FAILURE(HoldQueue());
  ASSERT_NO_FATAL_FAILURE(Plug(AtPort(2, "b")));
  EXPECT_FALSE(watch(saysPluggedIn, kHeldLongEnough)) << "heard of before udev processed it";
  StartQueue();
  EXPECT_TRUE(watch(saysPluggedIn, vm::kKernelWait));
  EXPECT_TRUE(RecordOf(adapters[1].Nodes.Hidraw).Processed);

  panel.OnRefresh();
  ASSERT_EQ(panel.DeviceList().size(), 2u);
  const int before = vm::OpenDescriptorCount();
  ASSERT_TRUE(adapters[1].Adapter->Unplug());
  EXPECT_TRUE(watch([&] { return vm::OpenDescriptorCount() == before - 3; }, vm::kKernelWait))
      << vm::OpenDescriptorCount() << " descriptors open, " << before << " before";
  EXPECT_EQ(window.Lines, std::vector<std::string>{"Zel Vantor 2 was unplugged."});
  EXPECT_EQ(mice.Fds().size(), 1u);
}

}  // namespace
}  // namespace vantor

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::AddGlobalTestEnvironment(new vantor::UdevDaemon);
  return RUN_ALL_TESTS();
}
