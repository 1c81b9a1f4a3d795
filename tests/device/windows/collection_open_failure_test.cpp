// A HID collection that cannot be opened on Windows is named with the
// system's reason and a remedy in Windows terms. Wine lets every program
// open its HID collections whatever another one holds, so the failures come
// from a stand-in for the system's open, given to the bus.
#include <windows.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "device/adapter_facts.h"
#include "device/hid_bus.h"
#include "device/windows/collection_remedy.h"
#include "device/windows/setupapi_hid_bus.h"
#include "files/windows/system_message.h"

namespace vantor {
namespace {

// The remedy texts expected after the system's message, one for each group of open failures.
constexpr const char* kInUse = "Another program uses it: close that program and press Refresh.";
constexpr const char* kGone = "The adapter is gone: plug it in and press Refresh.";
constexpr const char* kDenied =
    "Windows does not let this user open it: start the program as administrator.";

struct RemedyCase {
  const char* name;
  // The Windows error code the case passes to the code under test.
  unsigned long error;
  std::string remedy;
  friend void PrintTo(const RemedyCase& c, std::ostream* os) { *os << c.name; }
};

class CollectionOpenRemedyTest : public testing::TestWithParam<RemedyCase> {};

TEST_P(CollectionOpenRemedyTest, FollowsTheCauseInWindowsTerms) {
  const std::string remedy(CollectionOpenRemedy(GetParam().error));
  EXPECT_EQ(remedy, GetParam().remedy);
  // Remedies are in Windows terms, so none of them may name these Linux tools.
  for (const char* linuxWord : {"udev", "sudo", "fuser", "modprobe"})
    EXPECT_THAT(remedy, testing::Not(testing::HasSubstr(linuxWord)));
}

INSTANTIATE_TEST_SUITE_P(
    Causes, CollectionOpenRemedyTest,
    testing::Values(RemedyCase{"Denied", ERROR_ACCESS_DENIED, kDenied},
                    RemedyCase{"SharingViolation", ERROR_SHARING_VIOLATION, kInUse},
                    RemedyCase{"Busy", ERROR_BUSY, kInUse},
                    RemedyCase{"FileGone", ERROR_FILE_NOT_FOUND, kGone},
                    RemedyCase{"PathGone", ERROR_PATH_NOT_FOUND, kGone},
                    RemedyCase{"NotConnected", ERROR_DEVICE_NOT_CONNECTED, kGone},
                    RemedyCase{"DeviceRemoved", ERROR_DEV_NOT_EXIST, kGone},
                    RemedyCase{"OtherError", ERROR_GEN_FAILURE, ""}),
    [](const auto& tc) { return std::string(tc.param.name); });

// The system's mouse collection (wine's), failing to open with the error of
// the case; every other interface opens as usual.
class HeldCollection : public testing::TestWithParam<RemedyCase> {
 protected:
  void SetUp() override {
    SetupApiHidBus system;
    std::vector<HidCollectionInfo> collections;
    ASSERT_TRUE(system.Enumerate(collections));
    // The held collection is the first one with the mouse usage page and usage. SetUp stops the
    // test if there is none.
    const auto mouse =
        std::find_if(collections.begin(), collections.end(), [](const HidCollectionInfo& c) {
          return c.UsagePage == kMouseUsagePage && c.Usage == kMouseUsage;
        });
    ASSERT_NE(mouse, collections.end());
    held = *mouse;
  }
  SetupApiHidBus HoldingBus(unsigned long failure) {
    // The bus gets its own open function. It fails the held path with the case's error and opens
    // every other path normally.
    return SetupApiHidBus([this, failure](const std::string& path, unsigned long& error) {
      if (path == held.Path) {
        error = failure;
        return kInvalidHandle;
      }
      // A default SetupApiHidBus does the real open for all other collections.
      return SetupApiHidBus().Open(path, nullptr);
    });
  }
  HidCollectionInfo held;
};

TEST_P(HeldCollection, IsListedByTheIdsOfItsPathAndNamedWithTheReason) {
  SetupApiHidBus bus = HoldingBus(GetParam().error);
  std::vector<HidCollectionInfo> collections;
  ASSERT_TRUE(bus.Enumerate(collections));
  const auto listed = std::find_if(collections.begin(), collections.end(),
                                   [&](const HidCollectionInfo& c) { return c.Path == held.Path; });
  // A collection that fails to open is still listed, with the vendor and product ids read from its
  // path.
  ASSERT_NE(listed, collections.end()) << "never skipped silently";
  EXPECT_EQ(listed->VendorId, held.VendorId);
  EXPECT_EQ(listed->ProductId, held.ProductId);
  // Its usage is read after opening, so a failed open leaves UsagePage 0.
  EXPECT_EQ(listed->UsagePage, 0) << "its usage cannot be read";

  int error = 0;
  EXPECT_EQ(bus.Open(held.Path, &error), kInvalidHandle);
  // The open error out-parameter carries the same code the replacement open set.
  EXPECT_EQ(static_cast<unsigned long>(error), GetParam().error);
  std::string reason = SystemMessage(GetParam().error);
  // The expected description is the system's message ended with a period, then a space and the
  // remedy when the case has one.
  if (!reason.ends_with('.')) reason += '.';
  if (!GetParam().remedy.empty()) reason += " " + GetParam().remedy;
  EXPECT_EQ(bus.DescribeOpenError(error), reason);
}

INSTANTIATE_TEST_SUITE_P(Causes, HeldCollection,
                         testing::Values(RemedyCase{"Denied", ERROR_ACCESS_DENIED, kDenied},
                                         RemedyCase{"InUseByAnotherProgram",
                                                    ERROR_SHARING_VIOLATION, kInUse},
                                         RemedyCase{"Gone", ERROR_DEVICE_NOT_CONNECTED, kGone},
                                         RemedyCase{"OtherError", ERROR_GEN_FAILURE, ""}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST(InterfacePathTest, NamesTheIdsOfItsDevice) {
  struct Case {
    const char* path;
    bool named;
    std::uint16_t vendor, product;
  };
  const Case cases[] = {
      {"\\\\?\\hid#vid_0b9a&pid_016a&mi_01#7&1&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}", true,
       kAdapterVendorId, kAdapterProductId},
      {"\\\\?\\HID#VID_0B9A&PID_016A&MI_00#7&2&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}", true,
       kAdapterVendorId, kAdapterProductId},
      {"\\\\?\\hid#vid_845e&pid_0001#0&0000&0&0#{4d1e55b2-f16f-11cf-88cb-001111000030}", true,
       0x845E, 0x0001},
      {"\\\\?\\hid#acpi_device#1#{4d1e55b2-f16f-11cf-88cb-001111000030}", false, 0, 0},
      {"\\\\?\\hid#vid_0b9a&pid_01#short", false, 0, 0},
      {"\\\\?\\hid#vid_zz9a&pid_016a#bad", false, 0, 0},
  };
  for (const Case& c : cases) {
    std::uint16_t vendor = 0, product = 0;
    EXPECT_EQ(IdsFromInterfacePath(c.path, vendor, product), c.named) << c.path;
    EXPECT_EQ(vendor, c.vendor) << c.path;
    EXPECT_EQ(product, c.product) << c.path;
  }
}

// A settings request the system gave up waiting on did not answer; any
// other failure is the device's refusal.
TEST(FeatureFailureTest, ATimeOutIsNoAnswerAndAnythingElseARefusal) {
  // The three timeout codes mean no answer. Every other code is returned as -1, a refusal.
  EXPECT_EQ(FeatureFailure(ERROR_SEM_TIMEOUT), kFeatureNoAnswer);
  EXPECT_EQ(FeatureFailure(ERROR_TIMEOUT), kFeatureNoAnswer);
  EXPECT_EQ(FeatureFailure(WAIT_TIMEOUT), kFeatureNoAnswer);
  EXPECT_EQ(FeatureFailure(ERROR_GEN_FAILURE), -1);
  EXPECT_EQ(FeatureFailure(ERROR_INVALID_FUNCTION), -1);
  EXPECT_EQ(FeatureFailure(ERROR_DEVICE_NOT_CONNECTED), -1);
}

}  // namespace
}  // namespace vantor
