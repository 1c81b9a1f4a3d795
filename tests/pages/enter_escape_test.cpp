/*
 * Checks that Escape and Enter, pressed on a page or on any of its direct children, are taken by
 * the page. The host dialog must not end, no OK or Cancel click may be counted, and storing the
 * pages afterwards must leave the adapter's settings as they were. Two further tests show that
 * Escape outside the pages still ends the host and that other keys are not taken.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "pages_host.h"
#include "tests/support/case_name.h"

namespace vantor {
namespace {

// page selects a tab in Tabs() and key is a wx key code; PrintTo names the case in test output.
struct KeyCase {
  const char* name;
  std::size_t page;
  int key;
  friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

class EnterEscapeOnPages : public PagesTest, public testing::WithParamInterface<KeyCase> {};

// The host dialog would close on Escape and press OK on Enter; on a page
// neither key gets that far, nor does the page change.
TEST_P(EnterEscapeOnPages, DoNothing) {
  PagesHost& host = Open();
  Tabs().SetSelection(GetParam().page);
  PumpEvents();
  CPageDlg& page = Tabs().Page(GetParam().page);
  const GunSettings before = adapter.Settings();
  // Each direct child must report the key as taken; a false result means the key went on towards
  // the dialog.
  for (wxWindow* control : page.GetChildren()) {
    EXPECT_TRUE(PressKey(*control, GetParam().key)) << "taken on the page";
  }
  EXPECT_TRUE(PressKey(page, GetParam().key));
  PumpEvents();
  EXPECT_FALSE(host.Ended());
  EXPECT_EQ(host.OkClicks + host.CancelClicks, 0);
  // Storing after the presses catches a key that changed a page's values without ending the
  // dialog.
  Tabs().StorePagesToSettings();
  EXPECT_EQ(adapter.Settings(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, EnterEscapeOnPages,
    testing::Values(KeyCase{"EscapeOnButtonsMapping", kButtonsMapPage, WXK_ESCAPE},
                    KeyCase{"EnterOnButtonsMapping", kButtonsMapPage, WXK_RETURN},
                    KeyCase{"KeypadEnterOnButtonsMapping", kButtonsMapPage, WXK_NUMPAD_ENTER},
                    KeyCase{"EscapeOnKeysMapping", kKeysMapPage, WXK_ESCAPE},
                    KeyCase{"EnterOnKeysMapping", kKeysMapPage, WXK_RETURN},
                    KeyCase{"EscapeOnDriverOptions", kDriverOptionsPage, WXK_ESCAPE},
                    KeyCase{"EnterOnDriverOptions", kDriverOptionsPage, WXK_RETURN},
                    KeyCase{"EscapeOnInfo", kInfoPage, WXK_ESCAPE},
                    KeyCase{"EnterOnInfo", kInfoPage, WXK_RETURN}),
    CaseName());

// Escape on the OK button ends the host, which shows that Ended() in the test above would notice a
// key that got through.
TEST_F(PagesTest, EscapeOutsideThePagesStillReachesTheDialog) {
  PagesHost& host = Open();
  PressKey(host.OkButton(), WXK_ESCAPE);
  PumpEvents();
  EXPECT_TRUE(host.Ended()) << "the test host would notice a key that got through";
}

TEST_F(PagesTest, OtherKeysPassThroughThePages) {
  Open();
  // An ordinary letter on the keys-map grid is not taken, so PressKey returns false.
  EXPECT_FALSE(PressKey(Tabs().KeysMapPage().Grid(), 'a'));
}

}  // namespace
}  // namespace vantor
