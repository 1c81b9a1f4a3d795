/*
 * Converts between the stored codes of the eleven button rows and the names the page shows, using
 * the mouse action list for every row except the off-screen row, which uses the off-screen button
 * list. ButtonsMapModel keeps one name per row. Fills read each row's Mapping field from a
 * GunSettings and turn it into a name, and stores turn the names back into codes and Set them.
 * Repeat rates take another path: the AF prompt writes the chosen byte straight into the device's
 * settings, with no store step.
 */
#include "pages/buttons_map_model.h"

#include "pages/current_settings.h"

namespace vantor {

namespace {

// The field table's limits name the code a row falls back to.
constexpr const SettingsField& kAction = SettingsFieldNamed("ButtonMap1");
constexpr const SettingsField& kOffScreen = SettingsFieldNamed("SetOffScreenAs");

template <std::size_t N>
std::string_view NameWithinLimits(const std::array<NamedCode, N>& list, const SettingsField& field,
                                  std::uint8_t code) {
  // The code first goes through ValueWithinLimits for the row's field; when the list has no entry
  // for the result, the name is empty.
  return NameOfCode(list, static_cast<std::uint8_t>(ValueWithinLimits(field, code))).value_or("");
}

template <std::size_t N>
std::uint8_t CodeOrFallback(const std::array<NamedCode, N>& list, const SettingsField& field,
                            std::string_view name) {
  // A name not in the list stores the field range's Otherwise code, which is dereferenced as it
  // stands, so each field passed here must have one.
  return CodeOfName(list, name).value_or(static_cast<std::uint8_t>(*field.Range.Otherwise));
}

}  // namespace

std::string_view MouseActionName(std::uint8_t code) {
  return NameWithinLimits(MouseAction::kList, kAction, code);
}

std::uint8_t MouseActionCode(std::string_view name) {
  return CodeOrFallback(MouseAction::kList, kAction, name);
}

std::string_view OffScreenName(std::uint8_t code) {
  return NameWithinLimits(OffScreenButton::kList, kOffScreen, code);
}

std::uint8_t OffScreenCode(std::string_view name) {
  return CodeOrFallback(OffScreenButton::kList, kOffScreen, name);
}

std::string_view RowName(std::size_t row, unsigned code) {
  // Only the low 8 bits are looked up: a code of 0x105 is read as 5.
  const auto byte = static_cast<std::uint8_t>(code);
  return row == kOffScreenRow ? OffScreenName(byte) : MouseActionName(byte);
}

std::vector<std::string_view> ButtonRowChoices(std::size_t row) {
  std::vector<std::string_view> names;
  if (row == kOffScreenRow)
    for (const NamedCode& entry : OffScreenButton::kList) names.push_back(entry.Name);
  else
    for (const NamedCode& entry : MouseAction::kList) names.push_back(entry.Name);
  return names;
}

void ButtonsMapModel::LoadInitialValues() {
  if (const GunSettings* settings = CurrentSettings(m_devices)) {
    FillFrom(*settings);
    return;
  }
  for (std::size_t row = 0; row < kButtonRowCount; ++row)
    m_values[row] = row == kOffScreenRow ? "none" : "Disabled";
}

bool ButtonsMapModel::FillFromSettings() {
  const GunSettings* settings = CurrentSettings(m_devices);
  if (!settings) return false;
  FillFrom(*settings);
  return true;
}

void ButtonsMapModel::FillFrom(const GunSettings& settings) {
  for (std::size_t row = 0; row < kButtonRowCount; ++row) {
    m_values[row] = RowName(row, kButtonRows[row].Mapping->Get(settings));
  }
}

void ButtonsMapModel::StoreToSettings() const {
  if (GunSettings* settings = CurrentSettings(m_devices)) StoreTo(*settings);
}

void ButtonsMapModel::StoreTo(GunSettings& settings) const {
  for (std::size_t row = 0; row < kButtonRowCount; ++row)
    kButtonRows[row].Mapping->Set(settings, row == kOffScreenRow ? OffScreenCode(m_values[row])
                                                                 : MouseActionCode(m_values[row]));
}

void ButtonsMapModel::OnDefault() {
  for (std::size_t row = 0; row < kButtonRowCount; ++row)
    m_values[row] = RowName(row, kButtonRows[row].Mapping->Default);
}

void ButtonsMapModel::OnAutoFire(std::size_t row, AutoFirePrompt& prompt) {
  GunDevice* adapter = m_devices.CurrentDevice;
  if (!adapter || !HasAutoFire(row)) return;
  // rate is a pointer to a byte member of GunSettings; it is read from and written to the
  // adapter's own settings, not kept in the rows.
  const ByteField rate = kButtonRows[row].AutoFire->Byte;
  const std::optional<std::uint8_t> chosen =
      prompt.Ask(kButtonRows[row].Caption, adapter->Settings.*rate);
  // The prompt runs its own event loop; store only into the device it was
  // opened for.
  if (chosen && m_devices.CurrentDevice == adapter) adapter->Settings.*rate = *chosen;
}

std::optional<std::uint8_t> ButtonsMapModel::AutoFireRate(std::size_t row) const {
  const GunDevice* adapter = m_devices.CurrentDevice;
  if (!adapter || !HasAutoFire(row)) return std::nullopt;
  // This reads the same byte OnAutoFire writes, so a rate chosen there shows here at once.
  return adapter->Settings.*kButtonRows[row].AutoFire->Byte;
}

bool ButtonsMapModel::UpdatePressedButtons(std::uint16_t buttonFlags) {
  if (!m_devices.CurrentDevice) return false;
  // The device's WheelHeld goes along with the flags; without a current device nothing is updated
  // and no redraw is asked for.
  return m_pressed.Update(buttonFlags, m_devices.CurrentDevice->WheelHeld);
}

}  // namespace vantor
