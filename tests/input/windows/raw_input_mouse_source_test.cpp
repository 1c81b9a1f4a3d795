// The Raw Input mouse source between the record and the routing: decoding
// of RAWINPUT records, naming the sender by the device-name rule, and what
// a mouse that goes away leaves behind. Mice and their names are recorded;
// only the registration talks to the system.
#include "input/windows/raw_input_mouse_source.h"

#include <windows.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "device/gun_device.h"
#include "input/button_flags.h"
#include "input/device_list_view.h"
#include "input/input_router.h"
#include "tests/support/recording_key_sink.h"

namespace vantor {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// An adapter as Windows names its two collections: the settings collection
// is listed, the mouse collection sends the reports.
constexpr std::string_view kAdapterPath =
    R"(\\?\hid#vid_0b9a&pid_016a&col02#7&1a2b3c4d&0&0001#{4d1e55b2-f16f-11cf-88cb-001111000030})";
// The mouse collection of the adapter at kAdapterPath: col01 instead of col02, instance ending in
// 0000 instead of 0001, upper case and the mouse class, which the device-name rule still pairs
// with kAdapterPath.
constexpr std::string_view kAdapterMouse =
    R"(\\?\HID#VID_0B9A&PID_016A&COL01#7&1A2B3C4D&0&0000#{378de44c-56ef-11d1-bc8c-00a0c91405dd})";
// The second adapter differs from the first only in the instance part, so its mouse pairs with
// kSecondPath and never with kAdapterPath.
constexpr std::string_view kSecondPath =
    R"(\\?\hid#vid_0b9a&pid_016a&col02#7&55aa66bb&0&0001#{4d1e55b2-f16f-11cf-88cb-001111000030})";
constexpr std::string_view kSecondMouse =
    R"(\\?\HID#VID_0B9A&PID_016A&COL01#7&55AA66BB&0&0000#{378de44c-56ef-11d1-bc8c-00a0c91405dd})";
// A mouse with another vendor and product and no collection part; it matches no adapter, so its
// reports carry an empty source.
constexpr std::string_view kOtherMouse =
    R"(\\?\HID#VID_046D&PID_C077#7&2f0e1d3c&0&0000#{378de44c-56ef-11d1-bc8c-00a0c91405dd})";

// Turns a small number into an opaque device handle; the values serve only as keys and are never
// dereferenced.
void* Handle(std::uintptr_t value) { return reinterpret_cast<void*>(value); }

// Answers the source's device queries from the Names map, and counts each name query per handle so
// tests can tell when the source reads a name again.
class RecordedDevices final : public RawInputDevices {
 public:
  // Lists every handle in Names, in the map's pointer order.
  std::vector<void*> Mice() const override {
    std::vector<void*> mice;
    for (const auto& [device, name] : Names) mice.push_back(device);
    return mice;
  }
  // An unknown handle gives an empty view, the way a failed query looks to the source; a known
  // name is copied with at most size - 1 characters so the terminating NUL always fits.
  std::string_view NameOf(void* device,
                          std::array<char, kDeviceNameBufferSize>& buffer) const override {
    // Counted before the lookup, so failed queries show up in Queries as well.
    ++Queries[device];
    const auto found = Names.find(device);
    if (found == Names.end()) return {};
    const std::size_t length = found->second.copy(buffer.data(), buffer.size() - 1);
    buffer[length] = '\0';
    return {buffer.data(), length};
  }

  std::map<void*, std::string> Names;
  // Mutable because NameOf is const.
  mutable std::map<void*, int> Queries;
};

// A report as the handler got it; the source is held as its own string so it can be compared after
// the call has returned.
struct Heard {
  std::uint16_t Flags;
  std::string Source;
  bool operator==(const Heard&) const = default;
  friend void PrintTo(const Heard& heard, std::ostream* os) {
    *os << "flags 0x" << std::hex << heard.Flags << std::dec << " from '" << heard.Source << "'";
  }
};

// Records reports and ends in arrival order; Clear empties both between the phases of a test.
class RecordingHandler final : public MouseReportHandler {
 public:
  void OnRawMouseInput(const MouseReport& report) override {
    Reports.push_back({report.Flags, std::string(report.Source)});
  }
  void OnReportsEnd(std::string_view source) override { Ends.emplace_back(source); }

  void Clear() {
    Reports.clear();
    Ends.clear();
  }

  std::vector<Heard> Reports;
  std::vector<std::string> Ends;
};

// The bytes GetRawInputData copies for one report of a mouse.
std::vector<std::byte> MouseRecord(void* device, std::uint16_t buttonFlags,
                                   std::uint16_t buttonData = 0) {
  // Value-initialized, so every field not set below is zero.
  RAWINPUT input{};
  input.header.dwType = RIM_TYPEMOUSE;
  // The size covers the header and the mouse part only, and the byte vector below is exactly that
  // long; the tests trim or extend it from there.
  input.header.dwSize = sizeof(RAWINPUTHEADER) + sizeof(RAWMOUSE);
  input.header.hDevice = static_cast<HANDLE>(device);
  input.header.wParam = RIM_INPUTSINK;
  input.data.mouse.usButtonFlags = buttonFlags;
  input.data.mouse.usButtonData = buttonData;
  // Movement is set so that a record without button flags still carries data; the "movement only"
  // case shows it decodes to no flags.
  input.data.mouse.lLastX = 5;
  const auto* bytes = reinterpret_cast<const std::byte*>(&input);
  return {bytes, bytes + input.header.dwSize};
}

// Each Raw Input button flag must map onto its ButtonFlags bit; the wheel's data (+120 or -120)
// does not change the flag, and the horizontal-wheel case decodes to nothing.
TEST(DecodeRawInput, MouseRecordsGiveTheirSenderAndButtonFlags) {
  struct Case {
    const char* Name;
    std::uint16_t ButtonFlags;
    std::uint16_t ButtonData;
    std::uint16_t Expected;
  };
  const Case cases[] = {
      {"movement only", 0, 0, 0},
      {"button 1 down", RI_MOUSE_BUTTON_1_DOWN, 0, ButtonFlags::Button1Down},
      {"button 1 up", RI_MOUSE_BUTTON_1_UP, 0, ButtonFlags::Button1Up},
      {"right button down", RI_MOUSE_RIGHT_BUTTON_DOWN, 0, ButtonFlags::Button2Down},
      {"middle button up", RI_MOUSE_MIDDLE_BUTTON_UP, 0, ButtonFlags::Button3Up},
      {"button 5 up", RI_MOUSE_BUTTON_5_UP, 0, ButtonFlags::Button5Up},
      {"wheel forward", RI_MOUSE_WHEEL, 120, ButtonFlags::Wheel},
      {"wheel back, the same flag", RI_MOUSE_WHEEL, static_cast<std::uint16_t>(-120),
       ButtonFlags::Wheel},
      {"horizontal wheel is no wheel", 0x0800, 120, 0},
      {"several at once", RI_MOUSE_BUTTON_1_UP | RI_MOUSE_BUTTON_2_DOWN | RI_MOUSE_WHEEL, 120,
       ButtonFlags::Button1Up | ButtonFlags::Button2Down | ButtonFlags::Wheel},
  };
  for (const Case& c : cases) {
    // The same handle 0x51 goes into every record, and the decoded Device must give it back
    // unchanged.
    const auto decoded = DecodeRawInput(MouseRecord(Handle(0x51), c.ButtonFlags, c.ButtonData));
    ASSERT_TRUE(decoded) << c.Name;
    EXPECT_EQ(decoded->Flags, c.Expected) << c.Name;
    EXPECT_EQ(decoded->Device, Handle(0x51)) << c.Name;
  }
}

// A record of another device type, a header without its mouse part, a record one byte short and an
// empty span must all decode to nothing.
TEST(DecodeRawInput, OtherDevicesAndShortRecordsGiveNoReport) {
  std::vector<std::byte> keyboard = MouseRecord(Handle(0x51), RI_MOUSE_BUTTON_1_DOWN);
  RAWINPUTHEADER header;
  // The type is changed through a RAWINPUTHEADER copy, since the byte buffer holds no header
  // object to write into.
  std::memcpy(&header, keyboard.data(), sizeof header);
  header.dwType = RIM_TYPEKEYBOARD;
  std::memcpy(keyboard.data(), &header, sizeof header);
  EXPECT_FALSE(DecodeRawInput(keyboard));

  const std::vector<std::byte> whole = MouseRecord(Handle(0x51), RI_MOUSE_BUTTON_1_DOWN);
  EXPECT_FALSE(DecodeRawInput(std::span(whole).first(sizeof(RAWINPUTHEADER))))
      << "a header without its mouse part";
  // One byte short of header plus mouse part is already too short.
  EXPECT_FALSE(DecodeRawInput(std::span(whole).first(whole.size() - 1)));
  EXPECT_FALSE(DecodeRawInput({}));
}

// Eight trailing 0xEE bytes follow the mouse part; decoding reads from the start and ignores what
// comes after dwSize.
TEST(DecodeRawInput, ALongerRecordIsReadFromItsStart) {
  std::vector<std::byte> record = MouseRecord(Handle(0x51), RI_MOUSE_BUTTON_4_DOWN);
  record.resize(record.size() + 8, std::byte{0xEE});
  const auto decoded = DecodeRawInput(record);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->Flags, ButtonFlags::Button4Down);
}

// Two listed adapters, first and second, and three known mice: 0x11 is first's mouse, 0x22
// second's, and 0x33 belongs to no adapter.
class RawInputSourceTest : public testing::Test {
 protected:
  void SetUp() override {
    first.DevicePath = kAdapterPath;
    second.DevicePath = kSecondPath;
    devices.Names = {{Handle(0x11), std::string(kAdapterMouse)},
                     {Handle(0x22), std::string(kSecondMouse)},
                     {Handle(0x33), std::string(kOtherMouse)}};
  }

  // Passes both adapters; the names of the known mice are read during this call, as the
  // query-count test checks.
  void Watch() {
    GunDevice* listed[] = {&first, &second};
    source.WatchAdapters(listed);
  }
  // Feeds one mouse record through OnRecord straight to the recording handler.
  void Report(std::uintptr_t device, std::uint16_t flags) {
    source.OnRecord(MouseRecord(Handle(device), flags), handler);
  }
  // The removal message carries the handle as its last parameter; the source must claim the
  // message by returning true.
  void Remove(std::uintptr_t device) {
    EXPECT_TRUE(source.ReadWindowMessage(kRawDeviceChangeMessage, kRawDeviceRemoved,
                                         static_cast<std::intptr_t>(device), handler));
  }

  GunDevice first, second;
  RecordedDevices devices;
  // Declared after devices, so devices already exists when the source is built from it.
  RawInputMouseSource source{devices};
  RecordingHandler handler;
};

// Expected: 0x22 gives kSecondPath, 0x11 gives kAdapterPath, 0x33 and handle 0 give an empty
// source; a report with zero flags is still passed on.
TEST_F(RawInputSourceTest, EachReportIsNamedAfterTheAdapterWhoseMouseSentIt) {
  Watch();
  EXPECT_THAT(source.Notices(), IsEmpty());
  Report(0x22, ButtonFlags::Button1Down);
  Report(0x11, ButtonFlags::Wheel);
  Report(0x33, ButtonFlags::Button1Down);
  Report(0x11, 0);
  Report(0, ButtonFlags::Button2Down);  // synthetic input names no device
  EXPECT_THAT(handler.Reports,
              ElementsAre(Heard{ButtonFlags::Button1Down, std::string(kSecondPath)},
                          Heard{ButtonFlags::Wheel, std::string(kAdapterPath)},
                          Heard{ButtonFlags::Button1Down, ""}, Heard{0, std::string(kAdapterPath)},
                          Heard{ButtonFlags::Button2Down, ""}));
  // Handle 0 must never be asked for its name.
  EXPECT_FALSE(devices.Queries.contains(nullptr));
}

// Known names are read once during Watch; an unreadable handle is asked again at each report (two
// queries after two reports), then once more when it succeeds (three), and after that the name is
// kept.
TEST_F(RawInputSourceTest, ANameIsReadOncePerMouseAndAFailedQueryIsAskedAgain) {
  Watch();
  const auto before = devices.Queries;
  for (int i = 0; i < 5; ++i) Report(0x11, ButtonFlags::Button1Down);
  EXPECT_EQ(devices.Queries, before) << "the names of the known mice were read by WatchAdapters";

  Report(0x44, 0);  // a mouse whose name cannot be read yet
  Report(0x44, 0);
  EXPECT_EQ(devices.Queries[Handle(0x44)], 2);
  devices.Names[Handle(0x44)] = std::string(kSecondMouse);
  Report(0x44, ButtonFlags::Button1Down);
  Report(0x44, ButtonFlags::Button1Up);
  EXPECT_EQ(devices.Queries[Handle(0x44)], 3);
  EXPECT_EQ(handler.Reports.back(), (Heard{ButtonFlags::Button1Up, std::string(kSecondPath)}));
}

// The notice is given only for the adapter with no matching mouse; after its mouse appears, a
// second Watch leaves no notices, so notices follow the latest WatchAdapters.
TEST_F(RawInputSourceTest, AnAdapterWithoutAMouseGetsANoticeAndOnlyThatOne) {
  devices.Names.erase(Handle(0x22));
  Watch();
  EXPECT_THAT(source.Notices(),
              ElementsAre("The buttons of the adapter at " + std::string(kSecondPath) +
                          " cannot be read: Raw Input knows no mouse of that adapter."));
  devices.Names[Handle(0x22)] = std::string(kSecondMouse);
  Watch();
  EXPECT_THAT(source.Notices(), IsEmpty());
}

TEST_F(RawInputSourceTest, WatchingAfreshForgetsTheAdaptersNoLongerListed) {
  Watch();
  // The list holds a null entry and second only; the first adapter, no longer listed, stops naming
  // 0x11's reports.
  GunDevice* onlySecond[] = {nullptr, &second};
  source.WatchAdapters(onlySecond);
  Report(0x11, ButtonFlags::Button1Down);
  Report(0x22, ButtonFlags::Button1Down);
  EXPECT_THAT(handler.Reports,
              ElementsAre(Heard{ButtonFlags::Button1Down, ""},
                          Heard{ButtonFlags::Button1Down, std::string(kSecondPath)}));
}

// After these reports buttons 1 and 5 are held (3 went down and up again), so removal gives one
// report letting both go, then the end.
TEST_F(RawInputSourceTest, AnAdaptersMouseThatGoesAwayLetsGoOfItsHeldButtonsAndEnds) {
  Watch();
  Report(0x11, ButtonFlags::Button1Down | ButtonFlags::Button3Down);
  Report(0x11, ButtonFlags::Button3Up | ButtonFlags::Button5Down);
  Report(0x11, ButtonFlags::Button2Down | ButtonFlags::Button2Up);  // pressed and let go at once
  handler.Reports.clear();
  Remove(0x11);
  EXPECT_THAT(handler.Reports, ElementsAre(Heard{ButtonFlags::Button1Up | ButtonFlags::Button5Up,
                                                 std::string(kAdapterPath)}));
  EXPECT_THAT(handler.Ends, ElementsAre(std::string(kAdapterPath)));

  handler.Clear();
  // The second adapter's mouse never reported, so nothing is released and only the end is heard.
  Remove(0x22);  // nothing held: only the end
  EXPECT_THAT(handler.Reports, IsEmpty());
  EXPECT_THAT(handler.Ends, ElementsAre(std::string(kSecondPath)));
}

// 0x33 holds button 1 but belongs to no adapter, so its removal ends nothing; nor do an unseen
// handle or an arrival, though all are claimed.
TEST_F(RawInputSourceTest, OtherMiceComingAndGoingEndNothing) {
  Watch();
  Report(0x33, ButtonFlags::Button1Down);
  handler.Clear();
  Remove(0x33);
  Remove(0x99);  // never seen
  EXPECT_TRUE(source.ReadWindowMessage(kRawDeviceChangeMessage, kRawDeviceArrived, 0x55, handler));
  EXPECT_THAT(handler.Reports, IsEmpty());
  EXPECT_THAT(handler.Ends, IsEmpty());
}

// An arrival for a handle makes its next report read the name again, so a reused handle takes the
// new device's name.
TEST_F(RawInputSourceTest, AHandleThatComesAgainIsNamedAfresh) {
  Watch();
  Report(0x33, 0);
  devices.Names[Handle(0x33)] = std::string(kAdapterMouse);  // another device, the same handle
  EXPECT_TRUE(source.ReadWindowMessage(kRawDeviceChangeMessage, kRawDeviceArrived, 0x33, handler));
  Report(0x33, ButtonFlags::Button1Down);
  EXPECT_EQ(handler.Reports.back(), (Heard{ButtonFlags::Button1Down, std::string(kAdapterPath)}));
}

// Messages that are not the source's return false, leaving them to the caller.
TEST_F(RawInputSourceTest, OtherMessagesAreNotTheSources) {
  Watch();
  EXPECT_FALSE(source.ReadWindowMessage(WM_MOUSEMOVE, 0, 0, handler));
  EXPECT_FALSE(source.ReadWindowMessage(WM_KEYDOWN, VK_SPACE, 0, handler));
  EXPECT_THAT(handler.Reports, IsEmpty());
}

// An adapter plugged in while the source runs is heard from its next
// report; one pulled out (its HID collection went) lets go of what its
// mouse held and ends, whether or not Raw Input has said so yet.
TEST_F(RawInputSourceTest, AnAdapterPluggedInIsHeardAndOnePulledOutLetsGo) {
  // Only first is watched, so 0x22's report before AlsoWatch carries an empty source.
  GunDevice* onlyFirst[] = {&first};
  source.WatchAdapters(onlyFirst);
  Report(0x22, ButtonFlags::Button1Down);
  std::string notice = "stale";
  // AlsoWatch returns true when the adapter's mouse is known and empties the notice it is given.
  EXPECT_TRUE(source.AlsoWatch(second, notice));
  EXPECT_EQ(notice, "");
  // A second AlsoWatch for the same adapter still returns true.
  EXPECT_TRUE(source.AlsoWatch(second, notice)) << "watched already";
  Report(0x22, ButtonFlags::Button2Down);
  EXPECT_THAT(handler.Reports,
              ElementsAre(Heard{ButtonFlags::Button1Down, ""},
                          Heard{ButtonFlags::Button2Down, std::string(kSecondPath)}));

  handler.Clear();
  // Stopping by path releases button 2, still down from the report above, and ends the adapter
  // without any Raw Input removal message; afterwards 0x22 is unnamed while 0x11 keeps its name.
  source.StopWatching(kSecondPath, handler);
  EXPECT_THAT(handler.Reports,
              ElementsAre(Heard{ButtonFlags::Button2Up, std::string(kSecondPath)}));
  EXPECT_THAT(handler.Ends, ElementsAre(std::string(kSecondPath)));
  handler.Clear();
  Report(0x22, ButtonFlags::Button1Down);
  Report(0x11, ButtonFlags::Button1Down);
  EXPECT_THAT(handler.Reports,
              ElementsAre(Heard{ButtonFlags::Button1Down, ""},
                          Heard{ButtonFlags::Button1Down, std::string(kAdapterPath)}))
      << "the other adapter keeps its watch";
}

// Its HID collection may come before Raw Input knows its mouse: the mouse
// is matched at its first report.
TEST_F(RawInputSourceTest, AnAdapterWhoseMouseComesLaterIsHeardFromItsFirstReport) {
  // Second's mouse is unknown, so AlsoWatch returns false with an empty notice; a later handle
  // 0x44 with that mouse's name is matched at its first report.
  devices.Names.erase(Handle(0x22));
  GunDevice* onlyFirst[] = {&first};
  source.WatchAdapters(onlyFirst);
  std::string notice;
  EXPECT_FALSE(source.AlsoWatch(second, notice));
  EXPECT_EQ(notice, "");
  devices.Names[Handle(0x44)] = std::string(kSecondMouse);
  Report(0x44, ButtonFlags::Button1Down);
  EXPECT_THAT(handler.Reports,
              ElementsAre(Heard{ButtonFlags::Button1Down, std::string(kSecondPath)}));
}

// With the routing behind it: the key a button holds goes up when the
// adapter's mouse goes away, while the button is still down.
TEST_F(RawInputSourceTest, UnpluggedWhileHeldNoKeyStaysDown) {
  first.Settings.ButtonRemap1 = 10;  // "Space"
  first.Settings.ButtonRemap6 = 1;   // "Up arrow" on the wheel
  Watch();
  FixedDeviceList list({&first, &second}, &first);
  RecordingKeySink keys;
  InputRouter router(list, keys);
  // The router is the handler here, so decoded buttons become keys in the sink.
  source.OnRecord(MouseRecord(Handle(0x11), RI_MOUSE_BUTTON_1_DOWN), router);
  source.OnRecord(MouseRecord(Handle(0x11), RI_MOUSE_WHEEL, 120), router);
  // Two keys are held: Space for button 1 and Up arrow for the wheel, whose key stays down after
  // the wheel report.
  ASSERT_EQ(keys.Held.size(), 2u);
  EXPECT_TRUE(source.ReadWindowMessage(kRawDeviceChangeMessage, kRawDeviceRemoved, 0x11, router));
  EXPECT_THAT(keys.Held, IsEmpty());
}

// The registration itself, on a message-only window of the test's own.
TEST(RawInputRegistration, TheWindowGetsTheMiceAndLosesThemWithTheSource) {
  // A message-only window (parent HWND_MESSAGE) of the built-in STATIC class, never shown.
  HWND window = ::CreateWindowExW(0, L"STATIC", L"raw input test", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                  nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  {
    RawInputMouseSource source;
    source.ListenOn(window);
    EXPECT_THAT(source.Notices(), IsEmpty());
    RAWINPUTDEVICE registered[4]{};
    UINT count = 4;
    // Exactly one registration: usage page 1, usage 2, the generic desktop mouse, sent to this
    // window.
    ASSERT_EQ(::GetRegisteredRawInputDevices(registered, &count, sizeof registered[0]), 1u);
    EXPECT_EQ(registered[0].usUsagePage, 1);
    EXPECT_EQ(registered[0].usUsage, 2);
    EXPECT_EQ(registered[0].hwndTarget, window);
    EXPECT_TRUE(registered[0].dwFlags & RIDEV_INPUTSINK) << "reports also in the background";
    EXPECT_TRUE(registered[0].dwFlags & RIDEV_DEVNOTIFY) << "word of mice that go away";
  }
  UINT count = 0;
  // Once the source is gone at the end of the block, no registration is left.
  EXPECT_EQ(::GetRegisteredRawInputDevices(nullptr, &count, sizeof(RAWINPUTDEVICE)), 0u);
  EXPECT_EQ(count, 0u);
  ::DestroyWindow(window);
}

TEST(RawInputRegistration, ARefusedWindowGetsANotice) {
  RawInputMouseSource source;
  // Reports in the background need a window to go to.
  source.ListenOn(nullptr);
  // A null window must give exactly one notice; its text after the fixed start is the system's
  // reason.
  ASSERT_EQ(source.Notices().size(), 1u);
  EXPECT_THAT(source.Notices()[0],
              testing::StartsWith(
                  "The buttons of the adapters cannot be read: Raw Input refused the window: "));
}

}  // namespace
}  // namespace vantor
