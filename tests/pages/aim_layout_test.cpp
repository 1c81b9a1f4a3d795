// The aim check's texts without a window: the keys line wrapped to the
// screen, and the shots' labels placed clear of one another.
#include "pages/aim_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "pages/aim_check_text.h"

namespace vantor {
namespace {

// Ten pixels a character.
const TextWidth kMeasure = [](std::string_view text) { return static_cast<int>(text.size()) * 10; };

TEST(AimKeysLine, BreaksBetweenPartsAndKeepsEachPartWhole) {
  const auto lines =
      WrapKeysLine("Shoot.  T B: pick  Up/Down: change it  Enter: keep", 260, kMeasure);
  EXPECT_EQ(lines,
            (std::vector<std::string>{"Shoot.  T B: pick", "Up/Down: change it", "Enter: keep"}));
  EXPECT_EQ(WrapKeysLine("Shoot.  Enter: keep", 1000, kMeasure),
            std::vector<std::string>{"Shoot.  Enter: keep"})
      << "one line where it fits";
}

TEST(AimKeysLine, APartWiderThanTheLineBreaksBetweenItsWords) {
  const auto lines = WrapKeysLine("Go.  Escape: put back and close  Enter: keep", 120, kMeasure);
  EXPECT_EQ(lines,
            (std::vector<std::string>{"Go.", "Escape: put", "back and", "close", "Enter: keep"}));
  EXPECT_EQ(WrapKeysLine("Unbreakable", 50, kMeasure), std::vector<std::string>{"Unbreakable"})
      << "a word wider than the line has a line of its own";
}

// The program's own keys line at the narrowest screen the check takes, in
// a font 11 pixels a character: every line fits, and no word is lost.
TEST(AimKeysLine, TheKeysLineFitsAnEightHundredPixelScreen) {
  const TextWidth wide = [](std::string_view text) { return static_cast<int>(text.size()) * 11; };
  const std::string text(aim_text::kKeys);
  const auto lines = WrapKeysLine(text, 800 - 16, wide);
  ASSERT_GT(lines.size(), 1u);
  std::string joined;
  for (const std::string& line : lines) {
    EXPECT_LE(wide(line), 784) << line;
    joined += (joined.empty() ? "" : "  ") + line;
  }
  EXPECT_EQ(joined, text);
}

bool Overlap(const AimRect& a, const AimRect& b) {
  return a.X < b.X + b.Width && b.X < a.X + a.Width && a.Y < b.Y + b.Height && b.Y < a.Y + a.Height;
}

constexpr AimRect kScreen{0, 0, 800, 600};
constexpr int kMark = 6;

// Every placed label is on the screen and over no other label, no mark and
// nothing taken.
void ExpectClear(const std::vector<AimLabel>& labels,
                 const std::vector<std::optional<AimPoint>>& placed,
                 const std::vector<AimRect>& taken = {}) {
  ASSERT_EQ(placed.size(), labels.size());
  std::vector<AimRect> boxes = taken;
  for (const AimLabel& label : labels)
    boxes.push_back({label.Mark.X - kMark, label.Mark.Y - kMark, 2 * kMark + 1, 2 * kMark + 1});
  for (std::size_t i = 0; i < labels.size(); ++i) {
    if (!placed[i]) continue;
    const AimRect box{placed[i]->X, placed[i]->Y, labels[i].Width, labels[i].Height};
    EXPECT_TRUE(box.X >= 0 && box.Y >= 0 && box.X + box.Width <= kScreen.Width &&
                box.Y + box.Height <= kScreen.Height)
        << "label " << i << " off the screen";
    for (const AimRect& other : boxes) EXPECT_FALSE(Overlap(box, other)) << "label " << i;
    boxes.push_back(box);
  }
}

TEST(AimShotLabels, ALoneShotsLabelSitsToTheRightOfItsMark) {
  const std::vector<AimLabel> labels{{{100, 100}, 50, 20}};
  const auto placed = PlaceShotLabels(labels, kMark, kScreen, {});
  ASSERT_TRUE(placed[0]);
  EXPECT_EQ(*placed[0], (AimPoint{109, 90}));
}

TEST(AimShotLabels, ShotsAtOnePlaceStackTheirLabelsAndTheOldestMakeRoom) {
  // Twenty shots at one point: seven lines each side at most.
  const std::vector<AimLabel> labels(20, AimLabel{{400, 300}, 50, 20});
  const auto placed = PlaceShotLabels(labels, kMark, kScreen, {});
  ExpectClear(labels, placed);
  const auto shown = std::count_if(placed.begin(), placed.end(), [](auto& p) { return p; });
  EXPECT_EQ(shown, 14);
  EXPECT_TRUE(placed.back()) << "the newest shot keeps its label";
  EXPECT_FALSE(placed.front()) << "the oldest gave way";
  for (std::size_t i = 0; i < placed.size(); ++i)
    if (placed[i]) {
      EXPECT_LE(std::abs(placed[i]->Y + 10 - 300), 3 * 20) << "far from its mark";
    }
}

TEST(AimShotLabels, NearbyShotsAtTheScreensEdgesAndAroundWhatIsTakenStayClear) {
  const std::vector<AimRect> taken{{380, 250, 100, 40}};  // a target's mean
  std::vector<AimLabel> labels;
  for (int i = 0; i < 8; ++i) labels.push_back({{396 + 3 * i, 280 + 2 * i}, 60, 18});
  for (int i = 0; i < 4; ++i) labels.push_back({{795, 2 + 3 * i}, 60, 18});  // the top right
  for (int i = 0; i < 3; ++i) labels.push_back({{3, 597 - i}, 60, 18});      // the bottom left
  const auto placed = PlaceShotLabels(labels, kMark, kScreen, taken);
  ExpectClear(labels, placed, taken);
  EXPECT_TRUE(placed[11]) << "one at the right edge goes to the left of its mark";
  EXPECT_LT(placed[11]->X, 795);
  EXPECT_TRUE(placed[14]) << "one at the bottom left goes up";
}

}  // namespace
}  // namespace vantor
