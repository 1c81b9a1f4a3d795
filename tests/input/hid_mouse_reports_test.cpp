/*
 * Checks that ParseMouseReportLayout turns a HID report descriptor into a MouseReportLayout, or
 * into no layout when it finds no usable mouse. A layout holds the report ID, the report length in
 * bytes and the bit positions of up to kMouseButtonCount buttons and of the wheel. Checks also
 * that HidMouseReports turns raw reports into ButtonFlags masks. The decoder keeps which buttons
 * are down between reports, so a held button yields no flag again. AlreadyDown seeds that state
 * and ReleaseOfHeld reads it.
 */
#include "input/hid_mouse_reports.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "device/adapter_facts.h"
#include "input/mouse_report_layout.h"
#include "tests/support/case_name.h"

namespace vantor {

// Lets gtest show a layout in failure output, with "-" for a button or wheel the layout lacks.
void PrintTo(const MouseReportLayout& l, std::ostream* os) {
  *os << "report " << int{l.ReportId} << ", " << l.Bytes << " bytes, buttons at";
  for (const auto& at : l.ButtonBits) *os << ' ' << (at ? std::to_string(*at) : "-");
  *os << ", wheel at " << (l.WheelBit ? std::to_string(*l.WheelBit) : "-") << " of " << l.WheelBits;
}

namespace {

using namespace ButtonFlags;
using Bytes = std::vector<std::uint8_t>;

// A boot-protocol style mouse without report IDs: three buttons and five
// bits of padding, then X, Y and wheel.
const Bytes kPlainMouse = {0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x09, 0x01, 0xA1, 0x00, 0x05,
                           0x09, 0x19, 0x01, 0x29, 0x03, 0x15, 0x00, 0x25, 0x01, 0x95, 0x03,
                           0x75, 0x01, 0x81, 0x02, 0x95, 0x01, 0x75, 0x05, 0x81, 0x03, 0x05,
                           0x01, 0x09, 0x30, 0x09, 0x31, 0x09, 0x38, 0x15, 0x81, 0x25, 0x7F,
                           0x75, 0x08, 0x95, 0x03, 0x81, 0x06, 0xC0, 0xC0};

// Report 3 of a vendor collection comes first and takes 16 bits of report 3;
// the mouse's report 3 follows with buttons named one by one, 2 before 1,
// and its wheel pushed and popped around a 16-bit size.
const Bytes kSharedIdSwappedButtons = {
    0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x85, 0x03, 0x09, 0x01, 0x75, 0x10,
    0x95, 0x01, 0x81, 0x02, 0xC0,  // vendor, report 3
    0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x85, 0x03, 0x05, 0x09, 0x09, 0x02, 0x09,
    0x01, 0x75, 0x01, 0x95, 0x02, 0x81, 0x02, 0x95, 0x06, 0x81, 0x03,  // buttons 2, 1, padding
    0xA4, 0x05, 0x01, 0x09, 0x38, 0x75, 0x10, 0x95, 0x01, 0x81, 0x06, 0xB4, 0xC0};

// The plain mouse with another application usage: a Pointer (1), which
// the kernel and Windows take as a mouse, or a Joystick (4), which they
// do not.
Bytes WithApplicationUsage(std::uint8_t usage) {
  Bytes descriptor = kPlainMouse;
  // Byte 3 is the data of the usage item just before the application collection, 0x02 in
  // kPlainMouse.
  descriptor[3] = usage;
  return descriptor;
}

struct LayoutCase {
  const char* name;
  Bytes descriptor;
  // std::nullopt means the parse must fail.
  std::optional<MouseReportLayout> expected;
  friend void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }
};

MouseReportLayout Layout(std::uint8_t id, std::size_t bytes,
                         std::array<std::optional<std::size_t>, kMouseButtonCount> buttons,
                         std::optional<std::size_t> wheel, std::size_t wheelBits) {
  // Braced in member order, so the parameter order must follow MouseReportLayout's fields.
  return {id, bytes, buttons, wheel, wheelBits};
}

class MouseReportLayoutOf : public testing::TestWithParam<LayoutCase> {};

TEST_P(MouseReportLayoutOf, Descriptor) {
  // Two empty optionals compare equal, so the failure cases pass only when nothing is parsed.
  EXPECT_EQ(ParseMouseReportLayout(GetParam().descriptor), GetParam().expected);
}

// Bit positions and byte counts leave out the report ID byte. In the shared-ID case the vendor's
// 16 bits take bits 0 to 15. Button 2 then lands at 16 and button 1 at 17, and six padding bits
// end at 24. The popped 16-bit wheel fills bits 24 to 39, which is 40 bits or 5 bytes. The last
// four cases are cut, unbalanced, zero-size or overflowing descriptors, and each must give no
// layout.
INSTANTIATE_TEST_SUITE_P(
    Descriptors, MouseReportLayoutOf,
    testing::Values(
        LayoutCase{"Adapter",
                   Bytes(kAdapterReportDescriptor.begin(), kAdapterReportDescriptor.end()),
                   Layout(kMouseReportId, 4, {0, 1, 2, 3, 4}, 24, 8)},
        LayoutCase{"PlainMouseWithoutIds", kPlainMouse,
                   Layout(0, 4, {0, 1, 2, std::nullopt, std::nullopt}, 24, 8)},
        LayoutCase{"SharedIdSwappedButtonsPushedWheel", kSharedIdSwappedButtons,
                   Layout(3, 5, {17, 16, std::nullopt, std::nullopt, std::nullopt}, 24, 16)},
        LayoutCase{"PointerApplication", WithApplicationUsage(0x01),
                   Layout(0, 4, {0, 1, 2, std::nullopt, std::nullopt}, 24, 8)},
        LayoutCase{"JoystickApplicationIsNoMouse", WithApplicationUsage(0x04), std::nullopt},
        LayoutCase{"VendorCollectionOnly",
                   Bytes(kAdapterReportDescriptor.begin() + 54, kAdapterReportDescriptor.end()),
                   std::nullopt},
        LayoutCase{"CutInsideTheButtons",
                   Bytes(kAdapterReportDescriptor.begin(), kAdapterReportDescriptor.begin() + 25),
                   std::nullopt},
        LayoutCase{"PopWithoutPush",
                   Bytes{0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0xB4, 0x05, 0x09, 0x09, 0x01, 0x75,
                         0x01, 0x95, 0x01, 0x81, 0x02},
                   std::nullopt},
        LayoutCase{"ButtonsOfNoBits",
                   Bytes{0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x05, 0x09, 0x19, 0x01, 0x29, 0x03,
                         0x95, 0x03, 0x81, 0x02, 0xC0},
                   std::nullopt},
        LayoutCase{"AbsurdReportCount",
                   Bytes{0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x05, 0x09, 0x09, 0x01, 0x75, 0xFF,
                         0x97, 0xFF, 0xFF, 0xFF, 0x7F, 0x81, 0x02},
                   std::nullopt}),
    CaseName());

// Reports of the adapter's mouse (ID 1: buttons, X, Y, wheel) in turn, and
// the flags each becomes.
struct ReportsCase {
  const char* name;
  std::vector<Bytes> reports;
  // One entry per report; std::nullopt where Decode rejects the report, a 0 where it accepts it
  // but nothing changed.
  std::vector<std::optional<std::uint16_t>> flags;
  friend void PrintTo(const ReportsCase& c, std::ostream* os) { *os << c.name; }
};

class AdapterReports : public testing::TestWithParam<ReportsCase> {};

TEST_P(AdapterReports, BecomeFlags) {
  // Dereferences without a check, so it relies on the adapter descriptor parsing, as the "Adapter"
  // layout case asserts.
  HidMouseReports reports(*ParseMouseReportLayout(kAdapterReportDescriptor));
  std::vector<std::optional<std::uint16_t>> flags;
  // One decoder serves the whole sequence so button state carries from report to report. This is
  // why 0x0A after 0x1F releases only buttons 1, 3 and 5.
  for (const Bytes& report : GetParam().reports) flags.push_back(reports.Decode(report));
  EXPECT_EQ(flags, GetParam().flags);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, AdapterReports,
    testing::Values(ReportsCase{"PressHoldRelease",
                                {{1, 0x01, 0, 0, 0}, {1, 0x01, 5, 0, 0}, {1, 0x00, 0, 0, 0}},
                                {Button1Down, 0, Button1Up}},
                    ReportsCase{"WheelThenAllZeroIsAReportWithoutFlags",
                                {{1, 0, 0, 0, 0xFF}, {1, 0, 0, 0, 0}, {1, 0, 0, 0, 0}},
                                {Wheel, 0, 0}},
                    ReportsCase{"SeveralButtonsInOneReport",
                                {{1, 0x1F, 0, 0, 1}, {1, 0x0A, 0, 0, 0}},
                                {Button1Down | Button2Down | Button3Down | Button4Down |
                                     Button5Down | Wheel,
                                 Button1Up | Button3Up | Button5Up}},
                    ReportsCase{"OtherIdOrShortReportIsNone",
                                {{2, 0x01, 0, 0, 0}, {1, 0x01}, {}},
                                {std::nullopt, std::nullopt, std::nullopt}}),
    CaseName());

TEST(HidMouseReportsTest, AButtonDownAsTheNodeOpensIsPressedOnceAndReleasedLater) {
  HidMouseReports reports(*ParseMouseReportLayout(kAdapterReportDescriptor));
  // Marks button 1 as held and returns the press to send once.
  EXPECT_EQ(reports.AlreadyDown(Button1Down), Button1Down);
  // Reports what would be released without clearing it, since the following held report still
  // yields 0.
  EXPECT_EQ(reports.ReleaseOfHeld(), Button1Up);
  EXPECT_EQ(reports.Decode(Bytes{1, 0x01, 0, 0, 0}), 0) << "not pressed twice";
  // The real release clears the state, so the final ReleaseOfHeld finds nothing.
  EXPECT_EQ(reports.Decode(Bytes{1, 0x00, 0, 0, 0}), Button1Up);
  EXPECT_EQ(reports.ReleaseOfHeld(), 0);
}

TEST(HidMouseReportsTest, AMouseWithoutIdsReadsFromItsFirstByte) {
  HidMouseReports reports(*ParseMouseReportLayout(kPlainMouse));
  // With no ID byte, byte 0 holds the buttons; 0x04 is bit 2, button 3.
  EXPECT_EQ(reports.Decode(Bytes{0x04, 0, 0, 0}), Button3Down);
  // The wheel sits at bit 24, the fourth byte, and any nonzero value there sets Wheel in the same
  // report as the release.
  EXPECT_EQ(reports.Decode(Bytes{0x00, 0, 0, 0x01}), Button3Up | Wheel);
}

}  // namespace
}  // namespace vantor
