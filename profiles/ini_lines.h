// The lines of a small initialisation file ("[Section]", "key=value", ";
// comment"), read by the profile reader (private_profile) and the games
// file (games_file) alike: the text split into lines with their breaks,
// each line's kind, its name and value by offsets into the text, the text's
// line ending and the first section of a name. The text is 8-bit
// (Unit = char) or UTF-16 (Unit = char16_t); the rules compare code units
// by their value. Where the two files differ, IniDialect says how.
//
//   line ends | LF, CR LF and a lone CR each end a line; the last line needs none
//   blanks    | space, tab, VT and FF around names and values are dropped
//   comments  | a line whose first non-blank is ';' (and '#' where the dialect says)
//   sections  | a line "[name]": the name runs to the first "]", what follows it is ignored
//   keys      | a key's name runs to the line's first "=", its value is the rest
//   names     | compare ASCII case-insensitively; other code units exactly
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace vantor {

// The mark some editors write first in a UTF-8 file; it is no text.
inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

template <typename Unit>
using IniText = std::basic_string_view<Unit>;

template <typename Unit>
unsigned IniCode(Unit unit) {
  if constexpr (sizeof(Unit) == 1)
    return static_cast<unsigned char>(unit);
  else
    return unit;
}

inline bool IsIniBlank(unsigned c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }
inline bool IsIniBreak(unsigned c) { return c == '\r' || c == '\n'; }

template <typename Unit>
IniText<Unit> TrimIni(IniText<Unit> s) {
  std::size_t first = 0, end = s.size();
  while (first < end && IsIniBlank(IniCode(s[first]))) ++first;
  while (end > first && IsIniBlank(IniCode(s[end - 1]))) --end;
  return s.substr(first, end - first);
}

// Two names the same by the files' rule: ASCII case-insensitively.
template <typename Unit>
bool SameIniName(IniText<Unit> a, std::string_view b) {
  const auto lower = [](unsigned c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](Unit x, char y) {
           return lower(IniCode(x)) == lower(IniCode(y));
         });
}

// Where the two files' rules differ.
struct IniDialect {
  // '#' starts a comment as ';' does (the games file; a profile takes a
  // line "#x=1" as the key "#x").
  bool HashComments = false;
  // A line without "=" is a line not understood (the games file), not a key
  // with an empty value (a profile).
  bool KeysNeedEquals = false;
};

enum class IniLineKind { Other, Section, Key };

// One line of the text, by offsets into it.
struct IniLine {
  std::size_t Begin = 0, End = 0, Next = 0;  // [Begin, End) its content, [End, Next) its break
  IniLineKind Kind = IniLineKind::Other;
  std::size_t NameBegin = 0, NameEnd = 0;  // of the section or key, without blanks
  // Of a key: the value without its blanks (quotes included); for an empty
  // value both are where a value would go (after the "=", or the name's end
  // without one).
  std::size_t ValueBegin = 0, ValueEnd = 0;
  bool HasEquals = false;

  bool HasBreak() const { return Next > End; }
};

namespace ini_detail {

template <typename Unit>
std::size_t Find(IniText<Unit> s, unsigned c) {
  for (std::size_t i = 0; i < s.size(); ++i)
    if (IniCode(s[i]) == c) return i;
  return IniText<Unit>::npos;
}

template <typename Unit>
void Classify(IniText<Unit> text, IniDialect dialect, IniLine& line) {
  const auto offsetOf = [&](IniText<Unit> part) {
    return static_cast<std::size_t>(part.data() - text.data());
  };
  const auto setName = [&](IniText<Unit> name) {
    line.NameBegin = offsetOf(name);
    line.NameEnd = line.NameBegin + name.size();
  };
  const IniText<Unit> trimmed = TrimIni(text.substr(line.Begin, line.End - line.Begin));
  if (trimmed.empty()) return;
  const unsigned first = IniCode(trimmed.front());
  if (first == ';' || (dialect.HashComments && first == '#')) return;
  if (first == '[') {
    const std::size_t close = Find(trimmed, ']');
    if (close != IniText<Unit>::npos) {
      line.Kind = IniLineKind::Section;
      setName(TrimIni(trimmed.substr(1, close - 1)));
      return;
    }
  }
  const std::size_t equals = Find(trimmed, '=');
  line.HasEquals = equals != IniText<Unit>::npos;
  if (!line.HasEquals && dialect.KeysNeedEquals) return;
  line.Kind = IniLineKind::Key;
  setName(TrimIni(trimmed.substr(0, equals)));
  if (!line.HasEquals) {
    line.ValueBegin = line.ValueEnd = line.NameEnd;
    return;
  }
  const IniText<Unit> value = TrimIni(trimmed.substr(equals + 1));
  line.ValueBegin = value.empty() ? offsetOf(trimmed) + equals + 1 : offsetOf(value);
  line.ValueEnd = line.ValueBegin + value.size();
}

}  // namespace ini_detail

// The lines of text from start (past a mark the caller does not read) to
// its end, in order.
template <typename Unit>
std::vector<IniLine> ReadIniLines(IniText<Unit> text, IniDialect dialect, std::size_t start = 0) {
  std::vector<IniLine> lines;
  for (std::size_t pos = start; pos < text.size();) {
    IniLine line;
    line.Begin = line.End = pos;
    while (line.End < text.size() && !IsIniBreak(IniCode(text[line.End]))) ++line.End;
    line.Next = line.End;
    if (line.Next < text.size()) {
      const bool crlf = IniCode(text[line.Next]) == '\r' && line.Next + 1 < text.size() &&
                        IniCode(text[line.Next + 1]) == '\n';
      line.Next += crlf ? 2 : 1;
    }
    ini_detail::Classify(text, dialect, line);
    lines.push_back(line);
    pos = line.Next;
  }
  return lines;
}

template <typename Unit>
IniText<Unit> IniContent(IniText<Unit> text, const IniLine& line) {
  return text.substr(line.Begin, line.End - line.Begin);
}
template <typename Unit>
IniText<Unit> IniName(IniText<Unit> text, const IniLine& line) {
  return text.substr(line.NameBegin, line.NameEnd - line.NameBegin);
}
template <typename Unit>
IniText<Unit> IniValue(IniText<Unit> text, const IniLine& line) {
  return text.substr(line.ValueBegin, line.ValueEnd - line.ValueBegin);
}

// The first section of a name in lines: the index of its header line and
// of the line after its last line (the next section's header, or the end).
struct IniSection {
  std::size_t Header = 0, End = 0;
};
template <typename Unit>
std::optional<IniSection> FindIniSection(IniText<Unit> text, const std::vector<IniLine>& lines,
                                         std::string_view name) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].Kind != IniLineKind::Section || !SameIniName(IniName(text, lines[i]), name))
      continue;
    std::size_t end = i + 1;
    while (end < lines.size() && lines[end].Kind != IniLineKind::Section) ++end;
    return IniSection{i, end};
  }
  return std::nullopt;
}

// The line ending of the text's first line; none for a text without one
// (each file has its own).
template <typename Unit>
std::string_view IniLineEnding(IniText<Unit> text, std::string_view none) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IniCode(text[i]) == '\n') return "\n";
    if (IniCode(text[i]) == '\r')
      return i + 1 < text.size() && IniCode(text[i + 1]) == '\n' ? "\r\n" : "\r";
  }
  return none;
}

}  // namespace vantor
