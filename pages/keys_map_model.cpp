/*
 * Keeps one key name per Keys Mapping row and moves the names between the rows and a GunSettings
 * through each row's settings field. Names become codes on store, and codes become names on load.
 * Loading prefers the current device's settings and falls back to the fields' defaults when there
 * is no current device.
 */
#include "pages/keys_map_model.h"

#include "pages/current_settings.h"

namespace vantor {

std::array<std::string_view, kKeyTableSize> KeyChoices() {
  std::array<std::string_view, kKeyTableSize> names;
  // Copies the names in table order, one entry per table slot.
  for (std::size_t i = 0; i < kKeyTableSize; ++i) names[i] = kKeyTable[i].Name;
  return names;
}

void KeysMapModel::LoadInitialValues() {
  // Without a current device FillFromSettings changes nothing, so the defaults fill every row
  // instead.
  if (!FillFromSettings()) OnDefault();
}

bool KeysMapModel::FillFromSettings() {
  const GunSettings* settings = CurrentSettings(m_devices);
  if (!settings) return false;
  TakeValues(*settings);
  return true;
}

void KeysMapModel::TakeValues(const GunSettings& settings) {
  for (std::size_t row = 0; row < kKeyRowCount; ++row)
    m_values[row] = KeyNameFromCode(static_cast<std::uint8_t>(kKeyRows[row].Remap->Get(settings)));
}

void KeysMapModel::StoreToSettings() const {
  if (GunSettings* settings = CurrentSettings(m_devices)) StoreTo(*settings);
}

void KeysMapModel::StoreTo(GunSettings& settings) const {
  for (std::size_t row = 0; row < kKeyRowCount; ++row)
    kKeyRows[row].Remap->Set(settings, KeyCodeFromName(m_values[row]));
}

void KeysMapModel::OnDefault() {
  for (std::size_t row = 0; row < kKeyRowCount; ++row)
    m_values[row] = KeyNameFromCode(static_cast<std::uint8_t>(kKeyRows[row].Remap->Default));
}

}  // namespace vantor
