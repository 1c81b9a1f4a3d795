// The line reader both initialisation files share: where each line and its
// break are, what each line is in each file's dialect, and the first section
// of a name.
#include "profiles/ini_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace vantor {
namespace {

// In the profile dialect only ';' starts a comment, and a line without '=' is still a key with an
// empty value. The games dialect also takes '#' as a comment and reads such a line as Other.
constexpr IniDialect kProfile{.HashComments = false, .KeysNeedEquals = false};
constexpr IniDialect kGames{.HashComments = true, .KeysNeedEquals = true};

std::string KindOf(IniLineKind kind) {
  switch (kind) {
    case IniLineKind::Section:
      return "section";
    case IniLineKind::Key:
      return "key";
    case IniLineKind::Other:
      return "other";
  }
  // Reached only for a value outside the three kinds.
  return "?";
}

// A line's kind, name and value as one text: "key a|b".
std::string Described(std::string_view line, IniDialect dialect) {
  const std::vector<IniLine> lines = ReadIniLines(line, dialect);
  // A text holding a break reads as several lines; reporting their count makes the case fail
  // visibly.
  if (lines.size() != 1) return "lines: " + std::to_string(lines.size());
  std::string text = KindOf(lines[0].Kind);
  if (lines[0].Kind != IniLineKind::Other) text += " " + std::string(IniName(line, lines[0]));
  if (lines[0].Kind == IniLineKind::Key) text += "|" + std::string(IniValue(line, lines[0]));
  return text;
}

struct LineCase {
  std::string_view Line;
  std::string_view InProfile;
  std::string_view InGames;
};

TEST(IniLines, EachDialectReadsTheSameLineByItsOwnRules) {
  // Names and values lose blanks around them but keep quotes. The value starts after the first
  // '=', so "a==b" has value "=b". Text after a header's ']' is ignored, and an empty name before
  // '=' is still a key.
  const LineCase cases[] = {
      {" \t\v\f", "other", "other"},
      {"; a=1", "other", "other"},
      {"#a=1", "key #a|1", "other"},
      {"  [ Hotd.exe ] tail", "section Hotd.exe", "section Hotd.exe"},
      {"[open", "key [open|", "other"},
      {"[open=1", "key [open|1", "key [open|1"},
      {"name", "key name|", "other"},
      {" name \t= \"a b\" ", "key name|\"a b\"", "key name|\"a b\""},
      {"a==b", "key a|=b", "key a|=b"},
      {"=v", "key |v", "key |v"},
  };
  for (const LineCase& c : cases) {
    EXPECT_EQ(Described(c.Line, kProfile), c.InProfile) << "profile: '" << c.Line << "'";
    EXPECT_EQ(Described(c.Line, kGames), c.InGames) << "games file: '" << c.Line << "'";
  }
}

TEST(IniLines, EveryBreakEndsALineAndStaysWithIt) {
  const std::string_view text = "\xEF\xBB\xBF[a]\r\nk=\r\rx\n\nlast";
  const std::vector<IniLine> lines = ReadIniLines(text, kProfile, kUtf8Mark.size());
  ASSERT_EQ(lines.size(), 6u);
  const std::size_t expected[][3] = {
      {3, 6, 8}, {8, 10, 11}, {11, 11, 12}, {12, 13, 14}, {14, 14, 15}};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(lines[i].Begin, expected[i][0]) << i;
    EXPECT_EQ(lines[i].End, expected[i][1]) << i;
    EXPECT_EQ(lines[i].Next, expected[i][2]) << i;
    EXPECT_TRUE(lines[i].HasBreak()) << i;
  }
  EXPECT_EQ(IniContent(text, lines[5]), "last");
  EXPECT_FALSE(lines[5].HasBreak());
  // An empty value sits right after its "=", where a new value goes.
  EXPECT_EQ(lines[1].ValueBegin, 10u);
  EXPECT_EQ(lines[1].ValueEnd, 10u);

  // IniLineEnding returns the text's first break even when later ones differ, and the fallback
  // when there is no break.
  EXPECT_EQ(IniLineEnding(text, "none"), "\r\n");
  EXPECT_EQ(IniLineEnding(std::string_view("a\rb\r\n"), "none"), "\r");
  EXPECT_EQ(IniLineEnding(std::string_view("a\nb\r\n"), "none"), "\n");
  EXPECT_EQ(IniLineEnding(std::string_view("a"), "none"), "none");
}

TEST(IniLines, TheFirstSectionOfANameRunsToTheNextSection) {
  const std::u16string text = u"[b]\n[A]\nk=1\n;c\n[B]\n[a]\nk=2";
  const std::u16string_view view = text;
  const std::vector<IniLine> lines = ReadIniLines(view, kProfile);
  // Results are line indices. Header is the first header of the name in any case; End is the index
  // of the next header of any name. The later "[B]" and "[a]" are never found.
  const auto a = FindIniSection(view, lines, "a");
  ASSERT_TRUE(a.has_value());
  EXPECT_EQ(a->Header, 1u);
  EXPECT_EQ(a->End, 4u);
  const auto b = FindIniSection(view, lines, "B");
  ASSERT_TRUE(b.has_value());
  EXPECT_EQ(b->Header, 0u);
  EXPECT_EQ(b->End, 1u);
  EXPECT_FALSE(FindIniSection(view, lines, "c").has_value());
  // Names beyond ASCII compare exactly: no case folding of other units.
  EXPECT_FALSE(SameIniName(std::string_view("\xC9"), "\xE9"));
  EXPECT_TRUE(SameIniName(std::u16string_view(u"Hotd.EXE"), "hotd.exe"));
}

}  // namespace
}  // namespace vantor
