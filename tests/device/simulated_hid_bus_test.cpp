/*
 * Tests SimulatedHidBus together with its state file and the simulated hotplug monitor.
 * SimulatedStateTest gives each test its own empty folder, named from the run's random seed and
 * the test name, and removes it afterwards. Settings accepted by SetFeature are written to the
 * state file and come back when a new bus with the same file is built. Damaged lines give default
 * settings and a StateNotice. An unwritable file makes SetFeature fail, leaves the stored bytes
 * alone and sets a StateError that the next good write clears. The hotplug test unplugs and
 * replugs one adapter through the monitor and checks listing, old handles, opening and the change
 * queue.
 */
#include "device/simulated_hid_bus.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "device/discovery.h"
#include "device/listed_adapters.h"
#include "device/owned_device_table.h"
#include "device/simulated_hotplug_monitor.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;

class SimulatedStateTest : public testing::Test {
 protected:
  void SetUp() override {
    // The seed and test name keep state files of different tests and runs apart.
    dir = fs::temp_directory_path() /
          ("vantor-sim-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           testing::UnitTest::GetInstance()->current_test_info()->name());
    // Removing first clears anything left by an earlier run that stopped before TearDown.
    fs::remove_all(dir);
    fs::create_directories(dir);
    state = dir / "state";
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir, state;
};

TEST_F(SimulatedStateTest, SubmitsSurviveARestart) {
  GunSettings submitted = ProfileDefaultSettings();
  submitted.RightEdge = 999;
  {
    SimulatedHidBus bus(2, state);
    OwnedDeviceTable table(bus);
    ASSERT_TRUE(DiscoverDevices(bus, *table));
    GunDevice* second = ListedAdapters(*table)[1];
    second->Settings = submitted;
    ASSERT_TRUE(WriteSettingsReport(bus, *second));
  }
  SimulatedHidBus bus(2, state);
  OwnedDeviceTable table(bus);
  ASSERT_TRUE(DiscoverDevices(bus, *table));
  // Only the second adapter was written, so the first still starts with the defaults. Each adapter
  // has its own line.
  EXPECT_EQ(ListedAdapters(*table)[0]->Settings, ProfileDefaultSettings());
  EXPECT_EQ(ListedAdapters(*table)[1]->Settings, submitted);
}

TEST_F(SimulatedStateTest, DamagedStateLinesKeepTheDefaultsAndAreSaid) {
  std::ofstream(state) << "not hex\n02zz\n";
  SimulatedHidBus bus(2, state);
  for (const SimulatedAdapter& adapter : bus.Adapters())
    EXPECT_EQ(adapter.Stored, EncodeSettingsReport(ProfileDefaultSettings()));
  EXPECT_NE(bus.StateNotice().find(state.string() + " is damaged (line 1 and 1 other line"),
            std::string::npos)
      << bus.StateNotice();
}

TEST_F(SimulatedStateTest, MissingStateFileGivesNoNotice) {
  SimulatedHidBus bus(1, state);
  EXPECT_EQ(bus.StateNotice(), "");
}

// The adapter's memory is what survives a restart: a write the file does
// not take is refused, and the memory stays as it was.
TEST_F(SimulatedStateTest, UnwritableStateFileRefusesTheWrite) {
  // The state file's parent folder does not exist, so every write to it fails.
  SimulatedHidBus bus(2, dir / "missing-folder" / "state");
  const SettingsReport before = bus.Adapters()[1].Stored;
  const HidHandle h = bus.Open(bus.Adapters()[1].Path, nullptr);
  EXPECT_FALSE(bus.SetFeature(h, EncodeSettingsReport(GunSettings{})));
  EXPECT_EQ(bus.Adapters()[1].Stored, before);
  EXPECT_NE(bus.StateError().find("missing-folder"), std::string::npos) << bus.StateError();
}

TEST_F(SimulatedStateTest, AWriteAfterAFailedOneClearsTheError) {
  SimulatedHidBus bus(1, state);
  // A folder at the state path makes the write fail even though its parent exists.
  fs::create_directory(state);  // a folder where the file would go
  const HidHandle h = bus.Open(bus.Adapters()[0].Path, nullptr);
  EXPECT_FALSE(bus.SetFeature(h, EncodeSettingsReport(GunSettings{})));
  EXPECT_NE(bus.StateError(), "");
  EXPECT_FALSE(fs::exists(dir / "state.tmp")) << "no temporary file is left behind";
  // Once the folder is gone, the same bus can create the file, and success empties StateError.
  fs::remove(state);
  EXPECT_TRUE(bus.SetFeature(h, EncodeSettingsReport(GunSettings{})));
  EXPECT_EQ(bus.StateError(), "");
}

TEST(SimulatedHidBusTest, RejectsReportsOfTheWrongIdOrSize) {
  SimulatedHidBus bus(1);
  const HidHandle h = bus.Open(bus.Adapters()[0].Path, nullptr);
  SettingsReport wrongId = EncodeSettingsReport(GunSettings{});
  wrongId[0] = 3;
  EXPECT_FALSE(bus.SetFeature(h, wrongId));
  // The right report id but only 10 bytes, which is not the settings report's size.
  std::uint8_t shortReport[10] = {2};
  EXPECT_FALSE(bus.SetFeature(h, shortReport));
  EXPECT_FALSE(bus.SetFeature(kInvalidHandle, EncodeSettingsReport(GunSettings{})));
}

// Pulled out and plugged in again through the monitor, as the system would
// tell of a real adapter: the bus stops listing it, its open handle answers
// nothing ever again, and each change is read once.
TEST(SimulatedHotplugTest, AnAdapterPulledOutAndPluggedInAgain) {
  SimulatedHidBus bus(2);
  SimulatedHotplugMonitor monitor(bus);
  const std::string path = bus.Adapters()[1].Path;
  const HidHandle before = bus.Open(path, nullptr);
  ASSERT_NE(before, kInvalidHandle);

  ASSERT_TRUE(monitor.Unplug(path));
  // Unplugging a path that is already out fails and adds no second change.
  EXPECT_FALSE(monitor.Unplug(path)) << "already out";
  EXPECT_EQ(
      monitor.ReadChanges(),
      (std::vector<NodeChange>{{NodeChange::Action::Removed, NodeChange::Kind::Settings, path}}));
  // ReadChanges hands each change over once. A second call right after finds the queue empty.
  EXPECT_TRUE(monitor.ReadChanges().empty());
  EXPECT_EQ(monitor.PulledOut(), std::vector<std::string>{path});
  std::vector<HidCollectionInfo> listed;
  ASSERT_TRUE(bus.Enumerate(listed));
  for (const HidCollectionInfo& collection : listed) EXPECT_NE(collection.Path, path);
  // Each adapter lists two collections, so only the remaining adapter's two are left.
  EXPECT_EQ(listed.size(), 2u) << "the other adapter's two collections";
  // Byte 0 carries the report id the get asks for. The rest is zero.
  SettingsReport report{kSettingsReportId};
  EXPECT_LT(bus.GetFeature(before, report), 0);
  EXPECT_FALSE(bus.SetFeature(before, EncodeSettingsReport(ProfileDefaultSettings())));
  int error = 0;
  EXPECT_EQ(bus.Open(path, &error), kInvalidHandle);
  // Opening a pulled-out adapter fails with ENODEV in the error out-parameter.
  EXPECT_EQ(error, ENODEV);

  ASSERT_TRUE(monitor.PlugIn(path));
  EXPECT_FALSE(monitor.PlugIn(path)) << "already in";
  EXPECT_FALSE(monitor.Unplug("sim://adapter9")) << "no such adapter";
  EXPECT_EQ(
      monitor.ReadChanges(),
      (std::vector<NodeChange>{{NodeChange::Action::Added, NodeChange::Kind::Settings, path}}));
  EXPECT_TRUE(monitor.PulledOut().empty());
  // Plugging back in does not revive handles opened before the unplug. A new Open is needed.
  EXPECT_LT(bus.GetFeature(before, report), 0) << "a handle from before the unplug stays dead";
  OwnedDeviceTable table(bus);
  // Discovery lists both adapters again once the second is back.
  ASSERT_TRUE(DiscoverDevices(bus, *table));
  EXPECT_EQ(ListedAdapters(*table).size(), 2u) << "listed again";
}

}  // namespace
}  // namespace vantor
