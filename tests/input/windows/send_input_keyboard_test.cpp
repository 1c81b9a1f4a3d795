// The key sink's keystrokes arrive in a window of the test's own as
// WM_KEYDOWN/WM_KEYUP (WM_SYSKEY... for Alt and F10) carrying the key
// table's virtual key, scan code and extended bit. Needs a display.
#include "input/windows/send_input_keyboard.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "input/key_table.h"

namespace vantor {
namespace {

// One key message as the window got it: up or down, and the keystroke rebuilt from wParam and
// lParam.
struct Arrived {
  bool Up;
  Keystroke Stroke;
  bool operator==(const Arrived&) const = default;
  friend void PrintTo(const Arrived& a, std::ostream* os) {
    *os << (a.Up ? "up" : "down") << " vk 0x" << std::hex << a.Stroke.VirtualKey << " scan 0x"
        << a.Stroke.ScanCode << (a.Stroke.Extended ? " extended" : "") << std::dec;
  }
};

// The window procedure is a plain function, so it reaches the fixture's vector through this
// pointer, set in SetUp and cleared in TearDown.
std::vector<Arrived>* g_arrived = nullptr;

LRESULT CALLBACK RecordKeys(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP: {
      // In key messages bits 16 to 23 of lParam hold the scan code and bit 24 the extended flag.
      const auto bits = static_cast<std::uint32_t>(lParam);
      g_arrived->push_back(
          {message == WM_KEYUP || message == WM_SYSKEYUP,
           {static_cast<std::uint16_t>(wParam), static_cast<std::uint16_t>((bits >> 16) & 0xFF),
            ((bits >> 24) & 1) != 0}});
      return 0;  // no menu mode for Alt, no default handling at all
    }
    default:
      return ::DefWindowProcW(window, message, wParam, lParam);
  }
}

class KeyWindow : public testing::Test {
 protected:
  // The result of RegisterClassW is not checked: in later tests the class already exists and
  // creating the window still works.
  void SetUp() override {
    g_arrived = &arrived;
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = RecordKeys;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"VantorKeySinkTest";
    ::RegisterClassW(&windowClass);
    window = ::CreateWindowExW(0, windowClass.lpszClassName, L"key sink test",
                               WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200, nullptr, nullptr,
                               windowClass.hInstance, nullptr);
    ASSERT_NE(window, nullptr) << "no window: is there a display?";
    ::SetForegroundWindow(window);
    ::SetFocus(window);
    // Pumping lets the activation and focus messages be handled before focus is checked; arrived
    // is then cleared so nothing from that phase counts.
    Pump(std::chrono::milliseconds(300));
    ASSERT_EQ(::GetFocus(), window) << "the test window did not get the keyboard focus";
    arrived.clear();
  }
  void TearDown() override {
    if (window) ::DestroyWindow(window);
    g_arrived = nullptr;
  }

  // Handles messages until `until` has passed or `count` keys arrived.
  void Pump(std::chrono::milliseconds until, std::size_t count = SIZE_MAX) {
    // Drains every queued message, then waits up to 10 ms for more; stops at the deadline or once
    // count keys arrived, and the SIZE_MAX default makes it run the full time.
    const auto end = std::chrono::steady_clock::now() + until;
    while (std::chrono::steady_clock::now() < end && arrived.size() < count) {
      MSG message;
      while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
      }
      ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
  }

  HWND window = nullptr;
  std::vector<Arrived> arrived;
};

// Every table key except code 0 is sent down then up, and the same pairs must arrive in the same
// order, within five seconds at most.
TEST_F(KeyWindow, EveryKeyOfTheTableArrivesWithItsVirtualKeyScanCodeAndExtendedBit) {
  SendInputKeyboard keyboard;
  std::vector<Arrived> sent;
  for (const KeyEntry& entry : kKeyTable) {
    if (entry.Code == 0) continue;  // "nil" sends nothing
    keyboard.SendKeyDown(entry.Stroke.VirtualKey, entry.Stroke.ScanCode, entry.Stroke.Extended);
    keyboard.SendKeyUp(entry.Stroke.VirtualKey, entry.Stroke.ScanCode, entry.Stroke.Extended);
    sent.push_back({false, entry.Stroke});
    sent.push_back({true, entry.Stroke});
  }
  Pump(std::chrono::seconds(5), sent.size());
  // The sink must have counted no refused keystroke.
  EXPECT_EQ(keyboard.Refused(), 0u);
  EXPECT_EQ(arrived, sent);
}

TEST_F(KeyWindow, HeldKeyStaysDownUntilItsKeyUp) {
  SendInputKeyboard keyboard;
  // Key code 8 is looked up in the table and used as right Ctrl.
  const Keystroke rightCtrl = *KeystrokeForCode(8);
  keyboard.SendKeyDown(rightCtrl.VirtualKey, rightCtrl.ScanCode, rightCtrl.Extended);
  Pump(std::chrono::seconds(2), 1);
  // The high bit 0x8000 of GetKeyState means down; VK_CONTROL covers either Ctrl, and it is read
  // after the key-down message was handled.
  EXPECT_TRUE(::GetKeyState(VK_CONTROL) & 0x8000);
  keyboard.SendKeyUp(rightCtrl.VirtualKey, rightCtrl.ScanCode, rightCtrl.Extended);
  Pump(std::chrono::seconds(2), 2);
  EXPECT_FALSE(::GetKeyState(VK_CONTROL) & 0x8000);
  EXPECT_EQ(arrived, (std::vector<Arrived>{{false, rightCtrl}, {true, rightCtrl}}));
}

}  // namespace
}  // namespace vantor
