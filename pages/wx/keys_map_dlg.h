// The Keys Mapping page: the keyboard key for each of the gun's mouse
// buttons 1 to 5 and its wheel, a "Default" button and "Player keys...".
#pragma once

#include <wx/propgrid/propgrid.h>

#include <array>
#include <functional>

#include "pages/keys_map_model.h"
#include "pages/wx/choice_row_property.h"
#include "pages/wx/settings_page_dlg.h"

namespace vantor {

class CKeysMapDlg : public CSettingsPageDlg<KeysMapModel> {
 public:
  explicit CKeysMapDlg(DeviceTable& devices);

  CChoiceRowProperty& Row(std::size_t row) { return *m_keyItems[row]; }
  // What "Player keys..." runs, with an open edit taken first: the panel's,
  // which knows the other pages' values too.
  void SetPlayerKeysCommand(std::function<void()> command) {
    m_playerKeysCommand = std::move(command);
  }
  // The rows show settings' key remaps; the device follows at the next
  // store.
  void TakeValues(const GunSettings& settings);

 protected:
  void OnInitDialog() override;

 private:
  void OnGridChanged(wxPropertyGridEvent& event);
  void ShowValues() override;

  std::array<CChoiceRowProperty*, kKeyRowCount> m_keyItems{};
  std::function<void()> m_playerKeysCommand;
};

}  // namespace vantor
