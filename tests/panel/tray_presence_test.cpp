// Where the panel goes when put away, and when it comes back by itself.
#include "panel/tray_presence.h"

#include <gtest/gtest.h>

#include <ostream>

#include "tests/support/case_name.h"

namespace vantor {
namespace {

using Place = TrayPresence::Place;
using Step = TrayPresence::Step;

// The tray cases hide the panel only with this host; either of the other two makes Toggle minimise
// it, and after a Hide a HostChanged with either of them shows it again.
constexpr TrayHost kHoldsTheIcon{true, true};
constexpr TrayHost kNoTray{false, false};
constexpr TrayHost kIconNotInTray{true, false};  // the area runs, our icon did not dock

// Picks which of the three TrayPresence calls a case makes; Restore takes no host, so its cases
// pass an empty one.
enum class Event { Toggle, Restore, HostChanged };

struct PresenceCase {
  std::string name;
  Place from;
  Event event;
  TrayHost host;  // for Toggle and HostChanged
  Step step;
  Place to;
  // Lets gtest print a failing case by its name alone instead of by its bytes.
  friend void PrintTo(const PresenceCase& c, std::ostream* os) { *os << c.name; }
};

// Reaches a starting place through the public calls only: one Toggle from a new panel, through a
// tray holding the icon for Hidden and through no tray for Minimised; Shown makes no call at all.
TrayPresence PanelAt(Place place) {
  TrayPresence presence;
  if (place == Place::Hidden) presence.Toggle(kHoldsTheIcon);
  if (place == Place::Minimised) presence.Toggle(kNoTray);
  return presence;
}

class TrayPresenceRule : public testing::TestWithParam<PresenceCase> {};

TEST_P(TrayPresenceRule, StepsAndPlace) {
  const PresenceCase& c = GetParam();
  TrayPresence presence = PanelAt(c.from);
  // Checks the setup first, so a PanelAt that lands elsewhere stops here instead of showing up as
  // a wrong step.
  ASSERT_EQ(presence.Where(), c.from);
  Step step = Step::None;
  switch (c.event) {
    case Event::Toggle:
      step = presence.Toggle(c.host);
      break;
    case Event::Restore:
      step = presence.Restore();
      break;
    case Event::HostChanged:
      step = presence.HostChanged(c.host);
      break;
  }
  EXPECT_EQ(step, c.step);
  EXPECT_EQ(presence.Where(), c.to);
  // Away holds for Hidden and for Minimised alike: the panel counts as away in either place.
  EXPECT_EQ(presence.Away(), c.to != Place::Shown);
}

// HostChanged acts only on a Hidden panel: a lost tray or an icon gone from it gives Show, while
// Minimised and Shown panels get None whatever the host; Restore gives Show even when the panel is
// already shown.
INSTANTIATE_TEST_SUITE_P(
    TrayPresence, TrayPresenceRule,
    testing::Values(
        PresenceCase{"hidden_while_the_tray_holds_the_icon", Place::Shown, Event::Toggle,
                     kHoldsTheIcon, Step::Hide, Place::Hidden},
        PresenceCase{"minimised_without_a_tray", Place::Shown, Event::Toggle, kNoTray,
                     Step::Minimise, Place::Minimised},
        PresenceCase{"minimised_when_the_icon_is_not_in_the_tray", Place::Shown, Event::Toggle,
                     kIconNotInTray, Step::Minimise, Place::Minimised},
        PresenceCase{"toggle_brings_a_hidden_panel_back", Place::Hidden, Event::Toggle,
                     kHoldsTheIcon, Step::Show, Place::Shown},
        PresenceCase{"toggle_brings_a_minimised_panel_back", Place::Minimised, Event::Toggle,
                     kNoTray, Step::Show, Place::Shown},
        PresenceCase{
            "restore_from_hidden", Place::Hidden, Event::Restore, {}, Step::Show, Place::Shown},
        PresenceCase{"restore_when_shown_shows_it_in_front",
                     Place::Shown,
                     Event::Restore,
                     {},
                     Step::Show,
                     Place::Shown},
        PresenceCase{"tray_gone_shows_a_hidden_panel", Place::Hidden, Event::HostChanged, kNoTray,
                     Step::Show, Place::Shown},
        PresenceCase{"icon_gone_from_the_tray_shows_a_hidden_panel", Place::Hidden,
                     Event::HostChanged, kIconNotInTray, Step::Show, Place::Shown},
        PresenceCase{"tray_still_there_keeps_it_hidden", Place::Hidden, Event::HostChanged,
                     kHoldsTheIcon, Step::None, Place::Hidden},
        PresenceCase{"a_minimised_panel_stays_in_the_taskbar", Place::Minimised, Event::HostChanged,
                     kNoTray, Step::None, Place::Minimised},
        PresenceCase{"a_shown_panel_is_left_alone", Place::Shown, Event::HostChanged, kNoTray,
                     Step::None, Place::Shown}),
    CaseName());

// Restored by the window manager from the taskbar, the panel is shown: the
// next close puts it away again at once.
TEST(TrayPresenceTest, RestoredByTheTaskbarTheNextToggleHidesIt) {
  TrayPresence presence = PanelAt(Place::Minimised);
  // Tells the presence the panel is back, so Away turns false without a Toggle and the next Toggle
  // puts it away instead of showing it.
  presence.RestoredByTaskbar();
  EXPECT_FALSE(presence.Away());
  EXPECT_EQ(presence.Toggle(kHoldsTheIcon), Step::Hide);
}

}  // namespace
}  // namespace vantor
