/*
 * Tests ButtonsMapModel, the page that turns a gun's stored button-map, off-screen and AutoFire
 * bytes into names per row and back. Each test builds a OneAdapterTable, wraps its Table in a
 * model, loads or fills it, acts on rows, then compares the adapter's GunSettings. Name choices
 * stay in the model until StoreToSettings. An accepted AutoFire prompt writes to the device at
 * once. Without a current device, rows show fallbacks and nothing is written.
 */
#include "pages/buttons_map_model.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "one_adapter_table.h"
#include "tests/support/case_name.h"

namespace vantor {
namespace {

// Row A reads ButtonMap6 and AutoFire6, row C ButtonMap3, and Select ButtonMap4 and AutoFire4, as
// the cases below show.
constexpr std::size_t kRowA = 0, kRowC = 2, kRowSelect = 5;

// Joins every row's shown value with commas, the off-screen row last; the ternary keeps a comma
// off the front.
std::string RowValues(const ButtonsMapModel& model) {
  std::string all;
  for (std::size_t row = 0; row < kButtonRowCount; ++row)
    all += (row ? "," : "") + model.Value(row);
  return all;
}

// What a stored code shows as, and what the next store writes back.
struct FillStoreCase {
  const char* name;
  // Pointer to the GunSettings member the case writes before the fill and reads after the store.
  ByteField field;
  std::uint8_t stored;
  std::size_t row;
  const char* shown;
  // Differs from stored when the code has no listed name: 11 shows "Disabled" and is stored back
  // as 8.
  std::uint8_t storedBack;
  // Lets gtest print the case's name in failure messages instead of its raw bytes.
  friend void PrintTo(const FillStoreCase& c, std::ostream* os) { *os << c.name; }
};

class ButtonsMapFillStore : public testing::TestWithParam<FillStoreCase> {};

TEST_P(ButtonsMapFillStore, ShowsNameAndStoresCode) {
  const FillStoreCase& c = GetParam();
  OneAdapterTable adapter;
  // Written before the model exists, so FillFromSettings is the first reader of the byte.
  adapter.Settings().*c.field = c.stored;
  ButtonsMapModel model(adapter.Table);
  // Fill reports false without a current device; that would make the checks below meaningless.
  ASSERT_TRUE(model.FillFromSettings());
  EXPECT_EQ(model.Value(c.row), c.shown);
  model.StoreToSettings();
  EXPECT_EQ(adapter.Settings().*c.field, c.storedBack);
}

// Unlisted codes fall back: 0 and 11 show "Disabled" and store 8; off-screen 9 shows "none" and
// stores 0.
INSTANTIATE_TEST_SUITE_P(
    Codes, ButtonsMapFillStore,
    testing::Values(
        FillStoreCase{"ZeroIsDisabledThenEight", &GunSettings::ButtonMap3, 0, kRowC, "Disabled", 8},
        FillStoreCase{"ElevenIsDisabledThenEight", &GunSettings::ButtonMap3, 11, kRowC, "Disabled",
                      8},
        FillStoreCase{"ReloadOnA", &GunSettings::ButtonMap6, 10, kRowA, "Reload", 10},
        FillStoreCase{"WheelDownOnSelect", &GunSettings::ButtonMap4, 7, kRowSelect, "Wheel Down",
                      7},
        FillStoreCase{"FreeMouseOnDPadRight", &GunSettings::ButtonMap10, 9, 9, "Free Mouse", 9},
        FillStoreCase{"OffScreenNineIsNoneThenZero", &GunSettings::SetOffScreenAs, 9, kOffScreenRow,
                      "none", 0},
        FillStoreCase{"OffScreenFiveIsButton5", &GunSettings::SetOffScreenAs, 5, kOffScreenRow,
                      "Button5", 5}),
    CaseName());

TEST(ButtonsMapNames, EveryListedNameStoresItsCodeAndOthersTheFallback) {
  for (const NamedCode& entry : MouseAction::kList) {
    EXPECT_EQ(MouseActionCode(entry.Name), entry.Code);
    EXPECT_EQ(MouseActionName(entry.Code), entry.Name);
  }
  for (const NamedCode& entry : OffScreenButton::kList) {
    EXPECT_EQ(OffScreenCode(entry.Name), entry.Code);
    EXPECT_EQ(OffScreenName(entry.Code), entry.Name);
  }
  // Matching is exact and case sensitive: a lower-case letter, an unlisted number or a trailing
  // space all get the fallback.
  for (const char* other : {"button1", "Button6", "", "Wheel up", "Reload "}) {
    EXPECT_EQ(MouseActionCode(other), MouseAction::Disabled) << other;
    EXPECT_EQ(OffScreenCode(other), OffScreenButton::None) << other;
  }
  // The two name lists are separate, so a mouse-action name gives off-screen code 0, the same as
  // "none".
  EXPECT_EQ(OffScreenCode("Reload"), 0) << "mouse actions are no off-screen buttons";
}

TEST(ButtonsMapNames, RowsOfferTheirListsInCodeOrder) {
  EXPECT_EQ(ButtonRowChoices(kRowA).size(), 10u);
  EXPECT_EQ(ButtonRowChoices(kRowA).front(), "Button1");
  EXPECT_EQ(ButtonRowChoices(kRowA).back(), "Reload");
  EXPECT_EQ(ButtonRowChoices(kOffScreenRow),
            (std::vector<std::string_view>{"none", "Button1", "Button2", "Button3", "Button4",
                                           "Button5"}));
}

// Field n of ButtonMap and AutoFire belongs to string id 100 + 2n.
TEST(ButtonsMapRows, FieldsFollowTheStringIds) {
  for (std::size_t row = 0; row < kOffScreenRow; ++row) {
    // Reverses the string-id rule: id 102 gives n = 0, id 104 gives n = 1.
    const std::size_t n = static_cast<std::size_t>(kButtonRows[row].StringId - 102) / 2;
    EXPECT_EQ(kButtonRows[row].Mapping->Byte, kButtonMapFields[n]) << kButtonRows[row].Caption;
    EXPECT_EQ(kButtonRows[row].AutoFire->Byte, kAutoFireFields[n]) << kButtonRows[row].Caption;
    EXPECT_EQ(kButtonRows[row].Caption, kGunButtonCaptions[n]);
  }
}

TEST(ButtonsMapModelTest, ChosenNameReachesTheDeviceOnlyAtStore) {
  OneAdapterTable adapter;
  ButtonsMapModel model(adapter.Table);
  model.LoadInitialValues();
  model.SetValue(kRowA, "Reload");
  // SetValue changed only the model, so the device still holds row A's loaded Button3.
  EXPECT_EQ(adapter.Settings().ButtonMap6, MouseAction::Button3);
  model.StoreToSettings();
  EXPECT_EQ(adapter.Settings().ButtonMap6, MouseAction::Reload);
}

// Fills every field with non-default values so any field the default resets or leaves alone shows
// up.
TEST(ButtonsMapModelTest, DefaultChangesNothingUntilStoreAndNoRepeatRate) {
  GunSettings odd{};
  for (ByteField f : kButtonMapFields) odd.*f = MouseAction::Reload;
  for (ByteField f : kAutoFireFields) odd.*f = 7;
  odd.SetOffScreenAs = 3;
  OneAdapterTable adapter(odd);
  ButtonsMapModel model(adapter.Table);
  model.LoadInitialValues();

  // OnDefault only changes what the rows show; the next check proves the device bytes are
  // untouched.
  model.OnDefault();
  EXPECT_EQ(RowValues(model),
            "Button3,Button4,Button2,Button1,Button5,Wheel Up,Disabled,Disabled,Disabled,"
            "Disabled,none");
  EXPECT_EQ(adapter.Settings(), odd);

  model.StoreToSettings();
  GunSettings expected = odd;
  // Factory codes in ButtonMap1..10 order, not row order; row A's "Button3" is index 5's code 3.
  const std::uint8_t factory[] = {1, 4, 2, 6, 5, 3, 8, 8, 8, 8};
  for (std::size_t n = 0; n < kGunButtonCount; ++n) expected.*kButtonMapFields[n] = factory[n];
  // The store resets the off-screen byte to 0 but leaves each AutoFire field at 7: defaults carry
  // no repeat rate.
  expected.SetOffScreenAs = 0;
  EXPECT_EQ(adapter.Settings(), expected);
  for (std::size_t n = 0; n < kGunButtonCount; ++n)
    EXPECT_EQ(adapter.Settings().*kButtonMapFields[n],
              ProfileDefaultSettings().*kButtonMapFields[n]);
}

TEST(ButtonsMapModelTest, WithoutCurrentDeviceShowsFallbacksAndDoesNothing) {
  OneAdapterTable adapter;
  adapter.Unplug();
  ButtonsMapModel model(adapter.Table);
  model.LoadInitialValues();
  EXPECT_EQ(RowValues(model),
            "Disabled,Disabled,Disabled,Disabled,Disabled,Disabled,Disabled,Disabled,Disabled,"
            "Disabled,none");
  // Without a device the choice is kept in the model, and the failed fill below does not overwrite
  // it.
  model.SetValue(kRowA, "Reload");
  EXPECT_FALSE(model.FillFromSettings());
  EXPECT_EQ(model.Value(kRowA), "Reload");
  model.StoreToSettings();
  EXPECT_EQ(adapter.Settings(), ProfileDefaultSettings());
  EXPECT_FALSE(model.UpdatePressedButtons(ButtonFlags::Button1Down));
  EXPECT_FALSE(model.Pressed().IsLit(0));
}

TEST(ButtonsMapModelTest, InitialValuesComeFromTheCurrentDevice) {
  OneAdapterTable adapter;
  ButtonsMapModel model(adapter.Table);
  model.LoadInitialValues();
  EXPECT_EQ(RowValues(model),
            "Button3,Button4,Button2,Button1,Button5,Wheel Up,Disabled,Disabled,Disabled,"
            "Disabled,none");
}

// The dialog's part of the AutoFire flow without its window: the slider
// starts at the stored value within its range, OK gives the position back.
class SliderPrompt : public AutoFirePrompt {
 public:
  explicit SliderPrompt(bool ok) : m_ok(ok) {}
  // Records each call, then maps the stored rate onto the slider and back: 40 shows as 25 and OK
  // returns 25.
  std::optional<std::uint8_t> Ask(std::string_view, std::uint8_t current) override {
    ++Asked;
    AskedWith = current;
    SliderShown = AutoFireSliderPosition(current);
    if (!m_ok) return std::nullopt;
    return AutoFireFromSlider(SliderShown);
  }
  int Asked = 0;
  std::uint8_t AskedWith = 0;
  // Stays -1 when Ask was never called.
  int SliderShown = -1;

 private:
  bool m_ok;
};

struct AutoFireCase {
  const char* name;
  std::uint8_t stored;
  bool ok;
  // Slider position expected for the stored rate; the position is limited, here at 25.
  int slider;
  std::uint8_t after;
  friend void PrintTo(const AutoFireCase& c, std::ostream* os) { *os << c.name; }
};

class ButtonsMapAutoFire : public testing::TestWithParam<AutoFireCase> {};

TEST_P(ButtonsMapAutoFire, SelectRowSetsAutoFire4AtOnce) {
  const AutoFireCase& c = GetParam();
  OneAdapterTable adapter;
  adapter.Settings().AutoFire4 = c.stored;
  // Snapshot taken so the final check proves no field other than AutoFire4 moved.
  GunSettings before = adapter.Settings();
  ButtonsMapModel model(adapter.Table);
  model.LoadInitialValues();
  SliderPrompt prompt(c.ok);
  // No StoreToSettings follows: an accepted answer must already be on the device.
  model.OnAutoFire(kRowSelect, prompt);
  EXPECT_EQ(prompt.Asked, 1);
  EXPECT_EQ(prompt.AskedWith, c.stored);
  EXPECT_EQ(prompt.SliderShown, c.slider);
  before.AutoFire4 = c.after;
  EXPECT_EQ(adapter.Settings(), before) << "only AutoFire4 changes, without a store";
}

INSTANTIATE_TEST_SUITE_P(Flow, ButtonsMapAutoFire,
                         testing::Values(AutoFireCase{"ZeroOk", 0, true, 0, 0},
                                         AutoFireCase{"TwentyFiveOk", 25, true, 25, 25},
                                         AutoFireCase{"FortyOkGivesTwentyFive", 40, true, 25, 25},
                                         AutoFireCase{"FortyCancelKeepsForty", 40, false, 25, 40}),
                         CaseName());

TEST(ButtonsMapModelTest, AutoFireAsksNothingWithoutDeviceOrOnTheOffScreenRow) {
  OneAdapterTable adapter;
  ButtonsMapModel model(adapter.Table);
  SliderPrompt prompt(true);
  // The off-screen row has no AutoFire field, so it must not prompt; the unplugged call on row A
  // must not prompt either.
  model.OnAutoFire(kOffScreenRow, prompt);
  adapter.Unplug();
  model.OnAutoFire(kRowA, prompt);
  EXPECT_EQ(prompt.Asked, 0);
}

TEST(ButtonsMapModelTest, AutoFireAnswerIsDroppedWhenTheDeviceWentAway) {
  OneAdapterTable adapter;
  adapter.Settings().AutoFire6 = 3;
  ButtonsMapModel model(adapter.Table);
  struct UnplugWhileAsking : AutoFirePrompt {
    OneAdapterTable* adapter;
    std::optional<std::uint8_t> Ask(std::string_view, std::uint8_t) override {
      // Unplugs during the dialog, so the model must check the device again before writing the
      // returned 20.
      adapter->Unplug();
      return 20;
    }
  } prompt;
  prompt.adapter = &adapter;
  model.OnAutoFire(kRowA, prompt);
  EXPECT_EQ(adapter.Settings().AutoFire6, 3);
}

// The rate each row shows is its own AutoFire field of the current device,
// an accepted dialog's at once; the off-screen row and a page without a
// device show none.
TEST(ButtonsMapModelTest, EachRowShowsItsOwnRepeatRate) {
  OneAdapterTable adapter;
  for (std::size_t n = 0; n < kGunButtonCount; ++n)
    adapter.Settings().*kAutoFireFields[n] = static_cast<std::uint8_t>(n + 1);
  ButtonsMapModel model(adapter.Table);
  for (std::size_t row = 0; row < kOffScreenRow; ++row)
    EXPECT_EQ(model.AutoFireRate(row), adapter.Settings().*kButtonRows[row].AutoFire->Byte) << row;
  EXPECT_EQ(model.AutoFireRate(kRowA), 6) << "A is gun button 6";
  EXPECT_EQ(model.AutoFireRate(kOffScreenRow), std::nullopt);
  SliderPrompt prompt(true);
  // Set behind the model's back: the prompt must read the device's current value, 40, which the
  // slider limits to 25.
  adapter.Settings().AutoFire4 = 40;
  model.OnAutoFire(kRowSelect, prompt);
  EXPECT_EQ(model.AutoFireRate(kRowSelect), 25);
  adapter.Unplug();
  EXPECT_EQ(model.AutoFireRate(kRowA), std::nullopt);
  EXPECT_EQ(AutoFireRateText(0), "rate 0");
  EXPECT_EQ(AutoFireRateText(25), "rate 25");
}

TEST(ButtonsMapModelTest, PressedButtonsReadTheCurrentDevicesWheelAndSurviveASwitch) {
  OneAdapterTable adapter;
  ButtonsMapModel model(adapter.Table);
  // With a device the update reports true; the wheel flag lights kWheelMark.
  EXPECT_TRUE(model.UpdatePressedButtons(ButtonFlags::Wheel | ButtonFlags::Button2Down));
  EXPECT_TRUE(model.Pressed().IsLit(kWheelMark));
  adapter.Device().WheelHeld = 1;  // the translator saw the wheel report
  // Reports no flags after the device's WheelHeld is set; the wheel mark must then go out.
  EXPECT_TRUE(model.UpdatePressedButtons(0));
  EXPECT_FALSE(model.Pressed().IsLit(kWheelMark));

  GunDevice& second = (*adapter.Table.Entries)[1];
  // Swapping CurrentDevice must not clear marks: mark 1, from Button2Down, stays lit.
  adapter.Table.CurrentDevice = &second;
  EXPECT_TRUE(model.Pressed().IsLit(1)) << "a device switch keeps the marks";
}

}  // namespace
}  // namespace vantor
