#include "panel/aim_check_session.h"

#include <algorithm>

#include "device/listed_adapters.h"
#include "device/settings_report.h"
#include "pages/aim_check_text.h"
#include "panel/panel_messages.h"

namespace vantor {

AimCheckSession::~AimCheckSession() {
  if (IsOpen()) m_panel.PauseKeys(false);
}

std::optional<GunSettings> AimCheckSession::Begin() {
  if (IsOpen()) return std::nullopt;
  GunDevice* const current = m_panel.CurrentDevice();
  if (!current) {
    m_view.ShowMessage({panel_text::kNoDeviceCaption, std::string(panel_text::kNoDeviceText)});
    return std::nullopt;
  }
  const std::string name = AdapterDisplayName(AdapterNumber(m_panel.DeviceList(), current));
  GunSettings held;
  if (current->DeviceHandle == kInvalidHandle ||
      ReadHeldSettings(m_bus, current->DeviceHandle, held) != SettingsRead::Done) {
    m_panel.AddPassingNotice(Problem(aim_text::CannotRead(name)));
    return std::nullopt;
  }
  // On disk before the first tuned value goes: however the panel ends from
  // here, the next start puts them back.
  if (!m_panel.KeepSettingsBefore(*current, held, m_ownsEntry)) return std::nullopt;
  m_adapter = current;
  m_name = name;
  m_panel.PauseKeys(true);
  return held;
}

bool AimCheckSession::AdapterGone() const {
  return IsOpen() && m_adapter->DeviceHandle == kInvalidHandle;
}

bool AimCheckSession::WriteSettings(const GunSettings& settings) {
  if (!IsOpen() || m_adapter->DeviceHandle == kInvalidHandle) return false;
  if (!m_bus.SetFeature(m_adapter->DeviceHandle, EncodeSettingsReport(settings))) return false;
  // What it holds now is no edit of the user's, on the pages or not.
  m_panel.AdapterHolds(*m_adapter, settings);
  return true;
}

void AimCheckSession::End(const AimTuning& tuning) {
  if (!IsOpen()) return;
  const AimCheckState how = tuning.State();
  // An adapter pulled out may hold the tuned values: its entry stays, for
  // when it is listed again.
  if (m_ownsEntry && how != AimCheckState::Unplugged) m_panel.ForgetSettingsBefore(*m_adapter);
  m_ownsEntry = false;
  m_adapter = nullptr;
  // On the page before the keys type again: a switch of profiles that
  // waited for the check must see what the page holds now.
  if (how == AimCheckState::Kept) m_view.TakeDriverOptions(tuning.Tuned(), tuning.ChangedOptions());
  m_panel.PauseKeys(false);
  if (how == AimCheckState::Unplugged)
    m_panel.AddPassingNotice(Problem(aim_text::Unplugged(m_name)));
  if (how == AimCheckState::WriteFailed)
    m_panel.AddPassingNotice(Problem(aim_text::WriteFailed(m_name)));
  if (how == AimCheckState::Kept || how == AimCheckState::Restored) m_panel.OnPagesEdited();
}

}  // namespace vantor
