// The Driver Options page: free mouse, sensitivity, the calibration edges
// and the centering, and a "Default" button.
#pragma once

#include <wx/propgrid/propgrid.h>

#include <array>
#include <functional>
#include <span>

#include "pages/driver_options_model.h"
#include "pages/wx/settings_page_dlg.h"

namespace vantor {

class CDriverOptionsDlg : public CSettingsPageDlg<DriverOptionsModel> {
 public:
  explicit CDriverOptionsDlg(DeviceTable& devices);

  // Rows in the order of kDriverOptions.
  wxPGProperty& Item(std::size_t option) { return *m_items[option]; }

  // What "Aim check..." does; the panel opens the check on the current
  // adapter here.
  void SetAimCheckCommand(std::function<void()> command) { m_aimCheckCommand = std::move(command); }
  // The rows of these options show the values of settings (the ones an aim
  // check kept); the others stay.
  void TakeValues(const GunSettings& settings, std::span<const std::size_t> options);

 protected:
  void OnInitDialog() override;

 private:
  void OnGridChanged(wxPropertyGridEvent& event);
  void ShowValues() override;

  std::array<wxPGProperty*, kOptionCount> m_items{};
  std::function<void()> m_aimCheckCommand;
};

}  // namespace vantor
