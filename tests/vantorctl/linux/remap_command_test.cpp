// "vantorctl remap" stops on SIGINT or SIGTERM; whatever the gun holds down
// at that moment must come up, or the keys stay down after the program.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>

#include "device/discovery.h"
#include "device/owned_device_table.h"
#include "device/settings_report.h"
#include "device/simulated_hid_bus.h"
#include "input/button_flags.h"
#include "input/device_list_view.h"
#include "input/input_router.h"
#include "input/key_table.h"
#include "input/mouse_source.h"
#include "input/simulated_mouse_source.h"
#include "tests/support/recording_key_sink.h"
#include "tools/vantorctl/backends.h"
#include "tools/vantorctl/cli.h"
#include "tools/vantorctl/remap_adapters.h"

namespace vantor {
namespace {

using namespace ButtonFlags;

// One adapter's mouse behind a pipe: each report written to it is read
// once the loop finds the pipe readable, and then Afterwards runs.
class PipeMice final : public MouseSource {
 public:
  // Only the read end is handed out through Fds(). Both ends are non-blocking, so ReadReady stops
  // once the pipe is drained instead of waiting.
  explicit PipeMice(std::string source) : m_source(std::move(source)) {
    // If pipe2 fails, Fds() stays empty and both descriptors stay at -1.
    if (::pipe2(m_pipe, O_NONBLOCK | O_CLOEXEC) == 0) m_fds = {m_pipe[0]};
  }
  ~PipeMice() override {
    ::close(m_pipe[0]);
    ::close(m_pipe[1]);
  }
  void WatchAdapters(std::span<GunDevice* const>) override {}
  std::vector<int> Fds() const override { return m_fds; }
  // Each whole two-byte write becomes one OnRawMouseInput, tagged with the path given at
  // construction. A short read, or EAGAIN once the pipe is empty, ends the loop.
  bool ReadReady(int fd, MouseReportHandler& handler) override {
    std::uint16_t flags = 0;
    while (::read(fd, &flags, sizeof flags) == static_cast<ssize_t>(sizeof flags)) {
      handler.OnRawMouseInput({flags, m_source});
      // Runs after each report, so a hook that raises a signal does so only after the router has
      // seen that report.
      if (Afterwards) Afterwards();
    }
    return true;
  }
  const std::vector<std::string>& Notices() const override { return m_notices; }

  // True only when the whole value went in.
  bool Send(std::uint16_t flags) {
    return ::write(m_pipe[1], &flags, sizeof flags) == static_cast<ssize_t>(sizeof flags);
  }
  std::function<void()> Afterwards;

 private:
  std::string m_source;
  int m_pipe[2] = {-1, -1};
  std::vector<int> m_fds;
  std::vector<std::string> m_notices;
};

// One report presses button 1 and the wheel together. The test then sends itself SIGTERM, and
// TypeUntilStopped must release both keys before it returns.
TEST(RemapCommandTest, SigtermWhileKeysAreHeldReleasesThem) {
  GunDevice adapter;
  adapter.DevicePath = "/dev/hidraw3";
  // Remap code 10 appears below as vk 0x20, scan 0x39. Code 1 appears as vk 0x26, scan 0x48,
  // extended. The Wheel flag is what presses the ButtonRemap6 key.
  adapter.Settings.ButtonRemap1 = 10;  // Space
  adapter.Settings.ButtonRemap6 = 1;   // Up arrow
  FixedDeviceList list({&adapter}, &adapter);
  RecordingKeySink keys;
  InputRouter router(list, keys);
  std::ostringstream err;
  // vantorctl's own wait: SIGTERM arrives through it for this test too.
  const std::unique_ptr<cli::RemapLoop> loop = cli::MakeRemapLoop(err);
  ASSERT_NE(loop, nullptr) << err.str();
  PipeMice mice(adapter.DevicePath);
  // Written before the loop starts, so the pipe is already readable on the loop's first wait.
  ASSERT_TRUE(mice.Send(Button1Down | Wheel));
  // Because the hook is set before the loop runs, the signal arrives from inside ReadReady while
  // both keys are held.
  mice.Afterwards = [] { ::kill(::getpid(), SIGTERM); };

  cli::TypeUntilStopped(*loop, mice, router, err, {});
  // No report releases anything, so both ups come from the stop, in the same order as the downs.
  EXPECT_THAT(keys.Events, testing::ElementsAre(Down(0x20, 0x39), Down(0x26, 0x48, true),
                                                Up(0x20, 0x39), Up(0x26, 0x48, true)));
  EXPECT_TRUE(keys.Held.empty());
  EXPECT_EQ(err.str(), "");
}

// Settings whose button 1 types Space.
SettingsReport WithSpace() {
  // Starts from the profile defaults, so button 1 is the only setting that differs.
  GunSettings s = ProfileDefaultSettings();
  s.ButtonRemap1 = KeyCodeFromName("Space");
  return EncodeSettingsReport(s);
}

// An adapter plugged in at path, with WithSpace's settings.
SimulatedAdapter PluggedAt(const std::string& path) {
  SimulatedAdapter adapter;
  adapter.Path = path;
  // Every adapter made here shares this port path, and the plug-in lines print it.
  adapter.PortPath = "sim-port-9";
  adapter.Stored = WithSpace();
  return adapter;
}

// "remap" over simulated adapters that come and go: the lines it prints,
// the keys of the one that went, and what it opens.
class RemapHotplugTest : public testing::Test {
 protected:
  // The two adapters are discovered before RemapAdapters is made, so it starts with both listed.
  RemapHotplugTest() : bus(2), table(bus) {
    for (SimulatedAdapter& adapter : bus.Adapters()) adapter.Stored = WithSpace();
    EXPECT_TRUE(DiscoverDevices(bus, *table));
    adapters = std::make_unique<cli::RemapAdapters>(bus, *table, mice, keys, out, err);
  }
  // The adapter is put on the bus before the Added change reaches RemapAdapters. With silent set,
  // its settings request goes unanswered.
  void PlugIn(const std::string& path, bool silent = false) {
    SimulatedAdapter adapter = PluggedAt(path);
    adapter.SilentGet = silent;
    bus.Adapters().push_back(adapter);
    adapters->OnNodeChanges({{NodeChange::Action::Added, NodeChange::Kind::Settings, path}});
  }
  // Removed from the bus first and reported afterwards, so the Removed change finds the node
  // already gone.
  void Unplug(const std::string& path) {
    std::erase_if(bus.Adapters(), [&](const SimulatedAdapter& a) { return a.Path == path; });
    adapters->OnNodeChanges({{NodeChange::Action::Removed, NodeChange::Kind::Settings, path}});
  }
  // Injects straight into the router that RemapAdapters owns. Returns false for a path that is not
  // listened to.
  bool Press(const std::string& path, std::uint16_t flags) {
    return mice.Inject(path, flags, adapters->Router());
  }

  SimulatedHidBus bus;
  OwnedDeviceTable table;
  SimulatedMouseSource mice;
  RecordingKeySink keys;
  std::ostringstream out, err;
  std::unique_ptr<cli::RemapAdapters> adapters;  // goes before the table it was given
};

// Button 1 is still held on adapter 2 when it goes, so the unplug itself must release that key.
TEST_F(RemapHotplugTest, UnpluggedAdapterGoesWithItsKeysAndHandles) {
  ASSERT_TRUE(Press("sim://adapter2", Button1Down));
  Unplug("sim://adapter2");
  EXPECT_EQ(out.str(), "Zel Vantor 2 was unplugged (sim://adapter2, sim-port-2).\n");
  EXPECT_THAT(keys.Events, testing::ElementsAre(Down(0x20, 0x39), Up(0x20, 0x39)));
  EXPECT_EQ(bus.OpenHandleCount(), 2u) << "the other adapter's two collections only";
  EXPECT_FALSE(Press("sim://adapter2", Button1Up)) << "no longer listened to";
  EXPECT_THAT(adapters->ListedDevices(), testing::SizeIs(1));
  ASSERT_TRUE(Press("sim://adapter1", Button1Down));
  EXPECT_EQ(keys.Events.size(), 3u) << "the other goes on typing";
  Unplug("sim://adapter2");
  EXPECT_EQ(out.str(), "Zel Vantor 2 was unplugged (sim://adapter2, sim-port-2).\n") << "said once";
}

// Adapter 1's removal frees number 1, and the new adapter takes it instead of 3.
TEST_F(RemapHotplugTest, PluggedInAdapterIsReadListedAndTypes) {
  Unplug("sim://adapter1");
  // Clears the unplug line so that only the plug-in line is compared.
  out.str("");
  PlugIn("sim://adapter7");
  EXPECT_EQ(
      out.str(),
      "Zel Vantor 1 was plugged in (sim://adapter7, sim-port-9): Button 1 Space, Button 2 nil, "
      "Button 3 nil, Button 4 nil, Button 5 nil, Wheel Up/Down nil\n")
      << "the free number";
  ASSERT_TRUE(Press("sim://adapter7", Button1Down));
  ASSERT_TRUE(Press("sim://adapter7", Button1Up));
  EXPECT_THAT(keys.Events, testing::ElementsAre(Down(0x20, 0x39), Up(0x20, 0x39)));
  PlugIn("sim://adapter7");
  EXPECT_THAT(adapters->ListedDevices(), testing::SizeIs(2)) << "known already";
}

// The bus changes without any per-node events, so only the Rescan can notice the change. The
// unplug is reported before the plug-in, and the new adapter again takes number 1.
TEST_F(RemapHotplugTest, RescanFindsWhatCameAndWentUnseen) {
  std::erase_if(bus.Adapters(),
                [](const SimulatedAdapter& a) { return a.Path == "sim://adapter1"; });
  SimulatedAdapter third;
  third.Path = "sim://adapter3";
  third.PortPath = "sim-port-3";
  third.Stored = WithSpace();
  bus.Adapters().push_back(third);
  adapters->OnNodeChanges({{NodeChange::Action::Rescan, NodeChange::Kind::Settings, {}}});
  EXPECT_EQ(
      out.str(),
      "Zel Vantor 1 was unplugged (sim://adapter1, sim-port-1).\n"
      "Zel Vantor 1 was plugged in (sim://adapter3, sim-port-3): Button 1 Space, Button 2 nil, "
      "Button 3 nil, Button 4 nil, Button 5 nil, Wheel Up/Down nil\n");
  EXPECT_TRUE(Press("sim://adapter3", Button1Down));
}

// A collection that is not an adapter appears, together with a Settings change and a Buttons
// change for it.
TEST_F(RemapHotplugTest, OtherDevicesAreNeverOpened) {
  bus.AddCollection({"/dev/hidraw9", 0x046D, 0xC077, 1, 2});
  adapters->OnNodeChanges(
      {{NodeChange::Action::Added, NodeChange::Kind::Settings, "/dev/hidraw9"},
       {NodeChange::Action::Added, NodeChange::Kind::Buttons, "/dev/input/event9"}});
  EXPECT_EQ(out.str(), "");
  // Counts every open of that path, so even an open that was closed again at once would fail the
  // test.
  EXPECT_EQ(std::count(bus.OpenedPaths().begin(), bus.OpenedPaths().end(), "/dev/hidraw9"), 0);
  EXPECT_THAT(adapters->ListedDevices(), testing::SizeIs(2));
}

// The two listed adapters hold four handles, so a count of four means the failed read kept none of
// its own open.
TEST_F(RemapHotplugTest, SilentAdapterPluggedInIsNamedAndLeftOut) {
  PlugIn("sim://adapter5", true);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(),
            "Adapter at sim://adapter5 did not answer the settings request within 5 s.\n");
  EXPECT_THAT(adapters->ListedDevices(), testing::SizeIs(2));
  EXPECT_EQ(bus.OpenHandleCount(), 4u) << "its handles closed again";
}

// The simulated bus used from the loop's thread and a reading thread at
// once, as the hidraw bus is: every call under one lock, and the settings
// request of one path held at a gate until the test opens it.
class GatedBus final : public HidBus {
 public:
  // Each call forwards to the wrapped bus under m_lock. Only GetFeature can wait, and it gives up
  // m_lock while it waits, so other threads' calls go on meanwhile.
  explicit GatedBus(SimulatedHidBus& bus) : m_bus(bus) {}
  // Applies to the next GetFeature on that path; only one path can be held at a time.
  void Hold(const std::string& path) {
    std::lock_guard lock(m_lock);
    m_held = path;
  }
  // Clears the path under the lock, then wakes every waiting GetFeature outside it, so they can
  // take the lock at once.
  void Release() {
    {
      std::lock_guard lock(m_lock);
      m_held.clear();
    }
    m_gate.notify_all();
  }
  template <typename Edit>
  void Change(Edit change) {
    std::lock_guard lock(m_lock);
    change(m_bus);
  }

  bool Enumerate(std::vector<HidCollectionInfo>& collections) override {
    std::lock_guard lock(m_lock);
    return m_bus.Enumerate(collections);
  }
  HidHandle Open(const std::string& path, int* error) override {
    std::lock_guard lock(m_lock);
    const HidHandle handle = m_bus.Open(path, error);
    // GetFeature receives only the handle, so each handle's path is kept here to compare with the
    // held one.
    m_paths[handle] = path;
    return handle;
  }
  std::string DescribeOpenError(int error) const override { return m_bus.DescribeOpenError(error); }
  int GetFeature(HidHandle handle, std::span<std::uint8_t> report) override {
    std::unique_lock lock(m_lock);
    // Bounded, so that a read made on the caller's thread ends the test
    // with a failure instead of a hang.
    m_gate.wait_for(lock, std::chrono::seconds(5),
                    [&] { return m_held.empty() || m_paths[handle] != m_held; });
    // Reached after Release, after five seconds, or at once for any other path; the read goes
    // ahead in every case.
    return m_bus.GetFeature(handle, report);
  }
  bool SetFeature(HidHandle handle, std::span<const std::uint8_t> report) override {
    std::lock_guard lock(m_lock);
    return m_bus.SetFeature(handle, report);
  }
  void Close(HidHandle handle) override {
    std::lock_guard lock(m_lock);
    m_bus.Close(handle);
  }

 private:
  SimulatedHidBus& m_bus;
  std::mutex m_lock;
  std::condition_variable m_gate;
  std::string m_held;
  std::map<HidHandle, std::string> m_paths;
};

// "remap" as it runs on Linux: an adapter plugged in is read beside the
// loop, and listed once the loop is woken.
class RemapReadOffTheLoopTest : public testing::Test {
 protected:
  // simulated, bus and table are declared in that order, so each is built before the object that
  // wraps it.
  RemapReadOffTheLoopTest() : simulated(2), bus(simulated), table(bus) {
    for (SimulatedAdapter& adapter : simulated.Adapters()) adapter.Stored = WithSpace();
    EXPECT_TRUE(DiscoverDevices(bus, *table));
    adapters = std::make_unique<cli::RemapAdapters>(bus, *table, mice, keys, out, err);
    // Stands in for waking the loop: it counts each call under wakeLock and notifies woken.
    adapters->ReadOffTheLoop([this] {
      std::lock_guard lock(wakeLock);
      ++wakes;
      woken.notify_all();
    });
  }
  // Opens the gate, so a reading thread still waiting in GetFeature can finish before the members
  // are destroyed.
  ~RemapReadOffTheLoopTest() override { bus.Release(); }
  void PlugIn(const std::string& path) {
    bus.Change([&](SimulatedHidBus& b) { b.Adapters().push_back(PluggedAt(path)); });
    adapters->OnNodeChanges({{NodeChange::Action::Added, NodeChange::Kind::Settings, path}});
  }
  void Unplug(const std::string& path) {
    bus.Change([&](SimulatedHidBus& b) {
      std::erase_if(b.Adapters(), [&](const SimulatedAdapter& a) { return a.Path == path; });
    });
    adapters->OnNodeChanges({{NodeChange::Action::Removed, NodeChange::Kind::Settings, path}});
  }
  // What the loop does when it is woken: false when no wake came.
  bool TakeReadsOnceWoken() {
    std::unique_lock lock(wakeLock);
    // Because wakes is a count, a wake rung before this wait starts is not lost.
    if (!woken.wait_for(lock, std::chrono::seconds(10), [&] { return wakes > 0; })) return false;
    --wakes;
    lock.unlock();
    // Called with wakeLock released, as the loop would call it after its wait.
    adapters->OnReadsDone();
    return true;
  }
  bool Press(const std::string& path, std::uint16_t flags) {
    return mice.Inject(path, flags, adapters->Router());
  }

  SimulatedHidBus simulated;
  GatedBus bus;
  OwnedDeviceTable table;
  SimulatedMouseSource mice;
  RecordingKeySink keys;
  std::ostringstream out, err;
  std::mutex wakeLock;
  std::condition_variable woken;
  int wakes = 0;
  std::unique_ptr<cli::RemapAdapters> adapters;  // goes before the table it was given
};

// Adapter 7's settings request waits at the gate until Release, and adapter 1 must keep typing
// meanwhile.
TEST_F(RemapReadOffTheLoopTest, AnAdapterSlowToAnswerHoldsUpNoOtherAdaptersKeys) {
  bus.Hold("sim://adapter7");
  PlugIn("sim://adapter7");
  // A second event for the same node starts no second read.
  adapters->OnNodeChanges(
      {{NodeChange::Action::Added, NodeChange::Kind::Settings, "sim://adapter7"}});
  EXPECT_EQ(out.str(), "") << "not read yet";
  ASSERT_TRUE(Press("sim://adapter1", Button1Down)) << "typing while the new one is read";
  ASSERT_TRUE(Press("sim://adapter1", Button1Up));
  EXPECT_THAT(keys.Events, testing::ElementsAre(Down(0x20, 0x39), Up(0x20, 0x39)));

  bus.Release();
  ASSERT_TRUE(TakeReadsOnceWoken());
  // The new adapter gets number 3, because both earlier adapters are still listed.
  EXPECT_EQ(
      out.str(),
      "Zel Vantor 3 was plugged in (sim://adapter7, sim-port-9): Button 1 Space, Button 2 nil, "
      "Button 3 nil, Button 4 nil, Button 5 nil, Wheel Up/Down nil\n");
  EXPECT_TRUE(Press("sim://adapter7", Button1Down));
  EXPECT_EQ(keys.Events.size(), 3u);
  EXPECT_EQ(err.str(), "");
}

// The node goes while its read is held, so the read that ends afterwards must find it gone and
// list nothing.
TEST_F(RemapReadOffTheLoopTest, AnAdapterPulledOutWhileBeingReadIsNeverListed) {
  bus.Hold("sim://adapter7");
  PlugIn("sim://adapter7");
  Unplug("sim://adapter7");
  bus.Release();
  // Even a read that lists nothing still rings the wake.
  ASSERT_TRUE(TakeReadsOnceWoken());
  EXPECT_EQ(out.str(), "");
  EXPECT_THAT(adapters->ListedDevices(), testing::SizeIs(2));
  EXPECT_EQ(simulated.OpenHandleCount(), 4u) << "what its read opened is closed again";
  EXPECT_FALSE(Press("sim://adapter7", Button1Down));
}

// The wait of remap takes a wake rung on another thread, and hands it to
// the loop's own thread.
TEST(RemapLoopTest, AWakeFromAnotherThreadReachesTheLoop) {
  // The wake is rung on a second thread. Its callback sends SIGTERM, so TypeUntilStopped returns
  // only after the callback has run.
  std::ostringstream err;
  const std::unique_ptr<cli::RemapLoop> loop = cli::MakeRemapLoop(err);
  ASSERT_NE(loop, nullptr) << err.str();
  const std::unique_ptr<cli::LoopWake> wake = cli::MakeLoopWake();
  ASSERT_NE(wake, nullptr);
  const std::thread::id loopThread = std::this_thread::get_id();
  std::thread::id calledOn;
  int calls = 0;
  cli::LoopSources watch;
  watch.Wake = wake.get();
  wake->OnWoken([&] {
    calledOn = std::this_thread::get_id();
    ++calls;
    ::kill(::getpid(), SIGTERM);
  });
  // Started before TypeUntilStopped, so the wake may come before the loop waits or while it waits,
  // and either case must reach the loop.
  std::thread ringer([&] { wake->Wake(); });
  PipeMice mice("/dev/hidraw3");
  // No adapters, and a pipe that is never written, so only the wake can end the wait.
  FixedDeviceList list({}, nullptr);
  RecordingKeySink keys;
  InputRouter router(list, keys);
  cli::TypeUntilStopped(*loop, mice, router, err, watch);
  ringer.join();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(calledOn, loopThread);
  EXPECT_EQ(err.str(), "");
}

}  // namespace
}  // namespace vantor
