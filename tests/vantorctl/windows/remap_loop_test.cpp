// "vantorctl remap" on Windows waits in a message loop that Ctrl+C ends;
// whatever the gun holds down at that moment must come up, or the keys stay
// down after the program.
//
// A program under wine has no console to raise Ctrl+C on itself: it asks
// for one with the line "Press Ctrl+C", and ctrl_c_driver.sh, which runs it,
// sends what wine turns into the console's Ctrl+C (SIGINT).
#include <windows.h>
#include <dbt.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <iostream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "device/discovery.h"
#include "device/owned_device_table.h"
#include "device/settings_report.h"
#include "device/simulated_hid_bus.h"
#include "device/windows/device_interface_monitor.h"
#include "input/button_flags.h"
#include "input/device_list_view.h"
#include "input/input_router.h"
#include "input/mouse_source.h"
#include "input/simulated_mouse_source.h"
#include "tests/support/recording_key_sink.h"
#include "tools/vantorctl/backends.h"
#include "tools/vantorctl/cli.h"
#include "tools/vantorctl/remap_adapters.h"

namespace vantor {
namespace {

using namespace ButtonFlags;
using testing::ElementsAre;

// One adapter's mouse that reports through the loop's window: the reports
// are posted to it as soon as the loop gives the window, and after the
// last one Last runs (the user's Ctrl+C, an unplugged mouse).
class PostedMice final : public MouseSource {
 public:
  static constexpr UINT kReport = WM_APP + 40;
  static constexpr UINT kUnplug = WM_APP + 41;

  PostedMice(std::string source, std::vector<std::uint16_t> reports)
      : m_source(std::move(source)), m_reports(std::move(reports)) {}

  void WatchAdapters(std::span<GunDevice* const>) override {}
  const std::vector<std::string>& Notices() const override { return m_notices; }
  std::string ListenOn(void* window) override {
    Window = static_cast<HWND>(window);
    for (std::uint16_t flags : m_reports) ::PostMessageW(Window, kReport, flags, 0);
    return {};
  }
  bool ReadWindowMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t,
                         MouseReportHandler& handler) override {
    if (message == kUnplug) {
      handler.OnReportsEnd(m_source);
      return true;
    }
    if (message != kReport) return false;
    handler.OnRawMouseInput({static_cast<std::uint16_t>(wParam), m_source});
    if (++m_handled == m_reports.size() && Last) Last();
    return true;
  }

  HWND Window = nullptr;
  std::function<void()> Last;

 private:
  std::string m_source;
  std::vector<std::uint16_t> m_reports;
  std::size_t m_handled = 0;
  std::vector<std::string> m_notices;
};

// Ends a loop that no Ctrl+C reaches (the program run without the driver),
// so that the test fails instead of waiting for ever.
class Deadline {
 public:
  explicit Deadline(std::chrono::seconds after) : m_thread(::GetCurrentThreadId()) {
    m_watch = std::thread([this, after] {
      std::unique_lock lock(m_mutex);
      if (!m_over.wait_for(lock, after, [this] { return m_done; })) {
        Passed = true;
        ::PostThreadMessageW(m_thread, WM_QUIT, 0, 0);
      }
    });
  }
  ~Deadline() {
    {
      std::lock_guard lock(m_mutex);
      m_done = true;
    }
    m_over.notify_one();
    m_watch.join();
  }
  std::atomic<bool> Passed{false};

 private:
  DWORD m_thread;
  std::mutex m_mutex;
  std::condition_variable m_over;
  bool m_done = false;
  std::thread m_watch;
};

class RemapLoopTest : public testing::Test {
 protected:
  void SetUp() override {
    adapter.DevicePath =
        "\\\\?\\hid#vid_0b9a&pid_016a&col02#7&1a2b3c4d&0&0001#{4d1e55b2-f16f-11cf-88cb-"
        "001111000030}";
    adapter.Settings.ButtonRemap1 = 10;  // Space
    adapter.Settings.ButtonRemap6 = 1;   // Up arrow
    loop = cli::MakeRemapLoop(err);
    ASSERT_NE(loop, nullptr) << err.str();
  }
  void RunUntilStopped(MouseSource& mice) {
    Deadline deadline(std::chrono::seconds(20));
    cli::TypeUntilStopped(*loop, mice, router, err, {});
    EXPECT_FALSE(deadline.Passed) << "no Ctrl+C came: run the test through ctrl_c_driver.sh";
  }

  GunDevice adapter;
  FixedDeviceList list{{&adapter}, &adapter};
  RecordingKeySink keys;
  InputRouter router{list, keys};
  std::ostringstream err;
  std::unique_ptr<cli::RemapLoop> loop;
};

void PressCtrlC() { std::cout << "Press Ctrl+C" << std::endl; }

TEST_F(RemapLoopTest, CtrlCWhileKeysAreHeldReleasesThem) {
  PostedMice mice(adapter.DevicePath, {Button1Down, Wheel});
  mice.Last = PressCtrlC;
  RunUntilStopped(mice);
  EXPECT_NE(mice.Window, nullptr);
  EXPECT_THAT(keys.Events, ElementsAre(Down(0x20, 0x39), Down(0x26, 0x48, true), Up(0x20, 0x39),
                                       Up(0x26, 0x48, true)));
  EXPECT_TRUE(keys.Held.empty());
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(loop->HowToStop(), "Ctrl+C");
}

TEST_F(RemapLoopTest, AMouseThatGoesAwayIsSaidAndItsKeysGoUp) {
  PostedMice mice(adapter.DevicePath, {Button1Down});
  mice.Last = [&mice] {
    ::PostMessageW(mice.Window, PostedMice::kUnplug, 0, 0);
    PressCtrlC();
  };
  RunUntilStopped(mice);
  EXPECT_THAT(keys.Events, ElementsAre(Down(0x20, 0x39), Up(0x20, 0x39)));
  EXPECT_EQ(err.str(),
            "An adapter's mouse went away; its buttons are no longer turned into keys.\n");
}

TEST_F(RemapLoopTest, CtrlCBeforeTheLoopRunsStillEndsIt) {
  PressCtrlC();
  PostedMice mice(adapter.DevicePath, {});
  RunUntilStopped(mice);
  EXPECT_TRUE(keys.Events.empty());
}

// Simulated adapters' mice whose reports come through the loop's window, and
// the steps of a test, each run by a message of its own: what one step does
// to the window (a device's arrival, told at once) is handled before the
// next step runs.
class SteppedMice final : public MouseSource {
 public:
  static constexpr UINT kStep = WM_APP + 42;

  explicit SteppedMice(std::vector<std::function<void(HWND, MouseReportHandler&)>> steps)
      : m_steps(std::move(steps)) {}

  void WatchAdapters(std::span<GunDevice* const> listed) override {
    Simulated.WatchAdapters(listed);
  }
  bool AlsoWatch(const GunDevice& adapter, std::string& notice) override {
    return Simulated.AlsoWatch(adapter, notice);
  }
  void StopWatching(std::string_view source, MouseReportHandler& handler) override {
    Simulated.StopWatching(source, handler);
  }
  const std::vector<std::string>& Notices() const override { return Simulated.Notices(); }
  std::string ListenOn(void* window) override {
    m_window = static_cast<HWND>(window);
    ::PostMessageW(m_window, kStep, 0, 0);
    return {};
  }
  bool ReadWindowMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t,
                         MouseReportHandler& handler) override {
    if (message != kStep) return false;
    if (wParam < m_steps.size()) {
      m_steps[wParam](m_window, handler);
      ::PostMessageW(m_window, kStep, wParam + 1, 0);
    }
    return true;
  }

  SimulatedMouseSource Simulated;

 private:
  std::vector<std::function<void(HWND, MouseReportHandler&)>> m_steps;
  HWND m_window = nullptr;
};

// The system's word of a HID interface that came or went, as it sends it.
void TellInterface(HWND window, WPARAM event) {
  DEV_BROADCAST_DEVICEINTERFACE_W broadcast{};
  broadcast.dbcc_size = sizeof broadcast;
  broadcast.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
  ::SendMessageW(window, WM_DEVICECHANGE, event, reinterpret_cast<LPARAM>(&broadcast));
}

// "remap" follows adapters as they come and go: one line each, the keys of
// one pulled out up at once, its handles closed, one plugged in typed for
// from its first report, the others typing all along.
TEST(RemapLoopHotplugTest, AnAdapterPulledOutAndPluggedInAgainIsFollowed) {
  SimulatedHidBus bus(2);
  GunSettings settings = ProfileDefaultSettings();
  settings.ButtonRemap1 = 10;  // Space
  bus.Adapters()[1].Stored = EncodeSettingsReport(settings);
  OwnedDeviceTable table(bus);
  ASSERT_TRUE(DiscoverDevices(bus, *table));
  const SimulatedAdapter pulled = bus.Adapters()[1];
  std::size_t openWhilePulledOut = 0;
  RecordingKeySink keys;
  std::ostringstream out, err;
  SteppedMice mice({
      [&](HWND, MouseReportHandler& handler) {
        EXPECT_TRUE(mice.Simulated.Inject("sim://adapter2", Button1Down, handler));
      },
      [&](HWND window, MouseReportHandler&) {
        bus.Adapters().pop_back();
        TellInterface(window, DBT_DEVICEREMOVECOMPLETE);
      },
      [&](HWND window, MouseReportHandler& handler) {
        openWhilePulledOut = bus.OpenHandleCount();
        EXPECT_FALSE(mice.Simulated.Inject("sim://adapter2", Button1Down, handler));
        TellInterface(window, DBT_DEVICEREMOVECOMPLETE);  // doubled: nothing more
        bus.Adapters().push_back(pulled);
        TellInterface(window, DBT_DEVICEARRIVAL);
      },
      [&](HWND, MouseReportHandler& handler) {
        EXPECT_TRUE(mice.Simulated.Inject("sim://adapter2", Button1Down, handler));
        PressCtrlC();
      },
  });
  const std::unique_ptr<cli::RemapLoop> loop = cli::MakeRemapLoop(err);
  ASSERT_NE(loop, nullptr) << err.str();
  DeviceInterfaceMonitor monitor;
  {
    cli::RemapAdapters adapters(bus, *table, mice, keys, out, err);
    cli::LoopSources hotplug;
    hotplug.Monitor = &monitor;
    monitor.ReportTo(
        [&](const std::vector<NodeChange>& changes) { adapters.OnNodeChanges(changes); });
    Deadline deadline(std::chrono::seconds(20));
    cli::TypeUntilStopped(*loop, mice, adapters.Router(), err, hotplug);
    EXPECT_FALSE(deadline.Passed) << "no Ctrl+C came: run the test through ctrl_c_driver.sh";
  }
  EXPECT_EQ(monitor.Notice(), "") << "the loop's window is registered";
  EXPECT_THAT(keys.Events,
              ElementsAre(Down(0x20, 0x39), Up(0x20, 0x39), Down(0x20, 0x39), Up(0x20, 0x39)));
  EXPECT_TRUE(keys.Held.empty());
  EXPECT_EQ(openWhilePulledOut, 2u) << "the first adapter's two handles, and no more";
  const std::string said = out.str();
  EXPECT_THAT(said, testing::StartsWith("Zel Vantor 2 was unplugged (sim://adapter2, sim-port-2).\n"
                                        "Zel Vantor 2 was plugged in (sim://adapter2, sim-port-2): "
                                        "Button 1 Space, "));
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;
  EXPECT_EQ(err.str(), "");
}

}  // namespace
}  // namespace vantor
