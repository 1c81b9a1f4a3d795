/*
 * Tests the settings report codec and the helpers that move the report over a HID bus. The encode
 * test fixes where each GunSettings field sits. Byte 0 is the report id 2. The 16-bit edges and
 * centres are stored low byte first. Ten button maps, ten auto-fire bytes, the flag byte 34, six
 * remaps and SetOffScreenAs follow, 42 bytes in all. Decoding reads the same offsets and turns any
 * set flag bit into 1. ReadSettingsTest opens the only adapter of a one-adapter SimulatedHidBus
 * and checks that reads and writes change the in-memory entry or the adapter's stored bytes only
 * when the exchange succeeds.
 */
#include "device/settings_report.h"

#include <gtest/gtest.h>

#include "device/simulated_hid_bus.h"

namespace vantor {
namespace {

TEST(SettingsReportTest, EncodesEveryFieldAtItsOffset) {
  GunSettings s;
  s.LeftEdge = 0x1234;
  s.RightEdge = 0x0102;
  s.UpEdge = 31;
  s.DownEdge = 0xFFFF;
  s.XCenter = 0x0A0B;
  s.YCenter = 0x0C0D;
  s.Sensitivity = 7;
  for (std::size_t i = 0; i < kGunButtonCount; ++i) {
    // The pointer-to-member tables are walked in order, so button maps 1..10 land at bytes 14-23
    // and auto-fire 100..109 at bytes 24-33.
    s.*kButtonMapFields[i] = static_cast<std::uint8_t>(i + 1);
    s.*kAutoFireFields[i] = static_cast<std::uint8_t>(100 + i);
  }
  for (std::size_t i = 0; i < kRemapCount; ++i)
    s.*kButtonRemapFields[i] = static_cast<std::uint8_t>(70 + i);
  s.SetOffScreenAs = 5;
  s.UseCentering = 1;

  const SettingsReport r = EncodeSettingsReport(s);
  // LeftEdge 0x1234 becomes 0x34, 0x12 at bytes 1-2, and UpEdge 31 becomes 31, 0. Byte 34 is 0x02
  // because only UseCentering is set, and the remaps 70..75 fill bytes 35-40 before SetOffScreenAs
  // at 41.
  const SettingsReport expected = {2,    0x34, 0x12, 0x02, 0x01, 31,  0,   0xFF, 0xFF, 0x0B, 0x0A,
                                   0x0D, 0x0C, 7,    1,    2,    3,   4,   5,    6,    7,    8,
                                   9,    10,   100,  101,  102,  103, 104, 105,  106,  107,  108,
                                   109,  0x02, 70,   71,   72,   73,  74,  75,   5};
  EXPECT_EQ(r, expected);
}

TEST(SettingsReportTest, DecodesLittleEndianEdges) {
  SettingsReport r{};
  r[0] = 2;
  r[1] = 0x89;  // bytes 1-2: left edge
  r[2] = 0x00;
  r[7] = 0x34;  // bytes 7-8: bottom edge
  r[8] = 0x12;
  GunSettings s;
  DecodeSettingsReport(r, s);
  // 0x89 low and 0x00 high give 137. Reading the bytes the other way round would give 0x8900.
  EXPECT_EQ(s.LeftEdge, 137);
  EXPECT_EQ(s.DownEdge, 0x1234);
}

// byte34 is the whole flag byte expected for the two flag values. UseCentering is bit 1 (0x02) and
// FreeMouseCursor is bit 2 (0x04).
struct FlagCase {
  std::uint8_t useCentering, freeMouse, byte34;
  friend void PrintTo(const FlagCase& c, std::ostream* os) {
    *os << int(c.useCentering) << '/' << int(c.freeMouse);
  }
};

class FlagEncoding : public testing::TestWithParam<FlagCase> {};

TEST_P(FlagEncoding, PacksBothFlagsIntoByte34) {
  GunSettings s;
  s.UseCentering = GetParam().useCentering;
  s.FreeMouseCursor = GetParam().freeMouse;
  EXPECT_EQ(EncodeSettingsReport(s)[34], GetParam().byte34);
}

// The values 5 and 255 encode exactly like 1: any non-zero flag sets its single bit and nothing
// else.
INSTANTIATE_TEST_SUITE_P(Flags, FlagEncoding,
                         testing::Values(FlagCase{0, 0, 0x00}, FlagCase{1, 0, 0x02},
                                         FlagCase{0, 1, 0x04}, FlagCase{1, 1, 0x06},
                                         FlagCase{5, 0, 0x02}, FlagCase{0, 255, 0x04}));

// All eight bits set in byte 34 must fill no field but the two flags, so the decoded settings
// equal a default GunSettings with just those two set to 1.
TEST(SettingsReportTest, Byte34AllOnesSetsBothFlagsAndNothingElse) {
  SettingsReport r{};
  r[0] = 2;
  r[34] = 0xFF;
  GunSettings s;
  DecodeSettingsReport(r, s);
  GunSettings expected;
  expected.UseCentering = 1;
  expected.FreeMouseCursor = 1;
  EXPECT_EQ(s, expected);
}

// Flags 0 and 1 survive the round trip; any other non-zero flag comes back 1.
TEST(SettingsReportTest, RoundTripKeepsValuesAndNormalisesFlags) {
  constexpr std::uint8_t kFlags[] = {0, 1, 5};
  for (std::uint8_t flag : kFlags) {
    GunSettings s = ProfileDefaultSettings();
    s.UseCentering = flag;
    s.FreeMouseCursor = flag;
    // 0xFFFF checks the top of the 16-bit range, and 0xEE checks a map byte far above the usual
    // action values.
    s.XCenter = 0xFFFF;
    s.ButtonMap7 = 0xEE;
    GunSettings back;
    DecodeSettingsReport(EncodeSettingsReport(s), back);
    GunSettings expected = s;
    // The encoder keeps only one bit per flag, so 5 comes back as 1 while every other field must
    // match exactly.
    expected.UseCentering = expected.FreeMouseCursor = flag ? 1 : 0;
    EXPECT_EQ(back, expected) << "flag value " << int(flag);
  }
}

class ReadSettingsTest : public testing::Test {
 protected:
  // One simulated adapter. Its handle goes into the entry that ReadAdapterSettings and
  // WriteSettingsReport use, and no open error is asked for.
  ReadSettingsTest() : bus(1) {
    adapter.DeviceHandle = bus.Open(bus.Adapters()[0].Path, nullptr);
    adapter.Settings.Sensitivity = 99;  // a marker that a failed read keeps
  }
  SimulatedHidBus bus;
  GunDevice adapter;
};

TEST_F(ReadSettingsTest, ReadsTheAdaptersBytes) {
  GunSettings stored = ProfileDefaultSettings();
  stored.LeftEdge = 4000;
  bus.Adapters()[0].Stored = EncodeSettingsReport(stored);
  // The entry is cleared first, so the equality proves that the read filled every field from the
  // adapter's bytes.
  adapter.Settings = {};
  ASSERT_EQ(ReadAdapterSettings(bus, adapter), SettingsRead::Done);
  EXPECT_EQ(adapter.Settings, stored);
}

TEST_F(ReadSettingsTest, FailedOrShortReplyLeavesEntryUntouched) {
  // 0, 1 and 41 are all shorter than the 42-byte report. None of them may count as Done or change
  // the entry.
  for (int replyLength : {0, 1, 41}) {
    bus.Adapters()[0].ReplyLength = replyLength;
    EXPECT_NE(ReadAdapterSettings(bus, adapter), SettingsRead::Done) << replyLength;
    EXPECT_EQ(adapter.Settings, GunSettings{.Sensitivity = 99}) << replyLength;
  }
  // The full length is restored, so this failure comes only from the adapter refusing the get.
  bus.Adapters()[0].ReplyLength = 42;
  bus.Adapters()[0].RefuseGet = true;
  EXPECT_NE(ReadAdapterSettings(bus, adapter), SettingsRead::Done);
  EXPECT_EQ(adapter.Settings.Sensitivity, 99);
}

TEST_F(ReadSettingsTest, WriteSendsTheEncodedReport) {
  adapter.Settings = ProfileDefaultSettings();
  adapter.Settings.ButtonMap6 = MouseAction::Reload;
  ASSERT_TRUE(WriteSettingsReport(bus, adapter));
  EXPECT_EQ(bus.Adapters()[0].Stored, EncodeSettingsReport(adapter.Settings));
  // Byte 19 is ButtonMap6, since the button maps start at byte 14.
  EXPECT_EQ(bus.Adapters()[0].Stored[19], MouseAction::Reload);

  // After a refused set, the edited value stays in the entry while the adapter keeps the bytes of
  // the last accepted write.
  bus.Adapters()[0].RefuseSet = true;
  adapter.Settings.ButtonMap6 = 1;
  EXPECT_FALSE(WriteSettingsReport(bus, adapter));
  EXPECT_EQ(adapter.Settings.ButtonMap6, 1) << "edits stay in memory";
  EXPECT_EQ(bus.Adapters()[0].Stored[19], MouseAction::Reload);
}

}  // namespace
}  // namespace vantor
