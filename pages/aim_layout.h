// Where the aim check's texts go, without a window: the keys line broken
// into lines that fit the screen, and the shots' labels beside their marks,
// never over one another.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pages/aim_targets.h"

namespace vantor {

// How wide a text is drawn, in pixels.
using TextWidth = std::function<int(std::string_view text)>;

// Lines no wider than width. The keys line's parts are set apart by two
// blanks and stay whole on a line where they fit; a part wider than the
// line breaks between its words, and a word wider still has a line alone.
std::vector<std::string> WrapKeysLine(std::string_view text, int width, const TextWidth& measure);

struct AimLabel {
  AimPoint Mark;  // the shot's mark, its label goes beside it
  int Width = 0;  // of the label's text
  int Height = 0;
};

// Where each label's top left goes, in the order given, or nothing where
// it would fall over another label, a mark (markSize either way of it), one
// of taken or off the screen however it is stacked: such a label is left
// out. The last labels are placed
// first, so that the newest shots keep theirs. A label goes to the right of
// its mark, else to its left; beside a cluster the labels stack up and down.
std::vector<std::optional<AimPoint>> PlaceShotLabels(std::span<const AimLabel> labels, int markSize,
                                                     AimRect screen,
                                                     std::span<const AimRect> taken);

}  // namespace vantor
