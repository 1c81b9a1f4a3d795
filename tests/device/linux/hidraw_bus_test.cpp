/*
 * Tests the Linux hidraw bus against a fake sysfs and /dev tree in a temp directory, and tests the
 * parsers for HID IDs, HID device folder names and port paths. FakeSysfs writes each node's uevent
 * and report descriptor, can add an empty file under dev for it, and points a HidrawBus at
 * root/sys and root/dev. Enumerate then lists one HidCollectionInfo per application collection,
 * carrying the node's /dev path, vendor and product IDs and port path. Other tests run
 * DiscoverDevices over the same tree to see how an unopenable or non-hidraw node is reported, and
 * they make readdir fail part way to check that a partial listing fails as a whole.
 */
#include "device/linux/hidraw_bus.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "device/adapter_facts.h"
#include "device/discovery.h"
#include "device/owned_device_table.h"
#include "tests/support/linux/failing_readdir.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

// The tests expect a node built from this uevent and kAdapterReportDescriptor to report
// kAdapterVendorId and kAdapterProductId.
constexpr const char* kAdapterUevent =
    "DRIVER=hid-generic\nHID_ID=0003:00000B9A:0000016A\nHID_NAME=Light Gun\n";

// A sysfs and /dev pair in a temp dir, laid out as the kernel lays out
// /sys/class/hidraw/hidrawN/device/{uevent,report_descriptor}.
class FakeSysfs : public testing::Test {
 protected:
  void SetUp() override {
    // The folder name carries the current test's name, so each test gets a tree of its own.
    root = fs::temp_directory_path() /
           ("vantor-sysfs-" +
            std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears anything left by an earlier run that stopped before TearDown, so every test starts
    // from an empty tree.
    fs::remove_all(root);
    // Only dev is made here; sys/class/hidraw exists only once AddNode runs, which
    // MissingHidrawClassIsAnEmptyList relies on.
    fs::create_directories(root / "dev");
  }
  void TearDown() override { fs::remove_all(root); }

  void AddNode(const std::string& name, const std::string& uevent,
               std::span<const std::uint8_t> descriptor, bool withDevNode = true) {
    const fs::path device = root / "sys/class/hidraw" / name / "device";
    fs::create_directories(device);
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the bus reads it.
    std::ofstream(device / "uevent") << uevent;
    // Binary mode writes the descriptor bytes unchanged.
    std::ofstream(device / "report_descriptor", std::ios::binary)
        .write(reinterpret_cast<const char*>(descriptor.data()),
               static_cast<std::streamsize>(descriptor.size()));
    // An empty regular file stands in for the device node: it can be opened but is no hidraw
    // device. Without it, Open fails with ENOENT.
    if (withDevNode) std::ofstream(root / "dev" / name);
  }

  HidrawBus Bus() const { return HidrawBus(root / "sys", root / "dev"); }
  std::string Dev(const std::string& name) const { return (root / "dev" / name).string(); }

  std::vector<HidCollectionInfo> Enumerate() {
    std::vector<HidCollectionInfo> found;
    HidrawBus bus = Bus();
    // EXPECT rather than ASSERT, because ASSERT cannot return a value; a failure is recorded and
    // whatever was found is still returned.
    EXPECT_TRUE(bus.Enumerate(found));
    return found;
  }

  fs::path root;
};

TEST_F(FakeSysfs, OneNodeYieldsBothCollectionsOnOnePath) {
  AddNode("hidraw0", kAdapterUevent, kAdapterReportDescriptor);
  const auto found = Enumerate();
  // One node whose descriptor holds two application collections gives two entries.
  ASSERT_EQ(found.size(), 2u);
  for (const auto& c : found) {
    EXPECT_EQ(c.Path, Dev("hidraw0"));
    EXPECT_EQ(c.VendorId, kAdapterVendorId);
    EXPECT_EQ(c.ProductId, kAdapterProductId);
  }
  // Entries follow the descriptor's order, mouse collection first.
  EXPECT_EQ(found[0].UsagePage, kMouseUsagePage);
  EXPECT_EQ(found[0].Usage, kMouseUsage);
  EXPECT_EQ(found[1].UsagePage, kSettingsUsagePage);
  EXPECT_EQ(found[1].Usage, kSettingsUsage);

  HidrawBus bus = Bus();
  int error = 0;
  // The same path is opened twice, and each call must give a handle of its own.
  const HidHandle a = bus.Open(found[0].Path, &error);
  const HidHandle b = bus.Open(found[1].Path, &error);
  // On failure, error holds the errno that Open reported.
  EXPECT_NE(a, kInvalidHandle) << std::strerror(error);
  EXPECT_NE(b, kInvalidHandle) << "each collection opens its own descriptor";
  EXPECT_NE(a, b);
  bus.Close(a);
  bus.Close(b);
}

// Text order would put hidraw10 before hidraw2; the bus must order nodes by their number.
TEST_F(FakeSysfs, NodesComeInNumericOrderAndForeignIdsAreKept) {
  AddNode("hidraw10", kAdapterUevent, kAdapterReportDescriptor);
  AddNode("hidraw2", kAdapterUevent, kAdapterReportDescriptor);
  const std::uint8_t keyboard[] = {0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0xC0};
  // A keyboard with other IDs and no dev file is still listed, so enumeration does not depend on
  // the dev file.
  AddNode("hidraw1", "HID_ID=0003:0000046D:0000C31C\n", keyboard, /*withDevNode=*/false);
  // A folder whose name is not hidrawN, with no files inside, adds nothing.
  fs::create_directories(root / "sys/class/hidraw/notanode/device");

  const auto found = Enumerate();
  // Five entries: one keyboard collection, plus two collections each for hidraw2 and hidraw10.
  ASSERT_EQ(found.size(), 5u);
  EXPECT_EQ(found[0].Path, Dev("hidraw1"));
  EXPECT_EQ(found[0].VendorId, 0x046D);
  EXPECT_EQ(found[1].Path, Dev("hidraw2"));
  EXPECT_EQ(found[2].Path, Dev("hidraw2"));
  EXPECT_EQ(found[3].Path, Dev("hidraw10"));
}

TEST_F(FakeSysfs, AListingThatFailsHalfWayFailsTheEnumeration) {
  for (const char* name : {"hidraw0", "hidraw1", "hidraw2"})
    AddNode(name, kAdapterUevent, kAdapterReportDescriptor);
  HidrawBus bus = Bus();
  std::vector<HidCollectionInfo> found;
  bool enumerated = true;
  {
    // Three of the five entries, so at least one node comes before the error.
    const ReaddirFailure failure(3);
    // A failed listing must come back as false, not as an exception.
    EXPECT_NO_THROW(enumerated = bus.Enumerate(found));
    EXPECT_GT(failure.Failures(), 0u);
  }
  EXPECT_FALSE(enumerated);
  // Nodes read before the error are not kept.
  EXPECT_THAT(found, IsEmpty());
}

TEST_F(FakeSysfs, TruncatedDescriptorAndMissingIdentityAreSafe) {
  const std::vector<std::uint8_t> cut(
      kAdapterReportDescriptor.begin(),
      kAdapterReportDescriptor.begin() + 57);  // inside the vendor page item
  AddNode("hidraw0", kAdapterUevent, cut);
  // This uevent has no HID_ID, so the node cannot be identified and is left out.
  AddNode("hidraw1", "DRIVER=hid-generic\n", kAdapterReportDescriptor);
  const auto found = Enumerate();
  // Only the mouse collection survives the cut descriptor, and hidraw1 adds nothing.
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].UsagePage, kMouseUsagePage);
}

TEST_F(FakeSysfs, MissingHidrawClassIsAnEmptyList) { EXPECT_THAT(Enumerate(), IsEmpty()); }

TEST_F(FakeSysfs, AdapterNodeThatCannotBeOpenedIsReported) {
  // With no dev file, opening the adapter's settings node fails with ENOENT.
  AddNode("hidraw3", kAdapterUevent, kAdapterReportDescriptor, /*withDevNode=*/false);
  HidrawBus bus = Bus();
  OwnedDeviceTable table(bus);
  std::vector<DeviceProblem> problems;
  EXPECT_FALSE(DiscoverDevices(bus, *table, &problems));
  ASSERT_EQ(problems.size(), 1u);
  // The message joins the path, the strerror text and the remedy that OpenRemedy gives for a
  // missing adapter node.
  EXPECT_EQ(
      DescribeProblem(problems[0]),
      "Adapter at " + Dev("hidraw3") +
          " cannot be opened: No such file or directory. The adapter is gone: plug it in and press "
          "Refresh.");
}

TEST_F(FakeSysfs, NodeThatIsNotHidrawFailsTheSettingsRead) {
  // The plain file opens, but the settings read on it fails, so discovery fails and no entries
  // table is set.
  AddNode("hidraw0", kAdapterUevent, kAdapterReportDescriptor);  // a plain file
  HidrawBus bus = Bus();
  OwnedDeviceTable table(bus);
  EXPECT_FALSE(DiscoverDevices(bus, *table));
  EXPECT_EQ(table->Entries, nullptr);
}

struct HidIdCase {
  const char* uevent;
  bool ok;
  std::uint16_t vendor, product;
};

// HID_ID is bus:vendor:product in hex, upper or lower case; a vendor wider than 16 bits, a missing
// field, HID_ID that does not start a line, or an empty uevent all fail. The outputs are expected
// to stay 0 on failure.
TEST(ParseHidIdTest, ReadsVendorAndProduct) {
  const HidIdCase cases[] = {
      {"HID_ID=0003:00000B9A:0000016A\n", true, 0x0B9A, 0x016A},
      {"DRIVER=x\nHID_ID=0005:00000b9a:0000016a\nHID_NAME=y", true, 0x0B9A, 0x016A},
      {"HID_ID=0003:00010B9A:0000016A\n", false, 0, 0},  // not a 16-bit vendor
      {"HID_ID=0003\n", false, 0, 0},
      {"HID_NAME=HID_ID=0003:00000B9A:0000016A\n", false, 0, 0},
      {"", false, 0, 0},
  };
  for (const HidIdCase& c : cases) {
    std::uint16_t vendor = 0, product = 0;
    EXPECT_EQ(ParseHidId(c.uevent, vendor, product), c.ok) << c.uevent;
    EXPECT_EQ(vendor, c.vendor) << c.uevent;
    EXPECT_EQ(product, c.product) << c.uevent;
  }
}

// The name is bus:vendor:product.instance with four hex digits per ID; the instance may have any
// length, but a missing instance, a wrong separator or a non-hex digit fails.
TEST(ParseHidDeviceNameTest, ReadsVendorAndProductFromTheFoldersName) {
  const HidIdCase cases[] = {
      {"0003:0B9A:016A.0001", true, 0x0B9A, 0x016A},
      {"0005:0b9a:016a.00A7", true, 0x0B9A, 0x016A},
      {"0003:0B9A:016A.12345", true, 0x0B9A, 0x016A},
      {"0003:0B9A:016A", false, 0, 0},
      {"0003:0B9A-016A.0001", false, 0, 0},
      {"0003:0G9A:016A.0001", false, 0, 0},
      {"hidraw3", false, 0, 0},
      {"", false, 0, 0},
  };
  for (const HidIdCase& c : cases) {
    std::uint16_t vendor = 0, product = 0;
    const bool ok = ParseHidDeviceName(c.uevent, vendor, product);
    EXPECT_EQ(ok, c.ok) << c.uevent;
    // The outputs are checked only on success, unlike ParseHidId.
    if (ok) {
      EXPECT_EQ(vendor, c.vendor) << c.uevent;
      EXPECT_EQ(product, c.product) << c.uevent;
    }
  }
}

// As the kernel lays it out, device is a link to the HID device's folder,
// whose name holds the IDs: the uevent is read for the port path only.
TEST_F(FakeSysfs, IdsComeFromTheDeviceLinksName) {
  // The folder's name holds the IDs, and its uevent has no HID_ID, only HID_PHYS.
  const fs::path hid = root / "sys/devices/virtual/misc/uhid/0003:0B9A:016A.0007";
  fs::create_directories(hid);
  std::ofstream(hid / "uevent") << "HID_PHYS=usb-0000:00:14.0-3/input0\n";
  std::ofstream(hid / "report_descriptor", std::ios::binary)
      .write(reinterpret_cast<const char*>(kAdapterReportDescriptor.data()),
             static_cast<std::streamsize>(kAdapterReportDescriptor.size()));
  fs::create_directories(root / "sys/class/hidraw/hidraw4");
  // device is a symlink to the HID folder, as the kernel lays it out.
  fs::create_directory_symlink(hid, root / "sys/class/hidraw/hidraw4/device");
  const std::vector<HidCollectionInfo> found = Enumerate();
  ASSERT_EQ(found.size(), 2u);
  for (const HidCollectionInfo& c : found) {
    EXPECT_EQ(c.VendorId, kAdapterVendorId);
    EXPECT_EQ(c.ProductId, kAdapterProductId);
    // HID_PHYS loses its /input0 suffix.
    EXPECT_EQ(c.PortPath, "usb-0000:00:14.0-3");
  }
}

struct PortPathCase {
  const char* uevent;
  const char* port;
};

// A trailing /inputN is dropped only when N is digits; /inputs and a bare /input stay. HID_PHYS
// counts only at the start of a line, and an empty or missing value gives an empty string.
TEST(ParsePortPathTest, TakesHidPhysWithoutItsInterface) {
  const PortPathCase cases[] = {
      {"HID_ID=0003:00000B9A:0000016A\nHID_PHYS=usb-0000:00:14.0-2/input0\n", "usb-0000:00:14.0-2"},
      {"HID_PHYS=usb-0000:00:14.0-2.4.1/input12\n", "usb-0000:00:14.0-2.4.1"},  // behind hubs
      {"HID_PHYS=usb-0000:00:14.0-2\n", "usb-0000:00:14.0-2"},                  // no interface
      {"HID_PHYS=usb-0000:00:14.0-2/inputs\n", "usb-0000:00:14.0-2/inputs"},    // not an interface
      {"HID_PHYS=usb-0000:00:14.0-2/input\n", "usb-0000:00:14.0-2/input"},
      {"HID_PHYS=vantor-emu\n", "vantor-emu"},
      {"HID_PHYS=\n", ""},
      {"HID_NAME=HID_PHYS=usb-1/input0\n", ""},
      {"", ""},
  };
  for (const PortPathCase& c : cases) EXPECT_EQ(ParsePortPath(c.uevent), c.port) << c.uevent;
}

TEST_F(FakeSysfs, EveryCollectionCarriesItsPortPath) {
  // HID_PHYS comes after the other uevent lines here, and both collections of the node take the
  // same port path.
  AddNode("hidraw3", std::string(kAdapterUevent) + "HID_PHYS=usb-0000:00:14.0-2/input1\n",
          kAdapterReportDescriptor);
  const auto found = Enumerate();
  ASSERT_EQ(found.size(), 2u);
  for (const auto& c : found) EXPECT_EQ(c.PortPath, "usb-0000:00:14.0-2");
}

}  // namespace
}  // namespace vantor
