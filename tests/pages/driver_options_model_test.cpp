/*
 * Tests DriverOptionsModel over a table holding one adapter. FillFromSettings reads the current
 * device's settings and limits each option to its range. SetValue keeps typed values within range.
 * LoadInitialValues shows the stored values unlimited. OnDefault reaches the settings only at the
 * next StoreToSettings, and with no current device the model shows defaults and writes nothing.
 * Each test builds the model over the adapter's Table, then loads or fills it, stores, and reads
 * fields back through the Field accessors of kDriverOptions.
 */
#include "pages/driver_options_model.h"

#include <gtest/gtest.h>

#include <ostream>

#include "one_adapter_table.h"
#include "tests/support/case_name.h"

namespace vantor {
namespace {

// The enumerators index both kDriverOptions and the model's values, so their order is taken as the
// order of that table.
enum Option : std::size_t {
  kFreeMouse,
  kSensitivity,
  kTop,
  kBottom,
  kLeft,
  kRight,
  kCentering,
  kX,
  kY
};

// A stored value, what the page shows after a fill, and what the next store
// writes.
struct FillCase {
  // name labels the case in test output; stored is put into the settings before the fill, shown is
  // what Value reports after it, and storedBack is what the field holds after StoreToSettings.
  const char* name;
  Option option;
  unsigned stored;
  int shown;
  unsigned storedBack;
  friend void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }
};

class DriverOptionsFill : public testing::TestWithParam<FillCase> {};

// The limit applies on the fill, and the store writes the limited value: for
// SensitivityFifteenIsTen the field is set to 15, the model shows 10, and the field then holds 10.
TEST_P(DriverOptionsFill, LimitsAndStoresBack) {
  const FillCase& c = GetParam();
  const SettingsField& field = kDriverOptions[c.option].Field;
  OneAdapterTable adapter;
  field.Set(adapter.Settings(), c.stored);
  DriverOptionsModel model(adapter.Table);
  // The fill succeeds here because the table has a current device; the no-device test below sees
  // false.
  ASSERT_TRUE(model.FillFromSettings());
  EXPECT_EQ(model.Value(c.option), c.shown);
  model.StoreToSettings();
  EXPECT_EQ(field.Get(adapter.Settings()), c.storedBack);
}

// Values over the limit drop to it (sensitivity 15 to 10, edges 20000 and 65535 to 10000), values
// in range stay, and a check box stored as 5 shows ticked as 1 and stores 1.
INSTANTIATE_TEST_SUITE_P(
    Values, DriverOptionsFill,
    testing::Values(FillCase{"SensitivityFifteenIsTen", kSensitivity, 15, 10, 10},
                    FillCase{"SensitivityTenStays", kSensitivity, 10, 10, 10},
                    FillCase{"TopEdgeTwentyThousandIsTenThousand", kTop, 20000, 10000, 10000},
                    FillCase{"RightEdgeWordMaximum", kRight, 65535, 10000, 10000},
                    FillCase{"LeftEdgeWithinLimits", kLeft, 137, 137, 137},
                    FillCase{"FreeMouseFiveIsTickedThenOne", kFreeMouse, 5, 1, 1},
                    FillCase{"CenteringClear", kCentering, 0, 0, 0}),
    CaseName());

// A value typed, spun or slid into an item.
struct SetCase {
  const char* name;
  Option option;
  // typed is long long so a case can pass values far outside int, such as 1 << 40.
  long long typed;
  int kept;
  friend void PrintTo(const SetCase& c, std::ostream* os) { *os << c.name; }
};

class DriverOptionsSet : public testing::TestWithParam<SetCase> {};

// SetValue returns the value it kept: kX 20000 keeps 10000 and kY -5 keeps 0, and the store writes
// that kept value, cast to the field's unsigned type.
TEST_P(DriverOptionsSet, KeepsValuesWithinLimits) {
  const SetCase& c = GetParam();
  OneAdapterTable adapter;
  DriverOptionsModel model(adapter.Table);
  model.LoadInitialValues();
  EXPECT_EQ(model.SetValue(c.option, c.typed), c.kept);
  EXPECT_EQ(model.Value(c.option), c.kept);
  model.StoreToSettings();
  EXPECT_EQ(kDriverOptions[c.option].Field.Get(adapter.Settings()), static_cast<unsigned>(c.kept));
}

INSTANTIATE_TEST_SUITE_P(Values, DriverOptionsSet,
                         testing::Values(SetCase{"XOffsetAboveTenThousand", kX, 20000, 10000},
                                         SetCase{"YOffsetNegative", kY, -5, 0},
                                         SetCase{"BottomEdgeFarBeyondAnyWidth", kBottom, 1LL << 40,
                                                 10000},
                                         SetCase{"SensitivityFifteen", kSensitivity, 15, 10},
                                         SetCase{"SensitivityWithin", kSensitivity, 7, 7},
                                         SetCase{"CheckBoxAnyNonZeroIsTicked", kCentering, 7, 1},
                                         SetCase{"CheckBoxZeroIsClear", kFreeMouse, 0, 0}),
                         CaseName());

// Unlike FillFromSettings, LoadInitialValues does not limit, so 15 and 20000 show and store back
// unchanged.
TEST(DriverOptionsModelTest, FirstValuesAreTheStoredOnesUnlimited) {
  OneAdapterTable adapter;
  adapter.Settings().Sensitivity = 15;
  adapter.Settings().UpEdge = 20000;
  DriverOptionsModel model(adapter.Table);
  model.LoadInitialValues();
  EXPECT_EQ(model.Value(kSensitivity), 15);
  EXPECT_EQ(model.Value(kTop), 20000);
  model.StoreToSettings();
  EXPECT_EQ(adapter.Settings().Sensitivity, 15);
  EXPECT_EQ(adapter.Settings().UpEdge, 20000);
}

// Every driver option in odd differs from what OnDefault sets. The settings still equal odd after
// OnDefault, and only the store writes the default numbers listed in expected.
TEST(DriverOptionsModelTest, DefaultChangesNothingUntilTheNextStore) {
  GunSettings odd = ProfileDefaultSettings();
  odd.FreeMouseCursor = 0;
  odd.Sensitivity = 9;
  odd.UpEdge = odd.DownEdge = odd.LeftEdge = odd.RightEdge = 500;
  odd.UseCentering = 1;
  odd.XCenter = odd.YCenter = 40;
  OneAdapterTable adapter(odd);
  DriverOptionsModel model(adapter.Table);
  model.LoadInitialValues();
  model.OnDefault();
  EXPECT_EQ(adapter.Settings(), odd);
  model.StoreToSettings();
  GunSettings expected = odd;
  expected.FreeMouseCursor = 1;
  expected.Sensitivity = 0;
  expected.UpEdge = 31;
  expected.DownEdge = 255;
  expected.LeftEdge = 137;
  expected.RightEdge = 711;
  expected.UseCentering = 0;
  expected.XCenter = expected.YCenter = 0;
  EXPECT_EQ(adapter.Settings(), expected);
}

// Unplug clears CurrentDevice. Each shown value is then the option's Default(), and SetValue still
// changes what is shown. FillFromSettings returns false and keeps the 5, and the store leaves
// XCenter at 77.
TEST(DriverOptionsModelTest, WithoutCurrentDeviceShowsDefaultsAndDoesNothing) {
  OneAdapterTable adapter;
  adapter.Settings().XCenter = 77;
  adapter.Unplug();
  DriverOptionsModel model(adapter.Table);
  model.LoadInitialValues();
  for (std::size_t i = 0; i < kOptionCount; ++i)
    EXPECT_EQ(model.Value(i), kDriverOptions[i].Default()) << kDriverOptions[i].Caption;
  model.SetValue(kX, 5);
  EXPECT_FALSE(model.FillFromSettings());
  EXPECT_EQ(model.Value(kX), 5);
  model.StoreToSettings();
  EXPECT_EQ(adapter.Settings().XCenter, 77);
}

// Starting from value-initialised settings and calling OnDefault without a load, each stored field
// must equal its field in ProfileDefaultSettings.
TEST(DriverOptionsModelTest, DefaultsAreTheProfileDefaults) {
  OneAdapterTable adapter(GunSettings{});
  DriverOptionsModel model(adapter.Table);
  model.OnDefault();
  model.StoreToSettings();
  for (const DriverOption& option : kDriverOptions)
    EXPECT_EQ(option.Field.Get(adapter.Settings()), option.Field.Get(ProfileDefaultSettings()))
        << option.Caption;
}

}  // namespace
}  // namespace vantor
