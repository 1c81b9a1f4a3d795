// Adapters that come and go, and adapters that do not answer, on a real
// kernel: vantorctl itself (statically linked, on the VM's PATH) runs against
// emulated adapters, and the panel's logic runs in this process. No udev
// daemon runs meanwhile, so both watch the kernel's own uevents (udev's
// path is udev_vm_test.cpp's).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/input.h>
#include <linux/netlink.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "device/discovery.h"
#include "device/linux/hidraw_bus.h"
#include "device/linux/kernel_uevent_monitor.h"
#include "device/settings_report.h"
#include "files/linux/unique_fd.h"
#include "input/key_table.h"
#include "input/linux/hidraw_mouse_source.h"
#include "input/linux/uinput_keyboard.h"
#include "panel/panel_controller.h"
#include "tests/support/temp_folder.h"
#include "tests/vm/no_window.h"
#include "tests/vm/real_kernel.h"
#include "tests/vm/vantorctl_child.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using vm::Vantorctl;

emu::EmulatorOptions AtPort(int port, const char* button1 = "Space") {
  GunSettings s = ProfileDefaultSettings();
  s.ButtonRemap1 = KeyCodeFromName(button1);
  emu::EmulatorOptions options;
  options.Initial = EncodeSettingsReport(s);
  options.Phys = "usb-0000:00:14.0-" + std::to_string(port) + "/input0";
  return options;
}

std::string PortPath(int port) { return "usb-0000:00:14.0-" + std::to_string(port); }

using vm::Key;

class HotplugTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(vm::WaitUntil(vm::NoHidrawNodes)); }
  void TearDown() override {
    if (keyboardNode >= 0) ::close(keyboardNode);
    adapters.clear();
  }

  void Plug(const emu::EmulatorOptions& options) {
    adapters.push_back(vm::PlugAdapter(options));
    ASSERT_TRUE(adapters.back().Adapter);
  }
  // Plugs an unplugged adapter in again; its nodes are new. The nodes are
  // there while the kernel still probes the device, which drops input
  // reports until its driver is bound: the kernel's "bind" uevent.
  void Replug(vm::PluggedAdapter& plugged) {
    UniqueFd uevents(::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_KOBJECT_UEVENT));
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    address.nl_groups = 1;
    ASSERT_EQ(::bind(uevents.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address),
              0);
    std::string error;
    ASSERT_TRUE(plugged.Adapter->Plug(error)) << error;
    const std::string uniq = "HID_UNIQ=" + plugged.Adapter->Uniq();
    ASSERT_TRUE(vm::WaitUntil([&] {
      char datagram[8192];
      pollfd fd{uevents.Get(), POLLIN, 0};
      while (::poll(&fd, 1, 0) > 0) {
        const ssize_t n = ::recv(uevents.Get(), datagram, sizeof datagram, 0);
        if (n <= 0) return false;
        const std::string text(datagram, static_cast<std::size_t>(n));
        if (text.rfind("bind@", 0) == 0 &&
            text.find(std::string(1, '\0') + uniq + '\0') != std::string::npos)
          return true;
      }
      return false;
    })) << "the driver was never bound";
    const auto nodes = emu::WaitForAdapterNodes(plugged.Adapter->Uniq(), vm::kKernelWait);
    ASSERT_TRUE(nodes);
    plugged.Nodes = *nodes;
  }

  void OpenKeyboardNode() {
    const auto node = emu::WaitForInputNodeNamed(kVirtualKeyboardName, vm::kKernelWait);
    ASSERT_TRUE(node) << "no virtual keyboard";
    keyboardNode = ::open(node->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(keyboardNode, 0);
  }
  std::vector<Key> KeysTyped(std::size_t count, Clock::duration wait = vm::kKernelWait) {
    return vm::KeysTyped(keyboardNode, count, wait);
  }
  std::vector<int> KeysHeld() const { return vm::KeysHeldOn(keyboardNode); }

  std::deque<vm::PluggedAdapter> adapters;
  int keyboardNode = -1;
};

std::string Unplugged(int number, const vm::PluggedAdapter& a, int port) {
  return "Zel Vantor " + std::to_string(number) + " was unplugged (" + a.Nodes.Hidraw + ", " +
         PortPath(port) + ").";
}

// The adapter pulled out under remap: what it held goes up, its three
// descriptors (all on its hidraw node: its two collections' and its
// mouse's) close at once, the other goes on typing; plugged in again, it
// types within 1 s of its nodes.
// An ordinary mouse plugged in meanwhile is never opened.
TEST_F(HotplugTest, RemapFollowsAnAdapterPulledOutAndPluggedInAgain) {
  Plug(AtPort(1, "Space"));
  Plug(AtPort(2, "b"));
  Vantorctl remap({"remap"});
  ASSERT_FALSE(remap.LineStartingWith("Turning the gun buttons into keys").empty())
      << remap.Errors();
  OpenKeyboardNode();
  const vm::PluggedAdapter& second = adapters[1];
  // Its two collections' handles and the one its mouse is read from.
  ASSERT_EQ(remap.OpenCount(second.Nodes.Hidraw), 3u);
  ASSERT_FALSE(remap.HasOpen(second.Nodes.Event)) << "the event node is left to the desktop";
  const std::size_t before = remap.OpenFiles().size();

  ASSERT_TRUE(second.Adapter->SendMouse({0b001}));
  EXPECT_EQ(KeysTyped(1), (std::vector<Key>{{KEY_B, 1}}));
  ASSERT_TRUE(adapters[1].Adapter->Unplug());
  EXPECT_EQ(remap.LineStartingWith("Zel Vantor 2 was unplugged"), Unplugged(2, second, 2));
  EXPECT_EQ(KeysTyped(1), (std::vector<Key>{{KEY_B, 0}}));
  EXPECT_EQ(KeysHeld(), std::vector<int>{});
  EXPECT_TRUE(vm::WaitUntil([&] { return remap.OpenFiles().size() == before - 3; }))
      << remap.OpenFiles().size() << " descriptors open, " << before << " before";
  EXPECT_FALSE(remap.HasOpen(second.Nodes.Hidraw));

  ASSERT_TRUE(adapters[0].Adapter->SendMouse({0b001}));
  ASSERT_TRUE(adapters[0].Adapter->SendMouse({0b000}));
  EXPECT_EQ(KeysTyped(2), (std::vector<Key>{{KEY_SPACE, 1}, {KEY_SPACE, 0}}))
      << "the other types on";

  emu::EmulatorOptions mouse = AtPort(4);
  mouse.VendorId = 0x046D;
  mouse.ProductId = 0xC077;
  Plug(mouse);
  const vm::PluggedAdapter& ordinary = adapters.back();

  Replug(adapters[1]);
  const auto nodesAppeared = Clock::now();
  const std::string plugged = remap.LineStartingWith("Zel Vantor 2 was plugged in");
  EXPECT_EQ(plugged.substr(0, plugged.find(':', plugged.find(')'))),
            "Zel Vantor 2 was plugged in (" + adapters[1].Nodes.Hidraw + ", " + PortPath(2) + ")");
  EXPECT_TRUE(vm::WaitUntil([&] { return remap.OpenCount(adapters[1].Nodes.Hidraw) == 3; }))
      << adapters[1].Nodes.Hidraw << " not three times among " << remap.OpenFilesText() << "; "
      << plugged;
  ASSERT_TRUE(adapters[1].Adapter->SendMouse({0b001}));
  EXPECT_EQ(KeysTyped(1, std::chrono::seconds(1)), (std::vector<Key>{{KEY_B, 1}}));
  EXPECT_LT(Clock::now() - nodesAppeared, std::chrono::seconds(1))
      << "typed within 1 s of its nodes";
  ASSERT_TRUE(adapters[1].Adapter->SendMouse({0b000}));
  EXPECT_EQ(KeysTyped(1), (std::vector<Key>{{KEY_B, 0}}));

  ASSERT_TRUE(ordinary.Adapter->SendMouse({0b001}));
  EXPECT_EQ(KeysTyped(1, std::chrono::milliseconds(300)), std::vector<Key>{})
      << "an ordinary mouse types nothing";
  EXPECT_FALSE(remap.HasOpen(ordinary.Nodes.Hidraw));

  remap.Stop();
  EXPECT_EQ(remap.Wait(), 0) << remap.Errors();
  EXPECT_EQ(remap.Errors(), "");
}

// An adapter plugged in that never answers its settings request (the
// kernel waits 5 s for it) is read beside remap's loop: the adapter already
// typing keeps typing at once meanwhile, and the silent one is named.
TEST_F(HotplugTest, RemapTypesOnWhileAnAdapterPluggedInIsSlowToAnswer) {
  Plug(AtPort(1, "Space"));
  Vantorctl remap({"remap"});
  ASSERT_FALSE(remap.LineStartingWith("Turning the gun buttons into keys").empty())
      << remap.Errors();
  OpenKeyboardNode();

  std::string error;
  const int uhid = emu::OpenUhid(error);
  ASSERT_GE(uhid, 0) << error;
  auto silent = std::make_unique<emu::UhidAdapter>(uhid, AtPort(2));
  emu::Faults faults;
  faults.SilentGet = true;
  silent->SetFaults(faults);
  ASSERT_TRUE(silent->Plug(error)) << error;
  const auto nodes = emu::WaitForAdapterNodes(silent->Uniq(), vm::kKernelWait);
  ASSERT_TRUE(nodes);
  // remap has seen the node and waits for the adapter's answer.
  ASSERT_TRUE(vm::WaitUntil([&] { return remap.HasOpen(nodes->Hidraw); })) << remap.OpenFilesText();

  const auto pressed = Clock::now();
  ASSERT_TRUE(adapters[0].Adapter->SendMouse({0b001}));
  EXPECT_EQ(KeysTyped(1, std::chrono::seconds(2)), (std::vector<Key>{{KEY_SPACE, 1}}));
  EXPECT_LT(Clock::now() - pressed, std::chrono::milliseconds(300))
      << "typed at once, not after the 5 s";
  ASSERT_TRUE(adapters[0].Adapter->SendMouse({0b000}));
  EXPECT_EQ(KeysTyped(1), (std::vector<Key>{{KEY_SPACE, 0}}));

  const std::string named =
      "Adapter at " + nodes->Hidraw + " did not answer the settings request within 5 s.\n";
  EXPECT_TRUE(remap.ErrorsSay(named)) << remap.Errors();
  EXPECT_FALSE(remap.HasOpen(nodes->Hidraw)) << "what its read opened is closed again";
  EXPECT_EQ(KeysHeld(), std::vector<int>{});
  remap.Stop();
  EXPECT_EQ(remap.Wait(), 0) << remap.Errors();
  EXPECT_EQ(remap.Errors(), named);
}

struct SettingsFailure {
  const char* Name;
  emu::Faults Faults;
  const char* Reason;
};

// The failure path stays (no table, exit code 1), but the adapter is named
// with the reason.
TEST_F(HotplugTest, AdapterThatDoesNotAnswerOrRefusesIsNamed) {
  emu::Faults silent;
  silent.SilentGet = true;
  emu::Faults refusing;
  refusing.RefuseGet = true;
  const SettingsFailure cases[] = {
      {"silent", silent, " did not answer the settings request within 5 s."},
      {"refusing", refusing, " refused the settings request."},
  };
  for (const SettingsFailure& c : cases) {
    SCOPED_TRACE(c.Name);
    adapters.clear();
    ASSERT_TRUE(vm::WaitUntil(vm::NoHidrawNodes));
    Plug(AtPort(1));
    Plug(AtPort(2));
    adapters[1].Adapter->SetFaults(c.Faults);
    Vantorctl list({"list"});
    EXPECT_EQ(list.Wait(), 1);
    EXPECT_NE(list.Errors().find("Adapter at " + adapters[1].Nodes.Hidraw + c.Reason + "\n"),
              std::string::npos)
        << list.Errors();
  }
}

// A script's --adapter keeps naming the same adapter when the numbers change.
TEST_F(HotplugTest, AdapterByPortPathSurvivesARenumbering) {
  Plug(AtPort(1));
  Plug(AtPort(2));
  Plug(AtPort(3));
  ASSERT_TRUE(adapters[0].Adapter->Unplug());
  ASSERT_TRUE(vm::WaitUntil([&] { return !fs::exists(adapters[0].Nodes.Hidraw); }));

  Vantorctl list({"list"});
  EXPECT_EQ(list.LineStartingWith("Zel Vantor 2"),
            "Zel Vantor 2  (" + adapters[2].Nodes.Hidraw + ", " + PortPath(3) + ")");
  EXPECT_EQ(list.Wait(), 0) << list.Errors();

  const std::string profile = "/tmp/renumbered.ini";
  std::ofstream(profile) << "[GunProfile]\r\nUpEdge=40\r\n";
  const SettingsReport second = adapters[1].Adapter->Stored();
  for (const std::string& name : {PortPath(3), adapters[2].Nodes.Hidraw}) {
    SCOPED_TRACE(name);
    Vantorctl load({"profile", "load", profile, "--adapter", name, "--submit"});
    EXPECT_EQ(load.LineStartingWith("Zel Vantor 2"),
              "Zel Vantor 2: settings submitted and read back.");
    EXPECT_EQ(load.Wait(), 0) << load.Errors();
    GunSettings third{};
    DecodeSettingsReport(adapters[2].Adapter->Stored(), third);
    EXPECT_EQ(third.UpEdge, 40);
    EXPECT_EQ(adapters[1].Adapter->Stored(), second) << "the adapter now numbered 1 is untouched";
  }
  Vantorctl gone({"show", PortPath(1)});
  EXPECT_EQ(gone.Wait(), 1);
  EXPECT_EQ(gone.Errors(), "There is no adapter " + PortPath(1) + "; 2 adapters are listed.\n");
}

// An adapter whose mouse is a Generic Desktop Pointer collection is a mouse
// to the kernel: remap reads its buttons and types their keys, and players
// names its event node.
TEST_F(HotplugTest, RemapTypesTheKeysOfAnAdapterWhoseMouseIsAPointer) {
  emu::EmulatorOptions pointer = AtPort(1, "Space");
  pointer.Pointer = true;
  Plug(pointer);
  Vantorctl players({"players"});
  EXPECT_EQ(players.LineStartingWith("  mouse:"), "  mouse: " + adapters[0].Nodes.Event);
  EXPECT_EQ(players.Wait(), 0) << players.Errors();

  Vantorctl remap({"remap"});
  ASSERT_FALSE(remap.LineStartingWith("Turning the gun buttons into keys").empty())
      << remap.Errors();
  OpenKeyboardNode();
  ASSERT_TRUE(adapters[0].Adapter->SendMouse({0b001}));
  ASSERT_TRUE(adapters[0].Adapter->SendMouse({0b000}));
  EXPECT_EQ(KeysTyped(2), (std::vector<Key>{{KEY_SPACE, 1}, {KEY_SPACE, 0}}));
  remap.Stop();
  EXPECT_EQ(remap.Wait(), 0) << remap.Errors();
  EXPECT_EQ(remap.Errors(), "") << "no adapter without a mouse collection";
}

// Two guns keep their numbers by their ports, whichever is plugged in
// first: port 2 before port 10 (by number, not by text), in list, in
// players and in remap, and each types its own keys.
TEST_F(HotplugTest, EachPortKeepsItsNumberWhicheverAdapterIsPluggedInFirst) {
  Plug(AtPort(10, "b"));
  Plug(AtPort(2, "a"));
  const auto numbered = [&](const char* when) {
    SCOPED_TRACE(when);
    // adapters[0] is at port 10, adapters[1] at port 2, whatever their nodes.
    Vantorctl list({"list"});
    EXPECT_EQ(list.LineStartingWith("Zel Vantor 1"),
              "Zel Vantor 1  (" + adapters[1].Nodes.Hidraw + ", " + PortPath(2) + ")");
    EXPECT_EQ(list.LineStartingWith("Zel Vantor 2"),
              "Zel Vantor 2  (" + adapters[0].Nodes.Hidraw + ", " + PortPath(10) + ")");
    EXPECT_EQ(list.Wait(), 0) << list.Errors();

    Vantorctl players({"players"});
    EXPECT_EQ(players.LineStartingWith("Zel Vantor 1"), "Zel Vantor 1  " + PortPath(2));
    EXPECT_EQ(players.LineStartingWith("  mouse:"), "  mouse: " + adapters[1].Nodes.Event);
    EXPECT_EQ(players.LineStartingWith("Zel Vantor 2"), "Zel Vantor 2  " + PortPath(10));
    EXPECT_EQ(players.LineStartingWith("  mouse:"), "  mouse: " + adapters[0].Nodes.Event);
    EXPECT_EQ(players.Wait(), 0);
    EXPECT_EQ(players.Errors(), "") << "no key typed by both";

    Vantorctl remap({"remap"});
    EXPECT_EQ(remap.LineStartingWith("Zel Vantor 1:").substr(0, 26), "Zel Vantor 1: Button 1 a, ");
    EXPECT_EQ(remap.LineStartingWith("Zel Vantor 2:").substr(0, 26), "Zel Vantor 2: Button 1 b, ");
    ASSERT_FALSE(remap.LineStartingWith("Turning the gun buttons into keys").empty())
        << remap.Errors();
    if (keyboardNode >= 0) ::close(keyboardNode);
    OpenKeyboardNode();
    for (std::size_t i : {1u, 0u}) {
      ASSERT_TRUE(adapters[i].Adapter->SendMouse({0b001}));
      ASSERT_TRUE(adapters[i].Adapter->SendMouse({0b000}));
    }
    EXPECT_EQ(KeysTyped(4), (std::vector<Key>{{KEY_A, 1}, {KEY_A, 0}, {KEY_B, 1}, {KEY_B, 0}}));
    remap.Stop();
    EXPECT_EQ(remap.Wait(), 0) << remap.Errors();
    ::close(keyboardNode);
    keyboardNode = -1;
  };
  numbered("port 10 plugged in first");

  // Pulled out, then plugged in the other way round: the nodes change
  // hands, the numbers stay with the ports.
  ASSERT_TRUE(adapters[0].Adapter->Unplug());
  ASSERT_TRUE(adapters[1].Adapter->Unplug());
  ASSERT_TRUE(vm::WaitUntil(vm::NoHidrawNodes));
  Replug(adapters[1]);
  Replug(adapters[0]);
  numbered("port 2 plugged in first");
}

// Without /dev/uinput remap cannot type: it says so once and ends, and
// never claims to turn buttons into keys.
TEST_F(HotplugTest, RemapWithoutUinputSaysSoOnceAndEnds) {
  Plug(AtPort(1));
  ASSERT_EQ(::rename("/dev/uinput", "/dev/uinput.away"), 0);
  Vantorctl remap({"remap"});
  const std::string running = remap.LineStartingWith("Turning", std::chrono::seconds(2));
  EXPECT_EQ(running, "");
  if (!running.empty()) remap.Stop();  // a remap that runs on must not hold up the tests
  const int code = remap.Wait();
  ::rename("/dev/uinput.away", "/dev/uinput");
  EXPECT_EQ(code, 1);
  EXPECT_EQ(remap.Errors(),
            "Key presses are off: /dev/uinput cannot be opened: No such file or directory. Load "
            "the uinput module: sudo modprobe uinput.\n");
}

// The panel keeps its list until Refresh, but the adapter pulled out holds
// no descriptor of this process a moment later.
TEST_F(HotplugTest, PanelClosesThePulledOutAdaptersDescriptorsAtOnce) {
  // Keys of their own: two guns of one key would be said too.
  Plug(AtPort(1, "Space"));
  Plug(AtPort(2, "b"));
  HidrawBus bus;
  HidrawMouseSource mice;
  UinputKeyboard keyboard;
  KernelUeventMonitor monitor;
  ASSERT_EQ(monitor.Notice(), "");
  vm::NoWindow window;
  PanelController panel(bus, mice, keyboard, window, std::nullopt);
  panel.Start();
  ASSERT_EQ(panel.DeviceList().size(), 2u);
  const int before = vm::OpenDescriptorCount();

  ASSERT_TRUE(adapters[1].Adapter->Unplug());
  // The panel's loop: the monitor and the mice, as the window watches them.
  EXPECT_TRUE(vm::WaitUntil([&] {
    std::vector<pollfd> fds{{monitor.Fd(), POLLIN, 0}};
    for (int fd : mice.Fds()) fds.push_back({fd, POLLIN, 0});
    if (::poll(fds.data(), fds.size(), 20) > 0) {
      for (std::size_t i = 1; i < fds.size(); ++i)
        if (fds[i].revents) mice.ReadReady(fds[i].fd, panel.InputHandler());
      if (fds[0].revents) panel.OnNodeChanges(monitor.ReadChanges());
    }
    return vm::OpenDescriptorCount() == before - 3;
  })) << vm::OpenDescriptorCount()
      << " descriptors open, " << before << " before";
  EXPECT_EQ(window.Lines, std::vector<std::string>{"Zel Vantor 2 was unplugged."});
  EXPECT_EQ(panel.DeviceList().size(), 2u) << "listed until Refresh";
  EXPECT_EQ(mice.Fds().size(), 1u);
}

// "remap --games" killed with a game's profile in an adapter: the profile
// stays, with the settings from before in the record by the adapter's port
// path. The next "remap --games" puts them back first and says so, then
// SIGTERM leaves the adapter with them and no record. The game is a copy of
// vantorctl under a name of its own, running on a simulated adapter.
TEST_F(HotplugTest, RemapGamesPutsBackWhatAKilledRunLeft) {
  Plug(AtPort(1));
  const SettingsReport own = adapters[0].Adapter->Stored();
  testing_support::TempFolder folder;
  const fs::path profiles = folder / "Profiles";
  ::setenv("VANTOR_PROFILES_DIR", profiles.c_str(), 1);
  ::setenv("XDG_STATE_HOME", (folder / "state").c_str(), 1);
  const fs::path record = folder / "state" / "vantorpanel" / "settings-from-before";
  fs::create_directories(profiles);
  testing_support::WriteFile(profiles / "hotd.ini", "[GunProfile]\r\nUpEdge=40\r\n");
  {
    Vantorctl set({"games", "set", "vantor-game", "hotd", "--adapter", PortPath(1)});
    ASSERT_EQ(set.Wait(), 0) << set.Errors();
  }
  const fs::path gameFile = folder / "vantor-game";
  fs::copy_file("/bin/vantorctl", gameFile);
  auto game = std::make_unique<Vantorctl>(std::vector<std::string>{"--simulate", "1", "remap"},
                                          gameFile.c_str());
  const auto upEdge = [&] {
    GunSettings held;
    DecodeSettingsReport(adapters[0].Adapter->Stored(), held);
    return held.UpEdge;
  };

  {
    Vantorctl killed({"remap", "--games"});
    ASSERT_FALSE(
        killed.LineStartingWith("Zel Vantor 1 now uses the profile 'hotd' for vantor-game.")
            .empty())
        << killed.Errors();
    ASSERT_EQ(upEdge(), 40);
    ::kill(killed.Pid(), SIGKILL);
    killed.Wait();
  }
  EXPECT_EQ(upEdge(), 40) << "nothing puts back after SIGKILL";
  EXPECT_TRUE(fs::exists(record));
  game.reset();

  Vantorctl next({"remap", "--games"});
  EXPECT_FALSE(next.LineStartingWith("Zel Vantor 1 is back to its settings from before: the "
                                     "panel or remap that changed them ended without putting "
                                     "them back.")
                   .empty())
      << next.Errors();
  EXPECT_EQ(adapters[0].Adapter->Stored(), own);
  EXPECT_FALSE(fs::exists(record));
  next.Stop();
  EXPECT_EQ(next.Wait(), 0) << next.Errors();
  EXPECT_EQ(adapters[0].Adapter->Stored(), own);
  ::unsetenv("VANTOR_PROFILES_DIR");
  ::unsetenv("XDG_STATE_HOME");
}

}  // namespace
}  // namespace vantor
