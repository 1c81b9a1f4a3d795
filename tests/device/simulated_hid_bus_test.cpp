#include "device/simulated_hid_bus.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "device/discovery.h"
#include "device/listed_adapters.h"
#include "device/owned_device_table.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;

class SimulatedStateTest : public testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("vantor-sim-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           testing::UnitTest::GetInstance()->current_test_info()->name());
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
  SimulatedHidBus bus(2, dir / "missing-folder" / "state");
  const SettingsReport before = bus.Adapters()[1].Stored;
  const HidHandle h = bus.Open(bus.Adapters()[1].Path, nullptr);
  EXPECT_FALSE(bus.SetFeature(h, EncodeSettingsReport(GunSettings{})));
  EXPECT_EQ(bus.Adapters()[1].Stored, before);
  EXPECT_NE(bus.StateError().find("missing-folder"), std::string::npos) << bus.StateError();
}

TEST_F(SimulatedStateTest, AWriteAfterAFailedOneClearsTheError) {
  SimulatedHidBus bus(1, state);
  fs::create_directory(state);  // a folder where the file would go
  const HidHandle h = bus.Open(bus.Adapters()[0].Path, nullptr);
  EXPECT_FALSE(bus.SetFeature(h, EncodeSettingsReport(GunSettings{})));
  EXPECT_NE(bus.StateError(), "");
  EXPECT_FALSE(fs::exists(dir / "state.tmp")) << "no temporary file is left behind";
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
  std::uint8_t shortReport[10] = {2};
  EXPECT_FALSE(bus.SetFeature(h, shortReport));
  EXPECT_FALSE(bus.SetFeature(kInvalidHandle, EncodeSettingsReport(GunSettings{})));
}

}  // namespace
}  // namespace vantor
