// Submit Settings with its read back, on simulated adapters that keep what
// is sent, keep something else, or cannot be read back.
#include "device/checked_submit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "device/discovery.h"
#include "device/listed_adapters.h"
#include "device/owned_device_table.h"
#include "device/simulated_hid_bus.h"
#include "tests/support/case_name.h"
#include "tests/support/limiting_adapter.h"

namespace vantor {
namespace {

struct SubmitCase {
  std::string name;
  std::function<void(SimulatedAdapter&)> fault;  // set once the adapter was read
  SubmitOutcome outcome;
  // Rows whose read back succeeds leave this at Done. The refused write is one of them, so even
  // with nothing read back its ReadBack is expected to stay Done.
  SettingsRead readBack = SettingsRead::Done;
};

class CheckedSubmitTest : public testing::TestWithParam<SubmitCase> {};

TEST_P(CheckedSubmitTest, SaysWhatTheAdapterKeeps) {
  const SubmitCase& row = GetParam();
  SimulatedHidBus bus(1);
  OwnedDeviceTable table(bus);
  ASSERT_TRUE(DiscoverDevices(bus, *table));
  GunDevice& adapter = *ListedAdapters(*table)[0];
  // The fault goes in only now, after DiscoverDevices has read the settings. A refused, silent or
  // short read would otherwise fail discovery itself, and the submit would never be reached.
  row.fault(bus.Adapters()[0]);
  // 40 lies above the limit of 31 in the LimitsTheTopEdge row, so that adapter keeps something
  // other than what was sent.
  adapter.Settings.UpEdge = 40;
  adapter.Settings.UseCentering = 7;  // any flag but 0 travels as 1
  // A copy taken before the submit, to show afterwards that SubmitAndReadBack left the user's
  // edits untouched.
  const GunSettings edited = adapter.Settings;

  const CheckedSubmit submit = SubmitAndReadBack(bus, adapter);
  EXPECT_EQ(submit.Outcome, row.outcome);
  EXPECT_EQ(submit.ReadBack, row.readBack);
  EXPECT_EQ(adapter.Settings, edited) << "the edits stay as the user made them";
  // Sent is what went to the adapter: the 7 set above goes out as 1, while adapter.Settings still
  // holds 7.
  EXPECT_EQ(submit.Sent.UseCentering, 1);
  // Only a kept submit promises that Kept equals Sent; after a failed read back, Kept is not
  // looked at.
  if (row.outcome == SubmitOutcome::Kept) {
    EXPECT_EQ(submit.Kept, submit.Sent);
  }
  if (row.outcome == SubmitOutcome::Differs) {
    // The 40 sent comes back as 31, and UpEdge is the only field that differs, since UseCentering
    // went out already as 1.
    EXPECT_EQ(submit.Kept.UpEdge, 31);
    ASSERT_EQ(DifferingFields(submit.Kept, submit.Sent).size(), 1u);
    EXPECT_EQ(DifferingFields(submit.Kept, submit.Sent)[0]->Name, "UpEdge");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Adapters, CheckedSubmitTest,
    testing::Values(
        SubmitCase{"KeepsWhatWasSent", [](SimulatedAdapter&) {}, SubmitOutcome::Kept},
        SubmitCase{"LimitsTheTopEdge",
                   [](SimulatedAdapter& a) { a.Keeps = testing_support::KeepsTopEdgeAtMost(31); },
                   SubmitOutcome::Differs},
        SubmitCase{"RefusesTheWrite", [](SimulatedAdapter& a) { a.RefuseSet = true; },
                   SubmitOutcome::NotAccepted},
        SubmitCase{"RefusesTheReadBack", [](SimulatedAdapter& a) { a.RefuseGet = true; },
                   SubmitOutcome::ReadBackFailed, SettingsRead::Refused},
        SubmitCase{"IsSilentOnTheReadBack", [](SimulatedAdapter& a) { a.SilentGet = true; },
                   SubmitOutcome::ReadBackFailed, SettingsRead::NoAnswer},
        SubmitCase{"AnswersTheReadBackShort", [](SimulatedAdapter& a) { a.ReplyLength = 20; },
                   SubmitOutcome::ReadBackFailed, SettingsRead::ShortAnswer}),
    CaseName());

// DifferingFields lists the differences in the settings table's order, not in the order they were
// made: YCenter was changed first but comes last.
TEST(DifferingFieldsTest, NamesEveryDifferenceInTableOrder) {
  GunSettings a = ProfileDefaultSettings(), b = a;
  EXPECT_TRUE(DifferingFields(a, b).empty());
  b.YCenter = 5, b.ButtonMap1 = MouseAction::Reload, b.FreeMouseCursor = 0;
  std::vector<std::string_view> names;
  for (const SettingsField* field : DifferingFields(a, b)) names.push_back(field->Name);
  EXPECT_EQ(names, (std::vector<std::string_view>{"ButtonMap1", "FreeMouseCursor", "YCenter"}));
}

}  // namespace
}  // namespace vantor
