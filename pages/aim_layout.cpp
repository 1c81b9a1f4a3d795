#include "pages/aim_layout.h"

#include <array>
#include <utility>

namespace vantor {
namespace {

constexpr std::string_view kPartGap = "  ";
// How far a label may stack from its mark, in its own heights either way:
// further off it would read as another shot's.
constexpr int kMostStacked = 3;

std::vector<std::string_view> Split(std::string_view text, std::string_view gap) {
  std::vector<std::string_view> pieces;
  while (!text.empty()) {
    const std::size_t at = text.find(gap);
    const std::string_view piece = text.substr(0, at);
    if (!piece.empty()) pieces.push_back(piece);
    if (at == std::string_view::npos) break;
    text.remove_prefix(at + gap.size());
  }
  return pieces;
}

// Pieces joined by gap onto lines no wider than width, in order.
void Fill(std::span<const std::string_view> pieces, std::string_view gap, int width,
          const TextWidth& measure, std::vector<std::string>& lines, std::string& line) {
  for (const std::string_view piece : pieces) {
    std::string longer = line;
    if (!longer.empty()) longer += gap;
    longer += piece;
    if (line.empty() || measure(longer) <= width) {
      line = std::move(longer);
      continue;
    }
    lines.push_back(std::move(line));
    line = std::string(piece);
  }
}

bool Overlap(const AimRect& a, const AimRect& b) {
  return a.X < b.X + b.Width && b.X < a.X + a.Width && a.Y < b.Y + b.Height && b.Y < a.Y + a.Height;
}

bool Inside(const AimRect& inner, const AimRect& outer) {
  return inner.X >= outer.X && inner.Y >= outer.Y &&
         inner.X + inner.Width <= outer.X + outer.Width &&
         inner.Y + inner.Height <= outer.Y + outer.Height;
}

}  // namespace

std::vector<std::string> WrapKeysLine(std::string_view text, int width, const TextWidth& measure) {
  std::vector<std::string> lines;
  std::string line;
  for (const std::string_view part : Split(text, kPartGap)) {
    if (measure(part) <= width) {
      const std::array<std::string_view, 1> whole{part};
      Fill(whole, kPartGap, width, measure, lines, line);
      continue;
    }
    // Too wide for any line: its words start a line of their own.
    if (!line.empty()) lines.push_back(std::exchange(line, {}));
    Fill(Split(part, " "), " ", width, measure, lines, line);
    lines.push_back(std::exchange(line, {}));
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

std::vector<std::optional<AimPoint>> PlaceShotLabels(std::span<const AimLabel> labels, int markSize,
                                                     AimRect screen,
                                                     std::span<const AimRect> taken) {
  std::vector<std::optional<AimPoint>> placed(labels.size());
  std::vector<AimRect> occupied(taken.begin(), taken.end());
  // Every mark stays readable; a label never covers its own, it sits beside.
  for (const AimLabel& label : labels)
    occupied.push_back(
        {label.Mark.X - markSize, label.Mark.Y - markSize, 2 * markSize + 2, 2 * markSize + 2});
  const int gap = markSize + 3;
  for (std::size_t i = labels.size(); i-- > 0;) {
    const AimLabel& label = labels[i];
    // Beside the mark first, then a line further up or down, then further.
    for (int step = 0; step <= 2 * kMostStacked && !placed[i]; ++step) {
      const int lines = step % 2 == 0 ? -step / 2 : (step + 1) / 2;
      const int y = label.Mark.Y - label.Height / 2 + lines * label.Height;
      for (const int x : {label.Mark.X + gap, label.Mark.X - gap - label.Width}) {
        const AimRect box{x, y, label.Width, label.Height};
        if (!Inside(box, screen)) continue;
        bool free = true;
        for (const AimRect& other : occupied) free = free && !Overlap(box, other);
        if (!free) continue;
        placed[i] = AimPoint{x, y};
        occupied.push_back(box);
        break;
      }
    }
  }
  return placed;
}

}  // namespace vantor
