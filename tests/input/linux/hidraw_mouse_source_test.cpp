// The hidraw source over a fake sysfs tree and a fake /dev whose nodes are
// FIFOs: which node it reads an adapter's mouse from, every report it hands
// on, what it says when it cannot, and the end of a node that went away.
#include "input/linux/hidraw_mouse_source.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "device/adapter_facts.h"
#include "files/linux/unique_fd.h"
#include "input/button_flags.h"
#include "tests/input/linux/fake_sysfs.h"

namespace vantor {
namespace {

using namespace ButtonFlags;
using testing::ElementsAre;
using testing::IsEmpty;

struct Recorded {
  std::uint16_t Flags;
  std::string Source;
  bool operator==(const Recorded&) const = default;
  friend std::ostream& operator<<(std::ostream& os, const Recorded& r) {
    return os << r.Flags << " from " << r.Source;
  }
};

class RecordingHandler final : public MouseReportHandler {
 public:
  void OnRawMouseInput(const MouseReport& report) override {
    Reports.push_back({report.Flags, std::string(report.Source)});
  }
  void OnReportsEnd(std::string_view source) override { Ended.emplace_back(source); }
  std::vector<Recorded> Reports;
  std::vector<std::string> Ended;
};

const std::vector<std::uint8_t> kAdapter(kAdapterReportDescriptor.begin(),
                                         kAdapterReportDescriptor.end());
// The adapter's two collections apart, as a firmware with two interfaces has them.
const std::vector<std::uint8_t> kMouseOnly(kAdapterReportDescriptor.begin(),
                                           kAdapterReportDescriptor.begin() + 54);
const std::vector<std::uint8_t> kVendorOnly(kAdapterReportDescriptor.begin() + 54,
                                            kAdapterReportDescriptor.end());

class HidrawMouseSourceTest : public testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(Dev()); }
  std::filesystem::path Dev() const { return m_sysfs.Root() / "dev"; }

  // A HID device at a USB port with its hidraw node, and that node in /dev
  // as a FIFO the test writes reports into.
  void AddNode(const std::string& hid, const std::string& hidraw, const std::string& id, int port,
               const std::vector<std::uint8_t>& descriptor) {
    const auto dir = m_sysfs.AddHidDevice(hid);
    m_sysfs.AddHidraw(dir, hidraw);
    std::ofstream(dir / "uevent") << "DRIVER=hid-generic\nHID_ID=" << id
                                  << "\nHID_PHYS=usb-0000:00:14.0-" << port << "/input0\n";
    std::ofstream(dir / "report_descriptor", std::ios::binary)
        .write(reinterpret_cast<const char*>(descriptor.data()),
               static_cast<std::streamsize>(descriptor.size()));
    ASSERT_EQ(::mkfifo((Dev() / hidraw).c_str(), 0600), 0);
  }
  // The writing end of a node the source has opened.
  UniqueFd Writer(const std::string& hidraw) {
    return UniqueFd(::open((Dev() / hidraw).c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
  }
  static void Send(const UniqueFd& writer, std::vector<std::uint8_t> report) {
    ASSERT_EQ(::write(writer.Get(), report.data(), report.size()),
              static_cast<ssize_t>(report.size()));
  }

  FakeSysfs m_sysfs;
};

TEST_F(HidrawMouseSourceTest, EveryReportOfTheAdaptersMouseIsHandedOnAnAllZeroOneToo) {
  AddNode("0003:0B9A:016A.0001", "hidraw3", "0003:00000B9A:0000016A", 1, kAdapter);
  GunDevice adapter;
  adapter.DevicePath = "/dev/hidraw3";
  HidrawMouseSource source(m_sysfs.Root(), Dev());
  const std::vector<GunDevice*> listed = {&adapter};
  source.WatchAdapters(listed);
  EXPECT_THAT(source.Notices(), IsEmpty());
  ASSERT_EQ(source.Fds().size(), 1u);
  const UniqueFd writer = Writer("hidraw3");
  ASSERT_TRUE(writer.IsOpen());

  RecordingHandler handler;
  for (const auto& report : std::vector<std::vector<std::uint8_t>>{
           {1, 0, 0, 0, 1}, {1, 0, 0, 0, 0}, {1, 0x01, 3, 0, 0}, {1, 0x01, 0, 0, 0}}) {
    Send(writer, report);
    EXPECT_TRUE(source.ReadReady(source.Fds()[0], handler));
  }
  EXPECT_THAT(handler.Reports,
              ElementsAre(Recorded{Wheel, "/dev/hidraw3"}, Recorded{0, "/dev/hidraw3"},
                          Recorded{Button1Down, "/dev/hidraw3"}, Recorded{0, "/dev/hidraw3"}));
  EXPECT_THAT(handler.Ended, IsEmpty());
}

// The mouse in a node of its own, beside the settings node of the same
// device at the same port; the same device at another port is another
// adapter's.
TEST_F(HidrawMouseSourceTest, AMouseInTheOtherNodeOfTheSameAdapterIsReadForIt) {
  AddNode("0003:0B9A:016A.0001", "hidraw3", "0003:00000B9A:0000016A", 1, kVendorOnly);
  AddNode("0003:0B9A:016A.0002", "hidraw2", "0003:00000B9A:0000016A", 2, kMouseOnly);
  AddNode("0003:0B9A:016A.0003", "hidraw4", "0003:00000B9A:0000016A", 1, kMouseOnly);
  GunDevice adapter;
  adapter.DevicePath = "/dev/hidraw3";
  HidrawMouseSource source(m_sysfs.Root(), Dev());
  std::string notice;
  ASSERT_TRUE(source.AlsoWatch(adapter, notice)) << notice;
  const UniqueFd other = Writer("hidraw2");
  EXPECT_FALSE(other.IsOpen()) << "another adapter's node was opened";
  const UniqueFd writer = Writer("hidraw4");
  ASSERT_TRUE(writer.IsOpen());
  Send(writer, {1, 0x02, 0, 0, 0});
  RecordingHandler handler;
  EXPECT_TRUE(source.ReadReady(source.Fds()[0], handler));
  EXPECT_THAT(handler.Reports, ElementsAre(Recorded{Button2Down, "/dev/hidraw3"}));
}

TEST_F(HidrawMouseSourceTest, AnAdapterWhoseMouseCannotBeReadGetsANotice) {
  AddNode("0003:0B9A:016A.0001", "hidraw3", "0003:00000B9A:0000016A", 1, kVendorOnly);
  AddNode("0003:0B9A:016A.0002", "hidraw5", "0003:00000B9A:0000016A", 2, kAdapter);
  std::filesystem::remove(Dev() / "hidraw5");
  GunDevice noMouse, gone, simulated;
  noMouse.DevicePath = "/dev/hidraw3";
  gone.DevicePath = "/dev/hidraw5";
  simulated.DevicePath = "sim://adapter1";
  HidrawMouseSource source(m_sysfs.Root(), Dev());
  const std::vector<GunDevice*> listed = {&noMouse, &gone, &simulated, nullptr};
  source.WatchAdapters(listed);
  EXPECT_THAT(source.Fds(), IsEmpty());
  EXPECT_THAT(
      source.Notices(),
      ElementsAre(
          "The buttons of the adapter at /dev/hidraw3 cannot be read: it has no mouse collection.",
          "The buttons of the adapter at /dev/hidraw5 cannot be read: " +
              (Dev() / "hidraw5").string() +
              " cannot be opened: No such file or directory. The adapter is gone: plug it in "
              "and press Refresh.",
          "The buttons of the adapter at sim://adapter1 cannot be read: it has no mouse "
          "collection."));
  std::string notice;
  EXPECT_FALSE(source.AlsoWatch(noMouse, notice));
  EXPECT_EQ(notice, "") << "its mouse node may still come";
  source.WatchAdapters({});
  EXPECT_THAT(source.Notices(), IsEmpty());
}

// A node whose device went away: the buttons it held go up, its reports
// end, and it is watched no more.
TEST_F(HidrawMouseSourceTest, ANodeThatEndsLetsGoOfItsButtons) {
  AddNode("0003:0B9A:016A.0001", "hidraw3", "0003:00000B9A:0000016A", 1, kAdapter);
  GunDevice adapter;
  adapter.DevicePath = "/dev/hidraw3";
  HidrawMouseSource source(m_sysfs.Root(), Dev());
  std::string notice;
  ASSERT_TRUE(source.AlsoWatch(adapter, notice));
  RecordingHandler handler;
  {
    const UniqueFd writer = Writer("hidraw3");
    Send(writer, {1, 0x05, 0, 0, 0});
    EXPECT_TRUE(source.ReadReady(source.Fds()[0], handler));
  }
  EXPECT_FALSE(source.ReadReady(source.Fds()[0], handler));
  EXPECT_THAT(handler.Reports, ElementsAre(Recorded{Button1Down | Button3Down, "/dev/hidraw3"},
                                           Recorded{Button1Up | Button3Up, "/dev/hidraw3"}));
  EXPECT_THAT(handler.Ended, ElementsAre("/dev/hidraw3"));
  EXPECT_THAT(source.Fds(), IsEmpty());
}

}  // namespace
}  // namespace vantor
