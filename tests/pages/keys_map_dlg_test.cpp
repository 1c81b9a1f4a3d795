/*
 * Tests the keys-map page in PagesHost over one adapter. Rows show key names for the ButtonRemap
 * bytes, with "nil" for a code no key has, and a picked choice stores that key's code. Default
 * shows nil and writes zeros only at the store. Each row offers the 68 keys of kKeyTable in order,
 * and without a current device the rows show nil and store nothing.
 */
#include "pages/wx/keys_map_dlg.h"

#include <gtest/gtest.h>

#include "pages_host.h"

namespace vantor {
namespace {

class KeysMapPageTest : public PagesTest {
 protected:
  CKeysMapDlg& Page() { return Tabs().KeysMapPage(); }
  // Reads a row's displayed value as UTF-8 text for comparison with key names.
  std::string Shown(std::size_t row) { return Page().Row(row).GetValueAsString().utf8_string(); }
};

TEST_F(KeysMapPageTest, ShowsKeyNamesAndStoresCodes) {
  // The settings are changed before Open because the pages fill from them when opened.
  adapter.Settings().ButtonRemap2 = 10;
  adapter.Settings().ButtonRemap6 = 70;  // no key has it
  Open();
  EXPECT_EQ(Shown(1), "Space");
  EXPECT_EQ(Shown(5), "nil");
  // Choice index 35 is set as if picked from the list, so the store must write the code of that
  // choice's name.
  Page().Grid().ChangePropertyValue(&Page().Row(0), 35);  // picked from the list
  Page().StoreToSettings();
  EXPECT_EQ(adapter.Settings().ButtonRemap1, KeyCodeFromName(KeyChoices()[35]));
  EXPECT_EQ(adapter.Settings().ButtonRemap2, 10);
  // Code 70 showed as nil and so stores as 0; the unknown code is not kept.
  EXPECT_EQ(adapter.Settings().ButtonRemap6, 0);
}

TEST_F(KeysMapPageTest, FillReplacesWhatTheRowsShowed) {
  Open();
  for (std::size_t row = 0; row < kKeyRowCount; ++row)
    adapter.Settings().*kKeyRows[row].Remap->Byte = kKeyTable[row + 1].Code;
  Page().FillFromSettings();
  for (std::size_t row = 0; row < kKeyRowCount; ++row)
    EXPECT_EQ(Shown(row), kKeyTable[row + 1].Name);
}

TEST_F(KeysMapPageTest, DefaultShowsNilAndTheDeviceFollowsAtTheStore) {
  for (ByteField f : kButtonRemapFields) adapter.Settings().*f = 10;
  Open();
  // The Default button changes only what the rows show; ButtonRemap1 stays 10 until
  // StoreToSettings.
  Click(*Page().FindWindow(kIdKeysMapDefault));
  for (std::size_t row = 0; row < kKeyRowCount; ++row) EXPECT_EQ(Shown(row), "nil");
  EXPECT_EQ(adapter.Settings().ButtonRemap1, 10);
  Page().StoreToSettings();
  for (ByteField f : kButtonRemapFields) EXPECT_EQ(adapter.Settings().*f, 0);
}

TEST_F(KeysMapPageTest, EveryRowOffersTheSixtyEightKeysInCodeOrder) {
  Open();
  for (std::size_t row = 0; row < kKeyRowCount; ++row) {
    const wxPGChoices& choices = Page().Row(row).GetChoices();
    ASSERT_EQ(choices.GetCount(), 68u);
    for (unsigned i = 0; i < choices.GetCount(); ++i)
      EXPECT_EQ(choices.GetLabel(i).utf8_string(), kKeyTable[i].Name);
  }
}

TEST_F(KeysMapPageTest, WithoutCurrentDeviceRowsShowNilAndStoreNothing) {
  adapter.Settings().ButtonRemap1 = 10;
  adapter.Unplug();
  Open();
  for (std::size_t row = 0; row < kKeyRowCount; ++row) EXPECT_EQ(Shown(row), "nil");
  // Without a device the pick stays shown through FillFromSettings, and the store leaves
  // ButtonRemap1 at 10.
  Page().Grid().ChangePropertyValue(&Page().Row(0), 35);
  Page().FillFromSettings();
  Page().StoreToSettings();
  EXPECT_EQ(Shown(0), KeyChoices()[35]);
  EXPECT_EQ(adapter.Settings().ButtonRemap1, 10);
}

}  // namespace
}  // namespace vantor
