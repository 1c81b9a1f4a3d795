// The sentences under the panel's window: their kinds, each adapter's last
// switch of profiles, and one sentence per fact where a switch already names
// an adapter's edits.
#include "panel/panel_notices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vantor {

// Printing a notice as its kind and its text makes gtest's failure messages readable; any kind
// other than Problem prints as information.
void PrintTo(const Notice& notice, std::ostream* os) {
  *os << (notice.Kind == NoticeKind::Problem ? "problem " : "information ") << notice.Text;
}

namespace {

using testing::ElementsAre;
using testing::Field;

TEST(PanelNotices, AWaitingSwitchSaysTheEditsOnceAndOnlyProblemsAreProblems) {
  PanelNotices notices;
  // In the expected lines the standing sentence comes last, and its kind is Problem.
  notices.SetStanding({"Key presses are off."});
  // A passing notice comes first in the expected lines, ahead of every switch.
  notices.AddPassing(Information("Zel Vantor 3 was unplugged."));
  Notice waits = Information(
      "Zel Vantor 1 has changes that are not submitted; the profile 'fast' for hotd4 waits "
      "until they are submitted or undone.");
  waits.Adapter = "Zel Vantor 1";
  // NamesEdits marks this switch's sentence as already saying Zel Vantor 1's edits, so Lines adds
  // no separate edits sentence for that adapter.
  waits.NamesEdits = true;
  notices.SetSwitch(waits);
  Notice other = Information("Zel Vantor 2 now uses the profile 'slow' for hotd4.");
  other.Adapter = "Zel Vantor 2";
  // A switch for a different adapter is kept beside the first one, in the order they were set.
  notices.SetSwitch(other);
  notices.SetGamesProblem("The games file cannot be read.");

  // The third argument lists the adapters with edits: only Zel Vantor 2 gets its own sentence,
  // because Zel Vantor 1's is named by its waiting switch.
  const std::vector<Notice> lines = notices.Lines({}, {}, {"Zel Vantor 1", "Zel Vantor 2"});
  EXPECT_THAT(lines, ElementsAre(Field(&Notice::Text, "Zel Vantor 3 was unplugged."),
                                 Field(&Notice::Text, waits.Text), Field(&Notice::Text, other.Text),
                                 Field(&Notice::Text, "The games file cannot be read."),
                                 Field(&Notice::Text,
                                       "Zel Vantor 2 has changes that are not "
                                       "submitted."),
                                 Field(&Notice::Text, "Key presses are off.")));
  EXPECT_THAT(lines, ElementsAre(Field(&Notice::Kind, NoticeKind::Information),
                                 Field(&Notice::Kind, NoticeKind::Information),
                                 Field(&Notice::Kind, NoticeKind::Information),
                                 Field(&Notice::Kind, NoticeKind::Problem),
                                 Field(&Notice::Kind, NoticeKind::Information),
                                 Field(&Notice::Kind, NoticeKind::Problem)));

  // Once the switch has gone ahead, its sentence replaces the waiting one,
  // the other adapter's stays, and the adapter's edits are said again.
  Notice switched = Information("Zel Vantor 1 now uses the profile 'fast' for hotd4.");
  switched.Adapter = "Zel Vantor 1";
  // Setting a switch for an adapter that has one replaces it, and the new sentence comes after Zel
  // Vantor 2's, not in the old one's place.
  notices.SetSwitch(switched);
  // This switch leaves NamesEdits unset, so Zel Vantor 1 in the edits list gets its own edits
  // sentence again.
  EXPECT_THAT(notices.Lines({}, {}, {"Zel Vantor 1"}),
              ElementsAre(Field(&Notice::Text, "Zel Vantor 3 was unplugged."),
                          Field(&Notice::Text, other.Text), Field(&Notice::Text, switched.Text),
                          Field(&Notice::Text, "The games file cannot be read."),
                          Field(&Notice::Text, "Zel Vantor 1 has changes that are not submitted."),
                          Field(&Notice::Text, "Key presses are off.")));
}

}  // namespace
}  // namespace vantor
