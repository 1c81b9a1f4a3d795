/*
 * Builds the Buttons Mapping page on a property grid, with one choice row per gun button whose
 * starting name and repeat rate come from the model. Grid edits write the chosen name back into
 * the model by row index. Clicks on a row's "AF" button and the AutoFire key both lead to
 * OnAutoFire. Every change ends in Edited(). ShowValues copies the model back into the rows, and
 * ShowAutoFireRates must follow any rate change so the painted rates and the selected row's
 * separate window agree.
 */
#include "pages/wx/buttons_map_dlg.h"

#include <wx/button.h>

#include "pages/wx/category_tooltips.h"
#include "pages/wx/grid_page.h"

namespace vantor {

CButtonsMapDlg::CButtonsMapDlg(DeviceTable& devices) : CSettingsPageDlg(devices) {}

void CButtonsMapDlg::OnInitDialog() {
  m_layout.CreateControls(*this, kButtonsMapTemplate);
  m_grid = CreatePageGrid(*this, kIdButtonsMapGrid);
  wxPGProperty* category = m_grid->Append(new wxPropertyCategory(WxText(kButtonsMapCategory)));
  SetCategoryTooltip(*category, WxText(kButtonsMapCategoryTooltip));

  // The model is loaded before the rows are built, because each row takes its starting name from
  // m_model.Value(row).
  m_model.LoadInitialValues();
  for (std::size_t row = 0; row < kButtonRowCount; ++row) {
    const ButtonRow& spec = kButtonRows[row];
    const std::vector<std::string_view> names = ButtonRowChoices(row);
    m_rows[row] =
        new CChoiceRowProperty(WxText(spec.Caption), names, m_model.Value(row), HasAutoFire(row));
    m_rows[row]->SetHelpString(WxText(spec.Description));
    m_grid->Append(m_rows[row]);
  }
  m_grid->Bind(wxEVT_PG_CHANGED, &CButtonsMapDlg::OnGridChanged, this);
  // The mouse and the keyboard both reach the same handler, which finds the row's index by
  // comparing property pointers.
  HandleRowButtonClicks(*m_grid, [this](CChoiceRowProperty& row) { OnAutoFire(row); });
  OpenAutoFireFromKeyboard(*m_grid, [this](CChoiceRowProperty& row) { OnAutoFire(row); });
  ShowAutoFireRates();

  m_pressedView = new CPressedButtonsView(this, kIdPressedButtonsDisplay, m_model.Pressed());
  m_layout.Attach(kIdPressedButtonsDisplay, *m_pressedView);
  PlacePageWithGrid(m_layout, kIdButtonsMapGridFrame, *m_grid);
  Bind(wxEVT_BUTTON, &CButtonsMapDlg::OnDefault, this, kIdDefaultButton);
}

// The view is repainted only when the model reports a change in the pressed set, so reports that
// change nothing cause no redraw.
void CButtonsMapDlg::UpdatePressedButtons(std::uint16_t buttonFlags) {
  if (m_model.UpdatePressedButtons(buttonFlags)) m_pressedView->Refresh();
}

void CButtonsMapDlg::OnGridChanged(wxPropertyGridEvent& event) {
  // The changed row is matched by pointer. Edited() still runs if no row matched, for example for
  // a change to the category.
  for (std::size_t row = 0; row < kButtonRowCount; ++row)
    if (event.GetProperty() == m_rows[row]) m_model.SetValue(row, m_rows[row]->Name());
  Edited();
}

void CButtonsMapDlg::OnAutoFire(CChoiceRowProperty& pressed) {
  for (std::size_t row = 0; row < kButtonRowCount; ++row) {
    if (m_rows[row] != &pressed) continue;
    // The dialog prompt is made once, on first use, and only if no test prompt is set. Because
    // m_prompt is checked on every call, a prompt set later still takes precedence.
    if (!m_prompt && !m_dialogPrompt)
      m_dialogPrompt = std::make_unique<CAutoFireDialogPrompt>(this);
    m_model.OnAutoFire(row, m_prompt ? *m_prompt : *m_dialogPrompt);
  }
  // The rates and the grid are redrawn after the prompt returns, whether or not the value changed.
  ShowAutoFireRates();
  m_grid->RefreshGrid();
  Edited();
}

void CButtonsMapDlg::ShowAutoFireRates() {
  for (std::size_t row = 0; row < kButtonRowCount; ++row)
    m_rows[row]->SetAutoFireRate(m_model.AutoFireRate(row));
  // The selected row shows its rate in a window of its own.
  if (wxWindow* beside = m_grid->GetEditorControlSecondary()) beside->Refresh();
}

void CButtonsMapDlg::ShowValues() {
  for (std::size_t row = 0; row < kButtonRowCount; ++row) {
    // A name the row's choices lack leaves that row as it was, since SetName then changes nothing.
    m_rows[row]->SetName(m_model.Value(row));
  }
  ShowAutoFireRates();
  m_grid->RefreshGrid();
  // The open editor is refreshed too, so the selected row's drop-down and rate window show the
  // reloaded value.
  m_grid->RefreshEditor();
}

}  // namespace vantor
