/*
 * Chooses the Profiles folder from an override, the program's folder and the desktop's data
 * folders, makes it when asked, and lists the profiles in it. GetProfilesFolder gathers the
 * environment and the program folder, and ChooseProfilesFolder alone applies the order of
 * preference, so tests can call it with any places. ListProfiles keeps only entries with an ".ini"
 * ending, a plain name and a regular-file type, trims the list while it reads, then sorts it
 * case-insensitively. ListedProfilePath applies the same plain-name test to a name handed back and
 * also refuses links.
 */
#include "profiles/profile_folder.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "files/program_folder.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;

// getenv gives null for an unset variable; it becomes the empty string, which ProfilesFolderPlaces
// takes as unset.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Names compared as NTFS orders a folder: by their upper-case form, so "_"
// comes after "Z". Names that differ only in case, which Linux allows,
// follow in byte order so the list is the same every time.
bool ListedBefore(std::string_view a, std::string_view b) {
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    const auto x = static_cast<unsigned char>(AsciiUpper(a[i]));
    const auto y = static_cast<unsigned char>(AsciiUpper(b[i]));
    if (x != y) return x < y;
  }
  // A name that is a prefix of the other comes first ("AB" before "ABC"). Equal upper-case forms
  // fall back to byte order: "A.ini" (0x41) comes before "a.ini" (0x61).
  return a.size() != b.size() ? a.size() < b.size() : a < b;
}

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    // A slash or backslash would reach outside the folder. Control bytes and DEL are refused too.
    return c == '/' || c == '\\' || u < 0x20 || u == 0x7F;
  });
}

bool HasProfileExtension(std::string_view name) {
  constexpr std::string_view kExtension = ".ini";
  if (name.size() <= kExtension.size()) return false;  // ".ini" alone has no name to show
  const std::string_view tail = name.substr(name.size() - kExtension.size());
  // Only the last four bytes are compared, each upper-cased: "ARCADE.INI" and "x.Ini" both match.
  return std::equal(tail.begin(), tail.end(), kExtension.begin(),
                    [](char x, char y) { return AsciiUpper(x) == AsciiUpper(y); });
}

void KeepFirstListed(std::vector<std::string>& names) {
  if (names.size() > kMaxListedProfiles) {
    // Only the first kMaxListedProfiles are put in order; the rest are cut off unsorted.
    std::partial_sort(names.begin(), names.begin() + kMaxListedProfiles, names.end(), ListedBefore);
    names.resize(kMaxListedProfiles);
  } else {
    std::sort(names.begin(), names.end(), ListedBefore);
  }
}

}  // namespace

std::optional<fs::path> ChooseProfilesFolder(const ProfilesFolderPlaces& places) {
  // The override is used as given, whether or not it exists.
  if (!places.Override.empty()) return fs::path(places.Override);
  if (places.ProgramFolder) {
    fs::path beside = *places.ProgramFolder / kProfilesFolderName;
    // Without BesideProgramOnly, the folder beside the program counts only when it already exists.
    // With it, the folder is chosen anyway, so it can be made later.
    if (places.BesideProgramOnly || ProfilesFolderExists(beside)) return beside;
  }
  // No program folder or no Profiles there: with BesideProgramOnly there is no fallback.
  if (places.BesideProgramOnly) return std::nullopt;
  const fs::path app = fs::path("VantorPanel") / kProfilesFolderName;
  // A relative $XDG_DATA_HOME is to be ignored, as the base-directory rules say.
  if (!places.XdgDataHome.empty() && fs::path(places.XdgDataHome).is_absolute())
    return fs::path(places.XdgDataHome) / app;
  // HOME=/home/u gives /home/u/.local/share/VantorPanel/Profiles.
  if (!places.Home.empty()) return fs::path(places.Home) / ".local" / "share" / app;
  return std::nullopt;
}

std::optional<fs::path> GetProfilesFolder() {
  if (ProfilesOnlyBesideProgram())
    return ChooseProfilesFolder({.Override = Environment("VANTOR_PROFILES_DIR"),
                                 .ProgramFolder = GetProgramFolder(),
                                 .XdgDataHome = "",
                                 .Home = "",
                                 .BesideProgramOnly = true});
  // Positional initialisation leaves BesideProgramOnly false.
  return ChooseProfilesFolder({Environment("VANTOR_PROFILES_DIR"), GetProgramFolder(),
                               Environment("XDG_DATA_HOME"), Environment("HOME")});
}

bool ProfilesFolderExists(const fs::path& folder) {
  std::error_code ec;
  return fs::is_directory(folder, ec);
}

bool CreateProfilesFolder(const fs::path& folder, std::string* reason) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  // Success is judged by a folder being there afterwards, not by ec, so an existing folder is
  // success. When no error was reported but still no folder exists, "not a directory" is given as
  // the reason.
  if (ProfilesFolderExists(folder)) return true;
  if (reason)
    *reason = ec ? ec.message() : std::make_error_code(std::errc::not_a_directory).message();
  return false;
}

std::vector<std::string> ListProfiles(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // A folder that is missing or cannot be opened sets ec at once, giving an empty list. A later
  // error stops the walk and keeps what was gathered.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    std::error_code statusError;
    if (!HasProfileExtension(name) || !IsPlainFileName(name) ||
        it->symlink_status(statusError).type() != fs::file_type::regular)
      continue;
    names.push_back(std::move(name));
    // However many files the folder holds, only a bounded list is kept.
    if (names.size() == 4 * kMaxListedProfiles) KeepFirstListed(names);
  }
  // Sorts and trims what is left; a folder with 150 profiles ends with its first 100.
  KeepFirstListed(names);
  return names;
}

std::optional<fs::path> ListedProfilePath(const fs::path& folder, std::string_view fileName) {
  if (!IsPlainFileName(fileName)) return std::nullopt;
  fs::path path = folder / fs::path(std::string(fileName));
  std::error_code ec;
  // Only an existing link is refused. A name that does not exist, or whose status cannot be read,
  // still gives a path.
  if (fs::is_symlink(path, ec)) return std::nullopt;
  return path;
}

std::string ProfileDisplayName(std::string_view fileName) {
  // Without a "." the whole name stays (rfind gives npos). "my.arcade.ini" shows as "my.arcade".
  return std::string(fileName.substr(0, fileName.rfind('.')));
}

}  // namespace vantor
