#include "profiles/games_file.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "files/file_store.h"
#include "profiles/ini_lines.h"
#include "profiles/profile_folder.h"

namespace vantor {
namespace {

// The games file's rules: "#" starts a comment as ";" does, and a line
// without "=" is a line not understood, kept as it is.
constexpr IniDialect kGamesDialect{.HashComments = true, .KeysNeedEquals = true};

bool IsControl(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < 0x20 || u == 0x7F;
}

std::vector<IniLine> SplitLines(std::string_view text) {
  return ReadIniLines(text, kGamesDialect, text.starts_with(kUtf8Mark) ? kUtf8Mark.size() : 0);
}

bool HasNoName(std::string_view name) {
  return name.empty() || TrimIni(name).size() != name.size() ||
         std::any_of(name.begin(), name.end(), IsControl);
}

}  // namespace

bool IsValidGameProgram(std::string_view name) {
  return !HasNoName(name) && name.find(']') == std::string_view::npos && name.front() != ';' &&
         name.front() != '#' && name.front() != '[';
}

bool IsValidGameName(std::string_view name) {
  return IsValidGameProgram(name) && name.find('=') == std::string_view::npos;
}

std::optional<char> CharNoProfileHolds(std::string_view name) {
  constexpr std::string_view kNotInNames = "<>:\"/\\|?*;=";
  for (const char c : name)
    if (IsControl(c) || kNotInNames.find(c) != std::string_view::npos) return c;
  return std::nullopt;
}

bool IsProfileName(std::string_view name) {
  const std::string bare = GameProfileName(name);
  return !bare.empty() && TrimIni(std::string_view(bare)).size() == bare.size() &&
         !CharNoProfileHolds(bare);
}

std::string NotAProfileName(std::string_view name) {
  std::string sentence = "'" + std::string(name) + "' is no profile's name";
  if (const auto c = CharNoProfileHolds(name)) {
    if (IsControl(*c)) {
      char code[8];
      std::snprintf(code, sizeof code, "0x%02X", unsigned{static_cast<unsigned char>(*c)});
      return sentence + ": it holds the control character " + code;
    }
    return sentence + ": it holds '" + std::string(1, *c) + "'";
  }
  return sentence;
}

bool SameName(std::string_view a, std::string_view b) { return SameIniName(a, b); }

GamesFile::GamesFile(std::string_view text) : m_text(text) {}

std::vector<GameAssignment> GamesFile::Assignments() const {
  std::vector<GameAssignment> found;
  const std::string_view text = m_text;
  const std::vector<IniLine> lines = SplitLines(text);
  std::vector<std::string_view> seenSections;
  bool counting = false;  // in the first section of its name
  std::string_view program;
  std::size_t sectionStart = 0;  // of the current section's assignments in found
  for (const IniLine& line : lines) {
    const std::string_view name = IniName(text, line);
    const std::string_view value = IniValue(text, line);
    if (line.Kind == IniLineKind::Section) {
      counting = std::none_of(seenSections.begin(), seenSections.end(),
                              [&](std::string_view seen) { return SameName(seen, name); });
      seenSections.push_back(name);
      program = name;
      sectionStart = found.size();
    } else if (counting && line.Kind == IniLineKind::Key && !name.empty() && !value.empty() &&
               std::none_of(found.begin() + static_cast<std::ptrdiff_t>(sectionStart), found.end(),
                            [&](const GameAssignment& a) { return SameName(a.Adapter, name); })) {
      found.push_back({std::string(program), std::string(name), std::string(value)});
    }
  }
  return found;
}

void GamesFile::Set(std::string_view program, std::string_view adapter, std::string_view profile) {
  const std::string_view text = m_text;  // read before m_text changes, never after
  const std::vector<IniLine> lines = SplitLines(text);
  const std::string eol(IniLineEnding(text, "\n"));
  const auto section = FindIniSection(text, lines, program);
  if (!section) {
    if (!m_text.empty() && m_text.back() != '\n' && m_text.back() != '\r') m_text += eol;
    if (!lines.empty()) m_text += eol;  // a blank line between sections, for the eye
    // Appended piece by piece: a chain of "+" here makes GCC 12's -O2 see a
    // copy out of bounds that cannot happen (a false warning, an error
    // with warnings as errors).
    m_text.append("[").append(program).append("]").append(eol);
    m_text.append(adapter).append("=").append(profile).append(eol);
    return;
  }
  for (std::size_t i = section->Header + 1; i < section->End; ++i) {
    const IniLine& line = lines[i];
    const std::string name(IniName(text, line));
    if (line.Kind == IniLineKind::Key && SameName(name, adapter)) {
      m_text.replace(line.NameBegin, line.End - line.NameBegin, name + "=" + std::string(profile));
      return;
    }
  }
  // After the section's last line that is not blank, so that the blank line
  // before the next section stays where it is.
  std::size_t last = section->Header;
  for (std::size_t i = section->Header + 1; i < section->End; ++i)
    if (!TrimIni(IniContent(text, lines[i])).empty()) last = i;
  std::string added = std::string(adapter) + "=" + std::string(profile) + eol;
  if (!lines[last].HasBreak()) added.insert(0, eol);  // the text's last line had no break
  m_text.insert(lines[last].Next, added);
}

std::size_t GamesFile::Remove(std::string_view program, std::string_view adapter) {
  const std::string_view text = m_text;
  const std::vector<IniLine> lines = SplitLines(text);
  const auto section = FindIniSection(text, lines, program);
  if (!section) return 0;
  std::vector<bool> gone(lines.size(), false);
  std::size_t removed = 0;
  bool keepsSomething = false;
  for (std::size_t i = section->Header + 1; i < section->End; ++i) {
    const IniLine& line = lines[i];
    if (line.Kind == IniLineKind::Key &&
        (adapter.empty() || SameName(IniName(text, line), adapter))) {
      gone[i] = true;
      ++removed;
    } else if (!TrimIni(IniContent(text, line)).empty()) {
      keepsSomething = true;
    }
  }
  if (removed == 0) return 0;
  if (!keepsSomething) {
    for (std::size_t i = section->Header; i < section->End; ++i) gone[i] = true;
    // The blank line that set the section apart goes with it.
    if (section->Header > 0 && lines[section->Header - 1].Begin == lines[section->Header - 1].End)
      gone[section->Header - 1] = true;
  }
  std::string kept(text.substr(0, lines.empty() ? text.size() : lines.front().Begin));
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (!gone[i]) kept += text.substr(lines[i].Begin, lines[i].Next - lines[i].Begin);
  m_text = std::move(kept);
  return removed;
}

std::vector<std::string> GamePrograms(const std::vector<GameAssignment>& assignments) {
  std::vector<std::string> programs;
  for (const GameAssignment& a : assignments)
    if (std::none_of(programs.begin(), programs.end(),
                     [&](const std::string& p) { return SameName(p, a.Program); }))
      programs.push_back(a.Program);
  return programs;
}

std::filesystem::path GamesFilePath(const std::filesystem::path& profilesFolder) {
  return profilesFolder / kGamesFileName;
}

std::string GameProfileName(std::string_view profile) {
  constexpr std::string_view kExtension = ".ini";
  if (profile.size() > kExtension.size() &&
      SameName(profile.substr(profile.size() - kExtension.size()), kExtension))
    profile.remove_suffix(kExtension.size());
  return std::string(profile);
}

std::optional<std::filesystem::path> GameProfilePath(const std::filesystem::path& profilesFolder,
                                                     std::string_view profile) {
  const std::string name = GameProfileName(profile);
  if (name.empty()) return std::nullopt;
  return ListedProfilePath(profilesFolder, name + ".ini");
}

// A byte no text file holds: a control character other than the tab and
// the line breaks. Bytes above 0x7F are not judged: a file written in the
// system's 8-bit code page (Notepad's "ANSI") is as good a text as UTF-8.
std::optional<std::string> GamesTextProblem(std::string_view text) {
  constexpr std::size_t kQuoted = 40;  // of a broken header, enough to find it
  std::size_t number = 0;
  bool inSection = false;
  for (const IniLine& line : SplitLines(text)) {
    ++number;
    const std::string where = "line " + std::to_string(number) + ": ";
    const std::string_view content = IniContent(text, line);
    for (const char c : content) {
      if (c == '\0') return where + "a NUL byte, which no text holds";
      if (c != '\t' && IsControl(c)) {
        char code[8];
        std::snprintf(code, sizeof code, "0x%02X", unsigned{static_cast<unsigned char>(c)});
        return where + "the control character " + code + ", which no text holds";
      }
    }
    const std::string_view trimmed = TrimIni(content);
    if (line.Kind != IniLineKind::Section && trimmed.starts_with('[')) {
      std::string header(trimmed.substr(0, kQuoted));
      if (trimmed.size() > kQuoted) header += "...";
      return where + "the section '" + header + "' has no ']'";
    }
    if (line.Kind == IniLineKind::Section) inSection = true;
    // An assignment's profile: a comment after it ("fast ; by hand") would
    // otherwise become part of the name, and the switch would look for a
    // file that cannot be.
    const std::string_view profile = IniValue(text, line);
    if (inSection && line.Kind == IniLineKind::Key && !IniName(text, line).empty() &&
        !profile.empty() && !IsProfileName(profile))
      return where + NotAProfileName(profile);
  }
  return std::nullopt;
}

bool LoadGamesFile(const std::filesystem::path& path, GamesFile& games, std::string* reason) {
  std::string bytes;
  switch (ReadBoundedFile(path, kMaxGamesFileSize, bytes, reason)) {
    case FileRead::Ok:
      if (const auto problem = GamesTextProblem(bytes)) {
        if (reason) *reason = *problem;
        return false;
      }
      games = GamesFile(bytes);
      return true;
    case FileRead::Missing:
      games = GamesFile();
      return true;
    case FileRead::TooLarge:
      if (reason) *reason = kGamesFileTooLarge;
      return false;
    case FileRead::Failed:
      break;
  }
  return false;
}

bool SaveGamesFile(const std::filesystem::path& path, const GamesFile& games, std::string* reason) {
  return ReplaceFileAtomically(path, games.Text(), reason);
}

// The games file itself cannot be locked: it is replaced by a rename, so a
// writer waiting on the old file would get its lock once the file in place
// is another one, and two writers would hold "the" lock at once. A lock file
// beside it stays the same file for every writer; its name has no ".ini",
// so it is never listed as a profile.
std::filesystem::path GamesLockPath(const std::filesystem::path& gamesFile) {
  std::filesystem::path lock = gamesFile;
  lock += ".lock";
  return lock;
}

GamesFileUpdate UpdateGamesFile(const std::filesystem::path& path,
                                const std::function<bool(GamesFile&)>& change,
                                std::chrono::milliseconds lockWait) {
  GamesFileUpdate update;
  // Without the lock (no folder yet, one that may not be written, a holder
  // that hangs) the file is still read, so that a change that writes
  // nothing is told as such; one that would write is refused.
  FileLock lock;
  std::string lockProblem;
  lock.Take(GamesLockPath(path), &lockProblem, lockWait);
  if (!LoadGamesFile(path, update.Games, &update.Reason)) {
    update.Games = GamesFile();
    update.Result = GamesFileUpdate::Outcome::NotRead;
    return update;
  }
  GamesFile changed = update.Games;
  if (!change(changed)) return update;
  if (!lock.Held()) {
    update.Reason = lockProblem;
    update.Result = GamesFileUpdate::Outcome::NotSaved;
    return update;
  }
  if (!SaveGamesFile(path, changed, &update.Reason)) {
    update.Result = GamesFileUpdate::Outcome::NotSaved;
    return update;
  }
  update.Games = std::move(changed);
  update.Result = GamesFileUpdate::Outcome::Written;
  return update;
}

std::string GamesFileNotRead(const std::filesystem::path& file, std::string_view reason) {
  return "The games file " + file.string() + " could not be read: " + std::string(reason) + ".";
}

std::string GamesFileNotSaved(const std::filesystem::path& file, std::string_view reason) {
  return "The games file " + file.string() + " could not be saved: " + std::string(reason) + ".";
}

}  // namespace vantor
