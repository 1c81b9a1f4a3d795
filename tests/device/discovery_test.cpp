/*
 * Tests how DiscoverDevices fills an OwnedDeviceTable from a simulated HID bus, with each
 * adapter's mouse collection and then its settings collection, up to eight entries, ordered by
 * port path. Every failure must leave no table and no open handle, and where an adapter is at
 * fault, one problem sentence names its path and the reason. Further tests cover finding one
 * adapter at a path, telling adapter paths apart without opening them, comparing the bus with held
 * paths after lost events, closing one adapter, releasing and freeing a table, and naming an
 * adapter by number, node or port path.
 */
#include "device/discovery.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <type_traits>

#include "device/listed_adapters.h"
#include "device/owned_device_table.h"
#include "device/simulated_hid_bus.h"

namespace vantor {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Counts the bus's record of opens for path; 0 shows that the device was never touched.
std::size_t TimesOpened(const SimulatedHidBus& bus, const std::string& path) {
  return static_cast<std::size_t>(
      std::count(bus.OpenedPaths().begin(), bus.OpenedPaths().end(), path));
}

TEST(DiscoveryTest, NoInterfaceGivesAnEmptyTable) {
  // With no adapters, discovery still succeeds, and Entries points to an empty block rather than
  // staying null as it does after a failure.
  SimulatedHidBus bus(0);
  OwnedDeviceTable table(bus);
  EXPECT_TRUE(DiscoverDevices(bus, *table));
  EXPECT_NE(table->Entries, nullptr);
  EXPECT_EQ(table->Count, 0u);
  EXPECT_THAT(ListedAdapters(*table), IsEmpty());
}

TEST(DiscoveryTest, OneAdapterFillsMouseThenSettingsCollection) {
  SimulatedHidBus bus(1);
  bus.AddCollection({"/dev/hidraw9", 0x046D, 0xC077, 1, 2});  // someone's mouse
  // The collection added above has a vendor id other than the adapter's, so discovery must pass it
  // by.
  OwnedDeviceTable table(bus);
  ASSERT_TRUE(DiscoverDevices(bus, *table));
  ASSERT_EQ(table->Count, 2u);
  const GunDevice& mouse = (*table->Entries)[0];
  const GunDevice& settings = (*table->Entries)[1];
  EXPECT_FALSE(IsSettingsCollection(mouse));
  // The mouse collection is opened as well, but its Settings stay default-constructed; only the
  // settings collection holds settings, here equal to the profile defaults.
  EXPECT_NE(mouse.DeviceHandle, kInvalidHandle);
  EXPECT_EQ(mouse.Settings, GunSettings{});
  EXPECT_TRUE(IsSettingsCollection(settings));
  EXPECT_EQ(settings.Settings, ProfileDefaultSettings());
  EXPECT_EQ(settings.DevicePath, mouse.DevicePath);
  EXPECT_EQ(settings.Attributes.VendorId, kAdapterVendorId);
  // ListedAdapters gives settings collections only, so the single adapter is entry 1, not entry 0.
  EXPECT_EQ(ListedAdapters(*table), std::vector<GunDevice*>{&(*table->Entries)[1]});
  EXPECT_EQ(TimesOpened(bus, "/dev/hidraw9"), 0u) << "foreign devices are never opened";
}

TEST(DiscoveryTest, StopsAtEightEntriesAndNeverOpensTheRest) {
  // Five adapters would need ten entries. The limit of eight takes the first four adapters' pairs:
  // 8 handles open, 4 adapters listed, and the fifth adapter is never opened.
  SimulatedHidBus bus(5);
  OwnedDeviceTable table(bus);
  ASSERT_TRUE(DiscoverDevices(bus, *table));
  EXPECT_EQ(table->Count, 8u);
  EXPECT_EQ(ListedAdapters(*table).size(), 4u);
  EXPECT_EQ(TimesOpened(bus, bus.Adapters()[4].Path), 0u);
  EXPECT_EQ(bus.OpenHandleCount(), 8u);
}

TEST(DiscoveryTest, NinthMatchingCollectionIsNeverOpened) {
  // The four adapters fill all eight entries, so a further collection with the adapter's ids is
  // left unopened rather than overflowing the table.
  SimulatedHidBus bus(4);
  bus.AddCollection({"/dev/hidraw20", kAdapterVendorId, kAdapterProductId, 1, 6});
  OwnedDeviceTable table(bus);
  ASSERT_TRUE(DiscoverDevices(bus, *table));
  EXPECT_EQ(table->Count, 8u);
  EXPECT_EQ(TimesOpened(bus, "/dev/hidraw20"), 0u);
}

// Every way discovery can fail leaves no table and no handle open.
struct FailureCase {
  const char* name;
  void (*inject)(SimulatedHidBus&);
  // A failed enumeration reports no problem, while each fault of one adapter reports exactly one.
  bool problemReported;
  friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

class DiscoveryFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(DiscoveryFailure, LeavesNoTableAndClosesEverything) {
  // Most faults hit the second adapter, after the first was opened and read. Zero open handles
  // then shows that what was opened earlier is closed again.
  SimulatedHidBus bus(2);
  GetParam().inject(bus);
  OwnedDeviceTable table(bus);
  std::vector<DeviceProblem> problems;
  EXPECT_FALSE(DiscoverDevices(bus, *table, &problems));
  EXPECT_EQ(table->Entries, nullptr);
  EXPECT_EQ(table->Count, 0u);
  EXPECT_EQ(bus.OpenHandleCount(), 0u);
  EXPECT_EQ(problems.size(), GetParam().problemReported ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, DiscoveryFailure,
    testing::Values(FailureCase{"EnumerationFails",
                                [](SimulatedHidBus& b) { b.SetEnumerationFails(true); }, false},
                    FailureCase{"SettingsRefused",
                                [](SimulatedHidBus& b) { b.Adapters()[1].RefuseGet = true; }, true},
                    FailureCase{"SettingsUnanswered",
                                [](SimulatedHidBus& b) { b.Adapters()[1].SilentGet = true; }, true},
                    FailureCase{"ShortReply",
                                [](SimulatedHidBus& b) { b.Adapters()[0].ReplyLength = 41; }, true},
                    FailureCase{"OpenFails",
                                [](SimulatedHidBus& b) { b.Adapters()[1].OpenFailure = EACCES; },
                                true}),
    [](const auto& tc) { return std::string(tc.param.name); });

// The reason and the remedy are the bus's: each platform has its own words.
TEST(DiscoveryTest, ProblemSentenceNamesPathAndTheBussReason) {
  // The text after the colon is whatever the bus's DescribeOpenError gives; the last check pins it
  // down for the simulated bus.
  SimulatedHidBus bus(2);
  bus.Adapters()[1].OpenFailure = EACCES;
  OwnedDeviceTable table(bus);
  std::vector<DeviceProblem> problems;
  EXPECT_FALSE(DiscoverDevices(bus, *table, &problems));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(DescribeProblem(problems[0]),
            "Adapter at sim://adapter2 cannot be opened: " + bus.DescribeOpenError(EACCES));
  EXPECT_EQ(bus.DescribeOpenError(EACCES), "Permission denied.");
}

// The adapter that stopped discovery is named with the reason; the healthy
// one before it is not, and nothing after it is asked.
struct SettingsFailureCase {
  const char* name;
  void (*inject)(SimulatedAdapter&);
  const char* sentence;
};

TEST(DiscoveryTest, SettingsFailureNamesTheAdapterAndWhy) {
  // Each case breaks the second of three adapters, and only the wording of the reason tells the
  // faults apart.
  const SettingsFailureCase cases[] = {
      {"silent", [](SimulatedAdapter& a) { a.SilentGet = true; },
       "Adapter at sim://adapter2 did not answer the settings request within 5 s."},
      {"refusing", [](SimulatedAdapter& a) { a.RefuseGet = true; },
       "Adapter at sim://adapter2 refused the settings request."},
      {"short", [](SimulatedAdapter& a) { a.ReplyLength = 12; },
       "Adapter at sim://adapter2 answered the settings request with a short report."},
  };
  for (const SettingsFailureCase& c : cases) {
    SimulatedHidBus bus(3);
    c.inject(bus.Adapters()[1]);
    OwnedDeviceTable table(bus);
    std::vector<DeviceProblem> problems;
    EXPECT_FALSE(DiscoverDevices(bus, *table, &problems)) << c.name;
    ASSERT_EQ(problems.size(), 1u) << c.name;
    EXPECT_EQ(DescribeProblem(problems[0]), c.sentence);
    EXPECT_EQ(TimesOpened(bus, "sim://adapter3"), 0u) << c.name;
    // Both collections of the first adapter, and the failing one's, are closed again.
    EXPECT_EQ(bus.OpenHandleCount(), 0u) << c.name;
  }
}

TEST(DiscoveryTest, EntriesKnowTheirPortPath) {
  SimulatedHidBus bus(2);
  OwnedDeviceTable table(bus);
  ASSERT_TRUE(DiscoverDevices(bus, *table));
  const auto listed = ListedAdapters(*table);
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0]->PortPath, "sim-port-1");
  EXPECT_EQ(listed[1]->PortPath, "sim-port-2");
}

// Adapters are numbered by their ports, whatever order the system lists
// them in; those without a port path come last, and the entry limit counts
// collections in that order.
TEST(DiscoveryTest, AdaptersAreNumberedByPortAndThoseWithoutOneFollow) {
  SimulatedHidBus bus(5);
  // The ports sort as numbers, piece by piece: -2, -2.3, -9, -10. Plain text order would put -10
  // before -2.
  const char* ports[] = {"usb-0000:00:14.0-10", "", "usb-0000:00:14.0-2.3", "usb-0000:00:14.0-9",
                         "usb-0000:00:14.0-2"};
  for (std::size_t i = 0; i < bus.Adapters().size(); ++i) bus.Adapters()[i].PortPath = ports[i];
  OwnedDeviceTable table(bus);
  ASSERT_TRUE(DiscoverDevices(bus, *table));
  std::vector<std::string> listed;
  for (const GunDevice* adapter : ListedAdapters(*table)) listed.push_back(adapter->PortPath);
  EXPECT_THAT(listed, ElementsAre("usb-0000:00:14.0-2", "usb-0000:00:14.0-2.3",
                                  "usb-0000:00:14.0-9", "usb-0000:00:14.0-10"));
  // Sorted, the four adapters with ports fill all eight entries, and the adapter without a port,
  // last in the order, is never opened.
  EXPECT_EQ(TimesOpened(bus, bus.Adapters()[1].Path), 0u) << "the ninth collection on";

  bus.Adapters().resize(2);  // only the one without a port path and port 10 left
  // Rediscovery over the held table: the adapter without a port now fits, after port 10, known
  // only by its device path.
  ASSERT_TRUE(DiscoverDevices(bus, *table));
  ASSERT_EQ(ListedAdapters(*table).size(), 2u);
  EXPECT_EQ(ListedAdapters(*table)[0]->PortPath, "usb-0000:00:14.0-10");
  EXPECT_EQ(ListedAdapters(*table)[1]->DevicePath, bus.Adapters()[1].Path);
}

TEST(DiscoveryTest, OneAdapterAtItsPathAlone) {
  SimulatedHidBus bus(3);
  bus.Adapters()[0].SilentGet = true;  // never asked
  bus.AddCollection({"/dev/hidraw9", 0x046D, 0xC077, 1, 2});
  OwnedDeviceTable table(bus);
  std::vector<DeviceProblem> problems;
  // Only the named adapter is opened, once for each of its two collections, so the silent first
  // adapter never matters.
  ASSERT_TRUE(DiscoverAdapterAt(bus, "sim://adapter2", *table, &problems));
  EXPECT_TRUE(problems.empty());
  const auto listed = ListedAdapters(*table);
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0]->DevicePath, "sim://adapter2");
  EXPECT_EQ(table->Count, 2u) << "its mouse collection too";
  EXPECT_EQ(bus.OpenedPaths(), (std::vector<std::string>{"sim://adapter2", "sim://adapter2"}));
  // Freed so that the next call starts from an empty table.
  table.Free();

  // A path that is not an adapter's is no failure: the call succeeds with an empty table.
  ASSERT_TRUE(DiscoverAdapterAt(bus, "/dev/hidraw9", *table));
  EXPECT_EQ(table->Count, 0u) << "another device's node is never opened";
  EXPECT_EQ(TimesOpened(bus, "/dev/hidraw9"), 0u);
}

TEST(DiscoveryTest, AdapterPathIsToldWithoutOpening) {
  SimulatedHidBus bus(1);
  bus.AddCollection({"/dev/hidraw9", 0x046D, 0xC077, 1, 2});
  // The answer comes from the bus's listing alone: a foreign node and an unknown node are both
  // refused, and nothing is opened.
  EXPECT_TRUE(IsAdapterPath(bus, "sim://adapter1"));
  EXPECT_FALSE(IsAdapterPath(bus, "/dev/hidraw9"));
  EXPECT_FALSE(IsAdapterPath(bus, "/dev/hidraw7"));
  EXPECT_TRUE(bus.OpenedPaths().empty());
}

// After lost events: what is on the bus against what the program holds.
TEST(DiscoveryTest, ChangesSinceCompareTheBusWithWhatIsHeld) {
  SimulatedHidBus bus(2);
  bus.AddCollection({"/dev/hidraw9", 0x046D, 0xC077, 1, 2});
  using A = NodeChange::Action;
  constexpr auto S = NodeChange::Kind::Settings;
  // The second adapter's mouse at a path of its own, as Windows lists it.
  bus.AddCollection(
      {"sim://adapter2-mouse", kAdapterVendorId, kAdapterProductId, kMouseUsagePage, kMouseUsage});
  // Both held paths still name adapters, so nothing has changed.
  EXPECT_EQ(ChangesSince(bus, {"sim://adapter1", "sim://adapter2"}), std::vector<NodeChange>{})
      << "a mouse collection is no adapter of its own";
  // The expected list has the removals, in the held order, before the additions.
  EXPECT_EQ(ChangesSince(bus, {"sim://adapter1", "sim://gone", "/dev/hidraw9"}),
            (std::vector<NodeChange>{{A::Removed, S, "sim://gone"},
                                     {A::Removed, S, "/dev/hidraw9"},
                                     {A::Added, S, "sim://adapter2"}}))
      << "a node now another device's is gone; the adapter's two collections are one change";
  // Comparing opens nothing.
  EXPECT_TRUE(bus.OpenedPaths().empty());
  bus.SetEnumerationFails(true);
  // When enumeration fails, the result is empty rather than reporting each held path as removed.
  EXPECT_EQ(ChangesSince(bus, {"sim://gone"}), std::vector<NodeChange>{});
}

// A vanished adapter's handles close at once; its entries, settings and
// the rest of the table stay until the owner frees the table.
TEST(DiscoveryTest, ClosingOneAdapterKeepsTheTable) {
  SimulatedHidBus bus(2);
  OwnedDeviceTable table(bus);
  ASSERT_TRUE(DiscoverDevices(bus, *table));
  const auto listed = ListedAdapters(*table);
  // CloseAdapter takes the device path and closes both of that adapter's collections, which leaves
  // 2 of the 4 handles.
  EXPECT_TRUE(CloseAdapter(bus, *table, "sim://adapter1"));
  EXPECT_EQ(bus.OpenHandleCount(), 2u) << "only the second adapter's two collections";
  EXPECT_EQ(table->Count, 4u);
  EXPECT_EQ(listed[0]->DevicePath, "sim://adapter1");
  EXPECT_EQ(listed[0]->DeviceHandle, kInvalidHandle);
  EXPECT_NE(listed[1]->DeviceHandle, kInvalidHandle);
  EXPECT_FALSE(CloseAdapter(bus, *table, "sim://adapter1")) << "closed already";
  table.Free();
  EXPECT_EQ(bus.OpenHandleCount(), 0u);
}

struct AdapterNameCase {
  const char* name;
  // The index that FindListedAdapter should return, or nullopt when the name matches no adapter.
  std::optional<std::size_t> index;
};

// --adapter: a number as listed, a node, or a port path, which stays right
// when the numbers change.
TEST(FindListedAdapterTest, ByNumberNodeOrPortPath) {
  GunDevice a, b;
  a.DevicePath = "/dev/hidraw0";
  a.PortPath = "usb-0000:00:14.0-2";
  b.DevicePath = "/dev/hidraw3";
  b.PortPath = "usb-0000:00:14.0-3";
  GunDevice* const listed[] = {&a, &b};
  // Numbers count from 1, so "1" is index 0, while "0", "3", "-1" and "1x" name nothing. Nodes and
  // port paths must match whole, so a prefix or a longer path names nothing.
  const AdapterNameCase cases[] = {
      {"1", 0},
      {"2", 1},
      {"0", std::nullopt},
      {"3", std::nullopt},
      {"-1", std::nullopt},
      {"1x", std::nullopt},
      {"", std::nullopt},
      {"/dev/hidraw3", 1},
      {"/dev/hidraw0", 0},
      {"hidraw3", std::nullopt},
      {"/dev/hidraw", std::nullopt},
      {"usb-0000:00:14.0-3", 1},
      {"usb-0000:00:14.0-2", 0},
      {"usb-0000:00:14.0", std::nullopt},
      {"usb-0000:00:14.0-3/input0", std::nullopt},
  };
  for (const AdapterNameCase& c : cases)
    EXPECT_EQ(FindListedAdapter(listed, c.name), c.index) << c.name;
  // An adapter without a port path has an empty one, which an empty name must not match.
  GunDevice unknownPort;
  unknownPort.DevicePath = "/dev/hidraw5";
  GunDevice* const one[] = {&unknownPort};
  EXPECT_EQ(FindListedAdapter(one, ""), std::nullopt) << "an empty port path names nothing";
}

TEST(DiscoveryTest, ReleaseInvalidatesEveryHandle) {
  // ReleaseDevices closes and clears each entry but leaves Count, the block and CurrentDevice to
  // the caller. Free then resets all three, and a release on the freed table does nothing.
  SimulatedHidBus bus(2);
  OwnedDeviceTable table(bus);
  ASSERT_TRUE(DiscoverDevices(bus, *table));
  table->CurrentDevice = ListedAdapters(*table).front();
  ReleaseDevices(bus, *table);
  for (std::size_t i = 0; i < table->Count; ++i) {
    EXPECT_EQ((*table->Entries)[i].DeviceHandle, kInvalidHandle);
    EXPECT_TRUE((*table->Entries)[i].DevicePath.empty());
  }
  EXPECT_EQ(bus.OpenHandleCount(), 0u);
  EXPECT_EQ(table->Count, 4u) << "the caller frees the block";
  EXPECT_NE(table->CurrentDevice, nullptr) << "the caller resets the current device";

  table.Free();
  EXPECT_EQ(table->Entries, nullptr);
  EXPECT_EQ(table->Count, 0u);
  EXPECT_EQ(table->CurrentDevice, nullptr);
  ReleaseDevices(bus, *table);  // no table: nothing to do
}

// An entry's handle is closed once, by the release of its table.
static_assert(!std::is_copy_constructible_v<GunDevice> && !std::is_copy_assignable_v<GunDevice>);
// The owner cannot be copied either, or two owners would free one table.
static_assert(!std::is_copy_constructible_v<OwnedDeviceTable> &&
              !std::is_copy_assignable_v<OwnedDeviceTable>);

// The owner frees its table when it goes: every handle closed.
TEST(OwnedDeviceTableTest, ClosesEveryHandleAndForgetsTheTableWhenItGoes) {
  // The inner scope ends the owner, whose end closes all four handles even with CurrentDevice set.
  SimulatedHidBus bus(2);
  {
    OwnedDeviceTable table(bus);
    ASSERT_TRUE(DiscoverDevices(bus, *table));
    table->CurrentDevice = ListedAdapters(*table).front();
    ASSERT_EQ(bus.OpenHandleCount(), 4u);
  }
  EXPECT_EQ(bus.OpenHandleCount(), 0u);
}

TEST(DiscoveryTest, DiscoveryOverAHeldTableClosesItAndForgetsTheCurrentDevice) {
  SimulatedHidBus bus(2);
  OwnedDeviceTable table(bus);
  ASSERT_TRUE(DiscoverDevices(bus, *table));
  table->CurrentDevice = ListedAdapters(*table).back();
  // Discovering again over a held table closes the old table's handles first. CurrentDevice is
  // reset, since it pointed into the old block.
  ASSERT_TRUE(DiscoverDevices(bus, *table));
  EXPECT_EQ(bus.OpenHandleCount(), 4u) << "the first table's handles are closed";
  EXPECT_EQ(table->Count, 4u);
  EXPECT_EQ(table->CurrentDevice, nullptr) << "nothing points into the old block";

  table->CurrentDevice = ListedAdapters(*table).front();
  // A failed rediscovery still leaves no handle, no block and no current device.
  bus.SetEnumerationFails(true);
  EXPECT_FALSE(DiscoverDevices(bus, *table));
  EXPECT_EQ(bus.OpenHandleCount(), 0u);
  EXPECT_EQ(table->Entries, nullptr);
  EXPECT_EQ(table->CurrentDevice, nullptr);
}

TEST(DiscoveryTest, ListedAdaptersAreNamedFromOne) {
  // AdapterDisplayName puts the 1-based number the user sees after the adapter's name.
  EXPECT_EQ(AdapterDisplayName(1), "Zel Vantor 1");
  EXPECT_EQ(AdapterDisplayName(4), "Zel Vantor 4");
}

}  // namespace
}  // namespace vantor
