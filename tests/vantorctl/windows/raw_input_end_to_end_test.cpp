// The whole input path of the Windows build in one run, under wine on an X
// display: xdotool clicks and turns the wheel of the display's pointer, wine
// reports that as Raw Input of its HID mouse, vantorctl's remap loop hands
// each WM_INPUT to the Raw Input source, the device-name rule recognises the
// mouse as the listed adapter's, the router and the translator turn the
// buttons into keys, and SendInput types them into a window of the test's
// own, where they arrive as WM_KEYDOWN/WM_KEYUP. The loop ends on Ctrl+C
// with a button still down: its key must come up.
//
// Wine's mouse is named \\?\HID#VID_845E&PID_0001#0&0000&0&0#{...}: a
// collection of its own, without the "&ColNN" that an adapter's two
// collections carry, so the device-name rule would match it with no stored
// path. The test therefore gives it, from its real name, the name that the
// mouse collection of such an adapter has (\\?\HID#VID_845E&PID_0001&Col01#
// 0&0000&0&0#{...}), and lists the settings collection that goes with it.
//
// Ctrl+C comes from ctrl_c_driver.sh, which runs this program: asked for it
// with the line "Press Ctrl+C".
#include <windows.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "device/gun_device.h"
#include "input/device_list_view.h"
#include "input/input_router.h"
#include "input/key_table.h"
#include "input/windows/raw_input_mouse_source.h"
#include "input/windows/send_input_keyboard.h"
#include "tests/support/skip_outside_ci.h"
#include "tools/vantorctl/backends.h"
#include "tools/vantorctl/cli.h"

namespace vantor {
namespace {

using testing::IsEmpty;

// The remaps of the listed adapter, codes of the key table.
constexpr std::uint8_t kSpace = 10, kRightCtrl = 8, kLetterA = 35, kUpArrow = 1;

constexpr std::string_view kHidInterfaceClass = "{4d1e55b2-f16f-11cf-88cb-001111000030}";

struct Arrived {
  bool Up;
  Keystroke Stroke;
  bool operator==(const Arrived&) const = default;
  friend void PrintTo(const Arrived& a, std::ostream* os) {
    *os << (a.Up ? "up" : "down") << " vk 0x" << std::hex << a.Stroke.VirtualKey << " scan 0x"
        << a.Stroke.ScanCode << (a.Stroke.Extended ? " extended" : "") << std::dec;
  }
};

Arrived DownOf(std::uint8_t code) { return {false, *KeystrokeForCode(code)}; }
Arrived UpOf(std::uint8_t code) { return {true, *KeystrokeForCode(code)}; }

std::vector<Arrived>* g_arrived = nullptr;
// Once this many keys arrived, the test asks for Ctrl+C.
std::size_t g_askAfter = 0;

LRESULT CALLBACK RecordKeys(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN || message == WM_KEYUP) {
    const auto bits = static_cast<std::uint32_t>(lParam);
    g_arrived->push_back(
        {message == WM_KEYUP,
         {static_cast<std::uint16_t>(wParam), static_cast<std::uint16_t>((bits >> 16) & 0xFF),
          ((bits >> 24) & 1) != 0}});
    if (g_arrived->size() == g_askAfter) std::cout << "Press Ctrl+C" << std::endl;
    return 0;
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

// Raw Input's name for wine's HID mouse, found among the mice.
struct WineMouse {
  void* Device;
  std::string Name;
};

std::optional<WineMouse> FindWineMouse(const RawInputDevices& devices) {
  for (void* device : devices.Mice()) {
    std::array<char, kDeviceNameBufferSize> buffer;
    const std::string_view name = devices.NameOf(device, buffer);
    if (name.size() > 8 &&
        (name.substr(0, 8) == R"(\\?\HID#)" || name.substr(0, 8) == R"(\\?\hid#)"))
      return WineMouse{device, std::string(name)};
  }
  return std::nullopt;
}

// "\\?\HID#<ids>#<instance>#<class>" split at its '#'.
std::vector<std::string> Parts(const std::string& name) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream text(name);
  while (std::getline(text, part, '#')) parts.push_back(part);
  return parts;
}

// The system's mice and names, except that wine's mouse is called what an
// adapter's mouse collection is called.
class AdapterFormNames final : public RawInputDevices {
 public:
  AdapterFormNames(const RawInputDevices& system, void* wineMouse)
      : m_system(system), m_wineMouse(wineMouse) {}

  std::vector<void*> Mice() const override { return m_system.Mice(); }
  std::string_view NameOf(void* device,
                          std::array<char, kDeviceNameBufferSize>& buffer) const override {
    const std::string_view name = m_system.NameOf(device, buffer);
    if (device != m_wineMouse || name.empty()) return name;
    const std::vector<std::string> parts = Parts(std::string(name));
    if (parts.size() != 4) return {};
    const std::string renamed = parts[0] + '#' + parts[1] + "&Col01#" + parts[2] + '#' + parts[3];
    const std::size_t length = renamed.copy(buffer.data(), buffer.size() - 1);
    buffer[length] = '\0';
    return {buffer.data(), length};
  }

 private:
  const RawInputDevices& m_system;
  void* m_wineMouse;
};

// The path of the settings collection of the adapter whose mouse is that:
// collection 2, an instance that ends in 1, the HID interface class, in the
// letter case of the device-setup library.
std::string SettingsCollectionPath(const std::string& mouseName) {
  const std::vector<std::string> parts = Parts(mouseName);
  std::string instance = parts[2];
  instance.back() = '1';
  std::string path = parts[0] + '#' + parts[1] + "&col02#" + instance + '#';
  for (char& c : path) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return path + std::string(kHidInterfaceClass);
}

// Runs a program of the build machine (wine starts Linux programs too); it
// runs on alone.
bool StartLinuxCommand(const std::string& command) {
  std::string line = "/bin/sh -c \"" + command + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!::CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
    return false;
  if (process.hThread) ::CloseHandle(process.hThread);
  if (process.hProcess) ::CloseHandle(process.hProcess);
  return true;
}

// The source as the loop sees it, with the clicks started once the loop
// has given it its window: none of them comes before the registration.
class ClicksOnceListening final : public MouseSource {
 public:
  ClicksOnceListening(RawInputMouseSource& mice, std::string clicks)
      : m_mice(mice), m_clicks(std::move(clicks)) {}

  void WatchAdapters(std::span<GunDevice* const> listed) override { m_mice.WatchAdapters(listed); }
  const std::vector<std::string>& Notices() const override { return m_mice.Notices(); }
  std::string ListenOn(void* window) override {
    std::string refused = m_mice.ListenOn(window);
    Started = StartLinuxCommand(m_clicks);
    return refused;
  }
  bool ReadWindowMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam,
                         MouseReportHandler& handler) override {
    return m_mice.ReadWindowMessage(message, wParam, lParam, handler);
  }

  bool Started = false;

 private:
  RawInputMouseSource& m_mice;
  std::string m_clicks;
};

void Pump(std::chrono::milliseconds until) {
  const auto end = std::chrono::steady_clock::now() + until;
  while (std::chrono::steady_clock::now() < end) {
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&message);
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

// Ends the loop with WM_QUIT when no Ctrl+C came in time, so that the test
// fails instead of waiting for ever.
class Deadline {
 public:
  explicit Deadline(std::chrono::seconds after) : m_thread(::GetCurrentThreadId()) {
    m_event = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    m_watch = std::thread([this, after] {
      const auto ms = static_cast<DWORD>(std::chrono::milliseconds(after).count());
      if (::WaitForSingleObject(m_event, ms) == WAIT_TIMEOUT) {
        Passed = true;
        ::PostThreadMessageW(m_thread, WM_QUIT, 0, 0);
      }
    });
  }
  ~Deadline() {
    ::SetEvent(m_event);
    m_watch.join();
    ::CloseHandle(m_event);
  }
  std::atomic<bool> Passed{false};

 private:
  DWORD m_thread;
  HANDLE m_event;
  std::thread m_watch;
};

class RawInputEndToEnd : public testing::Test {
 protected:
  void SetUp() override {
    if (::GetEnvironmentVariableA("DISPLAY", nullptr, 0) == 0) {
      SKIP_OUTSIDE_CI() << "no X display: xdotool has no pointer to move";
    }
    if (::GetFileAttributesA("/usr/bin/xdotool") == INVALID_FILE_ATTRIBUTES) {
      SKIP_OUTSIDE_CI() << "xdotool is not installed (scripts/install-deps-windows)";
    }
    g_arrived = &arrived;
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = RecordKeys;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"VantorRawInputEndToEnd";
    windowClass.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    ::RegisterClassW(&windowClass);
    window = ::CreateWindowExW(0, windowClass.lpszClassName, L"raw input end to end",
                               WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300, nullptr,
                               nullptr, windowClass.hInstance, nullptr);
    ASSERT_NE(window, nullptr) << "no window: " << ::GetLastError();
    ::SetForegroundWindow(window);
    ::SetFocus(window);
    Pump(std::chrono::milliseconds(300));
    ASSERT_EQ(::GetFocus(), window) << "the test window did not get the keyboard focus";
  }
  void TearDown() override {
    ReleaseTheButton();
    if (window) ::DestroyWindow(window);
    g_arrived = nullptr;
  }

  // The display's button 1, which the clicks leave down, goes up for the
  // programs after this one; the keys have arrived by the end.
  void ReleaseTheButton() {
    if (!clicked) return;
    clicked = false;
    StartLinuxCommand("xdotool mouseup 1");
    Pump(std::chrono::milliseconds(500));
  }

  HWND window = nullptr;
  std::vector<Arrived> arrived;
  bool clicked = false;
};

TEST_F(RawInputEndToEnd, ClicksAndWheelOfTheListedMouseArriveAsItsKeysAndCtrlCLetsGoOfThem) {
  const SystemRawInputDevices system;
  const std::optional<WineMouse> wineMouse = FindWineMouse(system);
  ASSERT_TRUE(wineMouse) << "Raw Input lists no HID mouse: is this wine?";
  const AdapterFormNames names(system, wineMouse->Device);

  GunDevice adapter;
  adapter.DevicePath = SettingsCollectionPath(wineMouse->Name);
  adapter.Settings.ButtonRemap1 = kSpace;
  adapter.Settings.ButtonRemap2 = kRightCtrl;  // the right button
  adapter.Settings.ButtonRemap3 = kLetterA;    // the middle button
  adapter.Settings.ButtonRemap6 = kUpArrow;
  FixedDeviceList list({&adapter}, &adapter);
  SendInputKeyboard keyboard;
  InputRouter router(list, keyboard);

  std::ostringstream err;
  const std::unique_ptr<cli::RemapLoop> loop = cli::MakeRemapLoop(err);
  ASSERT_NE(loop, nullptr) << err.str();
  {
    RawInputMouseSource mice(names);
    GunDevice* listed[] = {&adapter};
    mice.WatchAdapters(listed);
    EXPECT_THAT(mice.Notices(), IsEmpty()) << "the listed adapter's mouse was not recognised";

    // Over the middle of the test's window, where the clicks keep its focus.
    RECT area;
    ::GetWindowRect(window, &area);
    const int x = (area.left + area.right) / 2, y = (area.top + area.bottom) / 2;
    // The wheel key is held until the adapter's next report without the
    // wheel: the movement. Button 1 stays down at the end.
    g_askAfter = 9;
    const std::string clicks = "xdotool mousemove " + std::to_string(x) + ' ' + std::to_string(y) +
                               " sleep 0.2 click 1 sleep 0.1 click 3 sleep 0.1 click 2 sleep 0.1"
                               " click 4 sleep 0.1 mousemove_relative 3 0 sleep 0.1 mousedown 1";
    ClicksOnceListening clicking(mice, clicks);

    Deadline deadline(std::chrono::seconds(30));
    cli::TypeUntilStopped(*loop, clicking, router, err, {});
    clicked = clicking.Started;
    ASSERT_TRUE(clicking.Started) << "xdotool did not start: " << ::GetLastError();
    EXPECT_FALSE(deadline.Passed) << "not all keys came: " << testing::PrintToString(arrived);
    EXPECT_EQ(err.str(), "");
  }
  ReleaseTheButton();

  EXPECT_EQ(keyboard.Refused(), 0u);
  EXPECT_EQ(arrived,
            (std::vector<Arrived>{DownOf(kSpace), UpOf(kSpace), DownOf(kRightCtrl),
                                  UpOf(kRightCtrl), DownOf(kLetterA), UpOf(kLetterA),
                                  DownOf(kUpArrow), UpOf(kUpArrow), DownOf(kSpace), UpOf(kSpace)}));
  for (std::uint8_t code : {kSpace, kRightCtrl, kLetterA, kUpArrow})
    EXPECT_FALSE(::GetKeyState(KeystrokeForCode(code)->VirtualKey) & 0x8000)
        << "key code " << int(code) << " is still down";
}

}  // namespace
}  // namespace vantor
