/*
 * Builds the Keys Mapping page's grid from its template, with one choice row per key row, and
 * keeps the rows and the model in step both ways. An edit in the grid goes into the model through
 * OnGridChanged and marks the page edited. TakeValues and ShowValues go the other way, from the
 * model into the rows. OnInitDialog must run before the other methods, because it creates m_grid
 * and every row they use.
 */
#include "pages/wx/keys_map_dlg.h"

#include <wx/button.h>

#include "pages/wx/category_tooltips.h"
#include "pages/wx/grid_page.h"

namespace vantor {

CKeysMapDlg::CKeysMapDlg(DeviceTable& devices) : CSettingsPageDlg(devices) {}

void CKeysMapDlg::OnInitDialog() {
  m_layout.CreateControls(*this, kKeysMapTemplate);
  m_grid = CreatePageGrid(*this, kIdKeysMapGrid);
  wxPGProperty* category = m_grid->Append(new wxPropertyCategory(WxText(kKeysMapCategory)));
  SetCategoryTooltip(*category, WxText(kKeysMapCategoryTooltip));

  // The model is loaded before the rows are made, because each row is built with the model's value
  // for it.
  m_model.LoadInitialValues();
  const auto names = KeyChoices();
  for (std::size_t row = 0; row < kKeyRowCount; ++row) {
    m_keyItems[row] =
        new CChoiceRowProperty(WxText(kKeyRows[row].Caption), names, m_model.Value(row),
                               /*autoFireButton=*/false);
    m_keyItems[row]->SetHelpString(WxText(kKeyRows[row].Description));
    m_grid->Append(m_keyItems[row]);
  }
  m_grid->Bind(wxEVT_PG_CHANGED, &CKeysMapDlg::OnGridChanged, this);
  // The click handler is empty, so a row button here does only what HandleRowButtonClicks itself
  // does.
  HandleRowButtonClicks(*m_grid, [](CChoiceRowProperty&) {});

  PlacePageWithGrid(m_layout, kIdKeysMapGridFrame, *m_grid);
  Bind(wxEVT_BUTTON, &CKeysMapDlg::OnDefault, this, kIdKeysMapDefault);
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        CommitOpenEdit(*m_grid);
        if (m_playerKeysCommand) m_playerKeysCommand();
      },
      kIdKeysMapPlayerKeys);
}

void CKeysMapDlg::TakeValues(const GunSettings& settings) {
  CommitOpenEdit(*m_grid);
  m_model.TakeValues(settings);
  ShowValues();
}

void CKeysMapDlg::OnGridChanged(wxPropertyGridEvent& event) {
  // Only the row that fired the event is copied into the model, and its shown name becomes the
  // stored value.
  for (std::size_t row = 0; row < kKeyRowCount; ++row)
    if (event.GetProperty() == m_keyItems[row]) m_model.SetValue(row, m_keyItems[row]->Name());
  Edited();
}

void CKeysMapDlg::ShowValues() {
  for (std::size_t row = 0; row < kKeyRowCount; ++row) m_keyItems[row]->SetName(m_model.Value(row));
  m_grid->RefreshGrid();
  m_grid->RefreshEditor();
}

}  // namespace vantor
