// Profile files: one gun's settings as the 36 keys of section "GunProfile"
// of an initialisation file, in the form the Windows program reads and
// writes, so profiles move between the two.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "device/gun_settings.h"
#include "device/settings_fields.h"

namespace vantor {

inline constexpr std::string_view kProfileSection = "GunProfile";

// A profile the program writes is about 600 bytes; with comments and other
// programs' sections a few kilobytes. A larger file is not a profile, and
// reading it whole would only cost memory: a load refuses it and a save
// leaves it alone.
inline constexpr std::size_t kMaxProfileFileSize = 1024 * 1024;

// Why a file is refused as a profile, besides the system's words for one
// that cannot be read ("No such file or directory").
inline constexpr std::string_view kProfileTooLarge = "File too large for a profile (over 1 MB)";
inline constexpr std::string_view kNoProfileSection = "The file has no [GunProfile] section";

// Puts every field of the profile at path into settings: the value of its
// key, read by the rules of private_profile.h and cut to the field's width
// (257 gives a ButtonMap 1, -0x10 an UpEdge 65520), or the field's default
// when the key is missing or its value empty. No range is checked. False,
// with the reason, when the file is no profile: it cannot be read, is larger
// than kMaxProfileFileSize or has no [GunProfile] section; the settings are
// then as they were.
bool LoadProfile(const std::filesystem::path& path, GunSettings& settings,
                 std::string* reason = nullptr);

// Why a value of a profile was not used as it stands.
enum class LimitReason {
  OutOfRange,  // a number outside the field's limits ("-5", "99999")
  NoNumber,    // no digit at all ("abc", "0x"): read as 0
  NotPlain,    // a number and more ("1e3", "40abc"): read as the number it starts with
};

// A value of a profile that a load did not use as it stands.
struct LimitedValue {
  const SettingsField* Field = nullptr;  // its name is the key
  std::string InFile;                    // the value as the file has it, fit for a line of text
  unsigned Used = 0;                     // what the field holds instead
  LimitReason Reason = LimitReason::OutOfRange;
  std::int64_t ReadAs = 0;  // the number the value was read as, with its sign
};

// As LoadProfile, but each value read whole, with its sign and not cut to
// the field's width, then kept within the limits the pages keep it in
// (ValueWithinLimits of settings_fields.h): the settings are what the panel
// would send, and a value below its range gives the bottom. limited lists,
// in table order, every value not used as it stands: out of its limits, or
// no plain number. Nothing is listed for a refused file.
bool LoadProfileWithinLimits(const std::filesystem::path& path, GunSettings& settings,
                             std::vector<LimitedValue>& limited, std::string* reason = nullptr);

// Writes every field into the profile at path as an unsigned decimal, in one
// atomic replacement of the file: an existing file keeps its other sections,
// keys, comments, line endings and encoding (UTF-16LE stays UTF-16LE); a new
// one is 8-bit text, the section and the 36 keys in their stored order, with
// CRLF line endings. False, with the reason
// in the system's words, when the profile was not written; the file is then
// as it was.
bool SaveProfile(const std::filesystem::path& path, const GunSettings& settings,
                 std::string* reason = nullptr);

}  // namespace vantor
