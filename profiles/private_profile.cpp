/*
 * Reads and writes the strings of one section of a profile's bytes, leaving every other byte as it
 * was. Split parts the bytes into the encoding's mark, the text and a stray last byte. UTF-16 text
 * is decoded to char16_t, so FindStrings and PutStrings run over the same ReadIniLines lines with
 * the profile's dialect, and it is encoded again behind the same mark. Values read from UTF-16 are
 * narrowed to ASCII. ReadProfileNumber reads a value as a number, wrapped to 32 bits and also
 * capped as a whole.
 */
#include "profiles/private_profile.h"

#include <algorithm>

#include "profiles/ini_lines.h"

namespace vantor {
namespace {

constexpr std::string_view kUtf16LeMark = "\xFF\xFE";

// A profile's rules: ";" alone starts a comment, and a line without "=" is
// a key whose value is empty.
constexpr IniDialect kProfileDialect{.HashComments = false, .KeysNeedEquals = false};

template <typename Unit>
using Text = IniText<Unit>;

template <typename Unit>
Text<Unit> Unquote(Text<Unit> value) {
  // Strips one pair of the same quote: 'x' gives x, while 'x" and a lone quote stay as they are.
  if (value.size() >= 2 && value.front() == value.back() &&
      (IniCode(value.front()) == '"' || IniCode(value.front()) == '\''))
    return value.substr(1, value.size() - 2);
  return value;
}

// ASCII text (names, numbers, line ends) in the file's code units.
template <typename Unit>
std::basic_string<Unit> Widened(std::string_view ascii) {
  return std::basic_string<Unit>(ascii.begin(), ascii.end());
}

// The first key of names that the line is, and has not been seen before.
template <typename Unit, typename Names>
std::optional<std::size_t> FirstUnseenMatch(Text<Unit> name, const Names& names,
                                            const std::vector<bool>& seen) {
  // Each entry of names takes one line at most. Of a key repeated in the section the first line
  // counts, and a key asked for twice takes its first and its second line.
  for (std::size_t i = 0; i < names.size(); ++i)
    if (!seen[i] && SameIniName(name, names[i])) return i;
  return std::nullopt;
}

template <typename Unit>
struct FoundStrings {
  bool Found = false;
  std::vector<std::optional<Text<Unit>>> Values;
};

template <typename Unit>
FoundStrings<Unit> FindStrings(Text<Unit> text, std::string_view section,
                               std::span<const std::string_view> keys) {
  FoundStrings<Unit> found;
  found.Values.resize(keys.size());
  const std::vector<IniLine> lines = ReadIniLines(text, kProfileDialect);
  const auto span = FindIniSection(text, lines, section);
  if (!span) return found;
  found.Found = true;
  std::vector<bool> seen(keys.size(), false);
  // Reading the section stops once every key has a value.
  std::size_t missing = keys.size();
  for (std::size_t l = span->Header + 1; missing > 0 && l < span->End; ++l) {
    if (lines[l].Kind != IniLineKind::Key) continue;
    if (const auto i = FirstUnseenMatch(IniName(text, lines[l]), keys, seen)) {
      seen[*i] = true;
      found.Values[*i] = Unquote(IniValue(text, lines[l]));
      --missing;
    }
  }
  return found;
}

template <typename Unit>
std::basic_string<Unit> PutStrings(Text<Unit> text, std::string_view section,
                                   std::span<const ProfileString> entries) {
  struct Edit {
    std::size_t Begin, End;
    std::basic_string<Unit> Replacement;
  };
  std::vector<Edit> edits;
  std::vector<bool> seen(entries.size(), false);
  std::vector<std::string_view> keys;
  for (const ProfileString& entry : entries) keys.push_back(entry.Key);

  const std::vector<IniLine> lines = ReadIniLines(text, kProfileDialect);
  const auto span = FindIniSection(text, lines, section);
  const bool found = span.has_value();
  // Starts at the header, so that keys added to a section with no key line go right after the
  // header.
  IniLine last;  // the section's header or its last key line
  if (found) {
    last = lines[span->Header];
    for (std::size_t l = span->Header + 1; l < span->End; ++l) {
      const IniLine& line = lines[l];
      if (line.Kind != IniLineKind::Key) continue;
      last = line;
      if (const auto i = FirstUnseenMatch(IniName(text, line), keys, seen)) {
        seen[*i] = true;
        // A key line without "=" has its value offsets at the name's end, so "=" goes in as well:
        // "Speed" becomes "Speed=3".
        std::basic_string<Unit> value = Widened<Unit>(line.HasEquals ? "" : "=");
        value += Widened<Unit>(entries[*i].Value);
        // Only the value's span is replaced: the key's spelling and the blanks around the value
        // stay, while its quotes go with it.
        edits.push_back({line.ValueBegin, line.ValueEnd, std::move(value)});
      }
    }
  }

  // New lines take the ending of the file's first line; a file without one gets CR LF.
  const std::basic_string<Unit> eol = Widened<Unit>(IniLineEnding(text, "\r\n"));
  std::basic_string<Unit> added;
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (!seen[i])
      added += Widened<Unit>(entries[i].Key) + Widened<Unit>("=") +
               Widened<Unit>(entries[i].Value) + eol;

  std::basic_string<Unit> out;
  out.reserve(text.size() + added.size() + section.size() + 8);
  if (!found) {
    out.append(text);
    // A last line without its break is ended first, so that the new header does not join it.
    if (!out.empty() && !IsIniBreak(IniCode(out.back()))) out += eol;
    out += Widened<Unit>("[") + Widened<Unit>(section) + Widened<Unit>("]") + eol + added;
    return out;
  }
  if (!added.empty()) {
    std::basic_string<Unit> insertion = last.HasBreak() ? std::basic_string<Unit>() : eol;
    insertion += added;
    // Added keys go right after the section's last key line, before comments or blank lines that
    // close it. That offset lies past every value edited in the section, so the edits stay in text
    // order.
    edits.push_back({last.Next, last.Next, std::move(insertion)});
  }

  std::size_t copied = 0;
  for (const Edit& edit : edits) {  // in text order: lines were read in order
    out.append(text.substr(copied, edit.Begin - copied)).append(edit.Replacement);
    copied = edit.End;
  }
  out.append(text.substr(copied));
  return out;
}

// A file's bytes as its parts: the mark that tells the encoding, the text,
// and what is no text (the odd last byte of a UTF-16 file). Only the text
// is read and edited; the rest stays as it is.
struct FileParts {
  std::string_view Mark;
  std::string_view Text;
  std::string_view Tail;
  bool Utf16 = false;
};

FileParts Split(std::string_view file) {
  if (file.starts_with(kUtf16LeMark)) {
    const std::string_view text = file.substr(kUtf16LeMark.size());
    // An odd last byte is no whole unit: it goes to Tail and comes back unchanged.
    const std::size_t even = text.size() & ~std::size_t{1};
    return {kUtf16LeMark, text.substr(0, even), text.substr(even), true};
  }
  if (file.starts_with(kUtf8Mark)) return {kUtf8Mark, file.substr(kUtf8Mark.size()), {}, false};
  return {{}, file, {}, false};
}

std::u16string DecodeUtf16Le(std::string_view bytes) {
  std::u16string units(bytes.size() / 2, u'\0');
  // Little-endian: the first byte of each pair is the low one.
  for (std::size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(IniCode(bytes[2 * i]) | IniCode(bytes[2 * i + 1]) << 8);
  return units;
}

std::string EncodeUtf16Le(std::u16string_view units) {
  std::string bytes(2 * units.size(), '\0');
  for (std::size_t i = 0; i < units.size(); ++i) {
    bytes[2 * i] = static_cast<char>(units[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<char>(units[i] >> 8);
  }
  return bytes;
}

std::string Narrowed(std::u16string_view units) {
  std::string text(units.size(), '?');
  for (std::size_t i = 0; i < units.size(); ++i)
    if (units[i] < 0x80) text[i] = static_cast<char>(units[i]);
  return text;
}

// The value of a digit in bases up to 36; 36 for what is no digit.
unsigned DigitValue(unsigned c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return 36;
}

unsigned BaseOfPrefix(char c) {
  switch (c) {
    case 'x':
      return 16;
    case 'o':
      return 8;
    case 'b':
      return 2;
    default:
      return 0;
  }
}

}  // namespace

ProfileSectionRead ReadProfileSection(std::string_view file, std::string_view section,
                                      std::span<const std::string_view> keys) {
  const FileParts parts = Split(file);
  ProfileSectionRead read;
  read.Values.resize(keys.size());
  if (parts.Utf16) {
    const std::u16string text = DecodeUtf16Le(parts.Text);
    const auto found = FindStrings<char16_t>(text, section, keys);
    read.Found = found.Found;
    for (std::size_t i = 0; i < keys.size(); ++i)
      if (found.Values[i]) read.Values[i] = Narrowed(*found.Values[i]);
  } else {
    const auto found = FindStrings<char>(parts.Text, section, keys);
    read.Found = found.Found;
    for (std::size_t i = 0; i < keys.size(); ++i)
      if (found.Values[i]) read.Values[i] = std::string(*found.Values[i]);
  }
  return read;
}

std::vector<std::optional<std::string>> GetProfileStrings(std::string_view file,
                                                          std::string_view section,
                                                          std::span<const std::string_view> keys) {
  return ReadProfileSection(file, section, keys).Values;
}

bool HasProfileSection(std::string_view file, std::string_view section) {
  // With no keys, this only tells whether the section is there.
  return ReadProfileSection(file, section, {}).Found;
}

std::string PutProfileStrings(std::string_view file, std::string_view section,
                              std::span<const ProfileString> entries) {
  const FileParts parts = Split(file);
  // The mark goes back first and the tail last, as they were read.
  std::string out(parts.Mark);
  if (parts.Utf16)
    out += EncodeUtf16Le(PutStrings<char16_t>(DecodeUtf16Le(parts.Text), section, entries));
  else
    out += PutStrings<char>(parts.Text, section, entries);
  out += parts.Tail;
  return out;
}

ProfileNumberRead ReadProfileNumber(std::string_view value) {
  ProfileNumberRead read;
  std::size_t i = 0;
  while (i < value.size() && IsIniBlank(IniCode(value[i]))) ++i;
  const bool negative = i < value.size() && value[i] == '-';
  if (i < value.size() && (value[i] == '-' || value[i] == '+')) ++i;
  unsigned base = 10;
  // A base prefix counts only after a 0 with a character following: "0x1F" is 31 and "0b101" is 5.
  // "0x" alone reads no digits, and "0" alone is read in base 10.
  if (i + 1 < value.size() && value[i] == '0' && BaseOfPrefix(value[i + 1]) != 0) {
    base = BaseOfPrefix(value[i + 1]);
    i += 2;
  }
  std::uint32_t wrapped = 0;  // unsigned, so overflow wraps modulo 2^32
  std::int64_t whole = 0;     // held at kProfileNumberCap
  // Reading stops at the first character that is no digit of the base: "12abc" is 12.
  for (; i < value.size(); ++i) {
    const unsigned digit = DigitValue(IniCode(value[i]));
    if (digit >= base) break;
    read.Digits = true;
    wrapped = wrapped * base + digit;
    whole = std::min<std::int64_t>(whole * base + digit, kProfileNumberCap);
  }
  // The sign wraps too: "-1" gives 4294967295, while Whole keeps -1.
  read.Number = negative ? 0u - wrapped : wrapped;
  read.Whole = negative ? -whole : whole;
  // Plain only when the digits run to the value's end: "12 " and "12abc" are not plain.
  read.Plain = read.Digits && i == value.size();
  return read;
}

// The wrapped number, whatever else the value holds; 0 when it has no digits.
std::uint32_t ProfileNumber(std::string_view value) { return ReadProfileNumber(value).Number; }

}  // namespace vantor
