#include "profiles/profile_file.h"

#include <array>

#include "device/settings_fields.h"
#include "files/file_store.h"
#include "profiles/private_profile.h"

namespace vantor {
namespace {

constexpr std::array<std::string_view, kSettingsFields.size()> KeyNames() {
  std::array<std::string_view, kSettingsFields.size()> names{};
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = kSettingsFields[i].Name;
  return names;
}
constexpr auto kKeys = KeyNames();

// A value shown in a line of text: long ones cut, and bytes that are no
// printable ASCII (a terminal would act on some) as '?'.
constexpr std::size_t kMaxShownValue = 24;

// The file's bytes, nothing for a missing file, or false.
bool ReadProfileBytes(const std::filesystem::path& path, std::string& bytes, bool& missing,
                      std::string* reason) {
  const FileRead result = ReadBoundedFile(path, kMaxProfileFileSize, bytes, reason);
  missing = result == FileRead::Missing;
  if (result == FileRead::TooLarge && reason) *reason = kProfileTooLarge;
  return result == FileRead::Ok;
}

// Each field's value as the file has it; empty for a missing key or value.
using FieldTexts = std::array<std::string, kSettingsFields.size()>;

// The values of the profile at path, or false with the reason.
bool ReadFieldTexts(const std::filesystem::path& path, FieldTexts& texts, std::string* reason) {
  std::string bytes;
  bool missing = false;
  if (!ReadProfileBytes(path, bytes, missing, reason)) return false;
  // The reader itself says whether the section is there: a file is refused
  // exactly when no key could ever be read from it.
  const ProfileSectionRead read = ReadProfileSection(bytes, kProfileSection, kKeys);
  if (!read.Found) {
    if (reason) *reason = kNoProfileSection;
    return false;
  }
  for (std::size_t i = 0; i < kSettingsFields.size(); ++i)
    // Windows hands the value on as a C string, so it ends at a NUL.
    if (read.Values[i]) texts[i] = read.Values[i]->substr(0, read.Values[i]->find('\0'));
  return true;
}

// An empty value counts as a missing one.
GunSettings SettingsOf(const FieldTexts& texts) {
  const GunSettings defaults = ProfileDefaultSettings();
  GunSettings settings;
  for (std::size_t i = 0; i < kSettingsFields.size(); ++i) {
    const SettingsField& field = kSettingsFields[i];
    field.Set(settings, texts[i].empty() ? field.Get(defaults) : ProfileNumber(texts[i]));
  }
  return settings;
}

std::string Shown(std::string_view value) {
  std::string shown;
  for (const char c : value.substr(0, kMaxShownValue)) shown += c >= ' ' && c <= '~' ? c : '?';
  if (value.size() > kMaxShownValue) shown += "...";
  return shown;
}

}  // namespace

bool LoadProfile(const std::filesystem::path& path, GunSettings& settings, std::string* reason) {
  FieldTexts texts;
  if (!ReadFieldTexts(path, texts, reason)) return false;
  settings = SettingsOf(texts);
  return true;
}

bool LoadProfileWithinLimits(const std::filesystem::path& path, GunSettings& settings,
                             std::vector<LimitedValue>& limited, std::string* reason) {
  limited.clear();
  FieldTexts texts;
  if (!ReadFieldTexts(path, texts, reason)) return false;
  GunSettings loaded = SettingsOf(texts);
  for (std::size_t i = 0; i < kSettingsFields.size(); ++i) {
    const SettingsField& field = kSettingsFields[i];
    if (texts[i].empty()) {  // the default, within its limits
      field.Set(loaded, ValueWithinLimits(field, field.Get(loaded)));
      continue;
    }
    const ProfileNumberRead read = ReadProfileNumber(texts[i]);
    const unsigned used = ValueWithinLimits(field, read.Whole);
    field.Set(loaded, used);
    const LimitReason why = !read.Digits  ? LimitReason::NoNumber
                            : !read.Plain ? LimitReason::NotPlain
                                          : LimitReason::OutOfRange;
    if (!read.Plain || used != read.Whole)
      limited.push_back({&field, Shown(texts[i]), used, why, read.Whole});
  }
  settings = loaded;
  return true;
}

bool SaveProfile(const std::filesystem::path& path, const GunSettings& settings,
                 std::string* reason) {
  std::string existing;
  bool missing = false;
  if (!ReadProfileBytes(path, existing, missing, reason) && !missing) return false;

  std::array<std::string, kSettingsFields.size()> texts;
  std::array<ProfileString, kSettingsFields.size()> entries;
  for (std::size_t i = 0; i < kSettingsFields.size(); ++i) {
    texts[i] = std::to_string(kSettingsFields[i].Get(settings));
    entries[i] = {kKeys[i], texts[i]};
  }
  return ReplaceFileAtomically(path, PutProfileStrings(existing, kProfileSection, entries), reason);
}

}  // namespace vantor
