/*
 * Builds the Driver Options page as a property grid with one row per entry of kDriverOptions, and
 * a category row ahead of each run of options that share a category. Check-box options get a bool
 * row with a greyed-when-disabled check box; the others get a number row with limits, and
 * optionally a slider. Edits go from the grid through OnGridChanged into the model, then to
 * Edited. Values go back into the rows through ShowValues, which TakeValues calls once the model
 * has taken an aim check's settings. An open edit is committed before the aim check command runs
 * and before values are taken.
 */
#include "pages/wx/driver_options_dlg.h"

#include <wx/button.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/editors.h>
#include <wx/renderer.h>

#include <algorithm>

#include "pages/wx/category_tooltips.h"
#include "pages/wx/grid_page.h"
#include "pages/wx/grid_rows.h"
#include "pages/wx/number_row_property.h"
#include "pages/wx/spin_buttons.h"

namespace vantor {
namespace {

// The check box of a check row, greyed while the row is disabled: wx's own
// paints it the same either way. Where wx puts it, so that a click on it
// still lands on it.
class CCheckRowEditor final : public wxPGCheckBoxEditor {
 public:
  static const wxPGEditor* Get() {
    static const wxPGEditor* const editor =
        wxPropertyGrid::RegisterEditorClass(new CCheckRowEditor);
    return editor;
  }
  wxString GetName() const override { return "VantorCheckRow"; }
  void DrawValue(wxDC& dc, const wxRect& rect, wxPGProperty* property,
                 const wxString& text) const override {
    // An enabled row is painted by wx as usual; only a disabled one is drawn here.
    if (property->IsEnabled()) {
      wxPGCheckBoxEditor::DrawValue(dc, rect, property, text);
      return;
    }
    const int side = dc.GetCharHeight();
    // A square one character high, indented as wx indents text and centred in the row: a 20 px
    // cell with 14 px characters puts its top 3 px below the cell's.
    const wxRect box(rect.x + wxPG_XBEFORETEXT, rect.y + (rect.height - side) / 2, side, side);
    // A selection index above 0 counts as checked; an unspecified value paints unchecked.
    const bool checked = !property->IsValueUnspecified() && property->GetChoiceSelection() > 0;
    const int flags =
        checked ? int{wxCONTROL_DISABLED | wxCONTROL_CHECKED} : int{wxCONTROL_DISABLED};
    wxRendererNative::Get().DrawCheckBox(property->GetGrid(), dc, box, flags);
  }
};

wxPGProperty* MakeItem(const DriverOption& option, int value) {
  const wxString caption = WxText(option.Caption);
  const wxString name = WxText(option.Field.Name);
  if (option.Kind == OptionKind::CheckBox) return new wxBoolProperty(caption, name, value != 0);
  return new CNumberRowProperty(caption, name, value);
}

// Limits are set after the item is made, so its first value stays as the
// device stored it until the item is next set.
void Equip(wxPGProperty& item, const DriverOption& option) {
  // The casts rely on MakeItem having made a CNumberRowProperty for every kind but CheckBox.
  switch (option.Kind) {
    case OptionKind::CheckBox:
      item.SetAttribute(wxPG_BOOL_USE_CHECKBOX, true);
      item.SetEditor(CCheckRowEditor::Get());
      break;
    case OptionKind::Slider:
      static_cast<CNumberRowProperty&>(item).ShowSlider();
      static_cast<CNumberRowProperty&>(item).SetLimits(option.Limits());
      break;
    case OptionKind::Number:
      static_cast<CNumberRowProperty&>(item).SetLimits(option.Limits());
      break;
  }
}

}  // namespace

CDriverOptionsDlg::CDriverOptionsDlg(DeviceTable& devices) : CSettingsPageDlg(devices) {}

void CDriverOptionsDlg::OnInitDialog() {
  m_layout.CreateControls(*this, kDriverOptionsTemplate);
  m_grid = CreatePageGrid(*this, kIdDriverOptionsGrid);
  // The rows grow to the larger of the control row height and the spin buttons' height.
  m_grid->SetRowHeightAtLeast(std::max(kControlRowHeight, SpinButtonSize(*m_grid).y));

  m_model.LoadInitialValues();
  // One past the last category index, so the first option always differs and gets its category row
  // first. A row is added only when the category changes from the option before, so a category
  // that comes back after another would get a second row.
  std::size_t shownCategory = kOptionCategories.size();
  for (std::size_t i = 0; i < kOptionCount; ++i) {
    const DriverOption& option = kDriverOptions[i];
    if (option.Category != shownCategory) {
      shownCategory = option.Category;
      const OptionCategory& category = kOptionCategories[shownCategory];
      wxPGProperty* row = m_grid->Append(new wxPropertyCategory(WxText(category.Caption)));
      SetCategoryTooltip(*row, WxText(category.Tooltip));
    }
    // m_items[i] is option i's row, which OnGridChanged and ShowValues look up by that index.
    m_items[i] = m_grid->Append(MakeItem(option, m_model.Value(i)));
    Equip(*m_items[i], option);
  }
  m_grid->Bind(wxEVT_PG_CHANGED, &CDriverOptionsDlg::OnGridChanged, this);
  HandleNumberRowClicks(*m_grid);

  PlacePageWithGrid(m_layout, kIdDriverOptionsGridFrame, *m_grid);
  Bind(wxEVT_BUTTON, &CDriverOptionsDlg::OnDefault, this, kIdDriverOptionsDefault);
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        CommitOpenEdit(*m_grid);
        if (m_aimCheckCommand) m_aimCheckCommand();
      },
      kIdDriverOptionsAimCheck);
}

void CDriverOptionsDlg::TakeValues(const GunSettings& settings,
                                   std::span<const std::size_t> options) {
  CommitOpenEdit(*m_grid);
  m_model.TakeValues(settings, options);
  ShowValues();
}

void CDriverOptionsDlg::OnGridChanged(wxPropertyGridEvent& event) {
  // The changed row is found by pointer; a category row matches none, and then only Edited is
  // called.
  for (std::size_t i = 0; i < kOptionCount; ++i) {
    if (event.GetProperty() != m_items[i]) continue;
    const wxVariant value = m_items[i]->GetValue();
    m_model.SetValue(
        i, kDriverOptions[i].Kind == OptionKind::CheckBox ? value.GetBool() : value.GetLong());
  }
  Edited();
}

void CDriverOptionsDlg::ShowValues() {
  for (std::size_t i = 0; i < kOptionCount; ++i) {
    // Check rows take a bool (any nonzero value is checked), number rows a long.
    if (kDriverOptions[i].Kind == OptionKind::CheckBox)
      m_grid->SetPropertyValue(m_items[i], m_model.Value(i) != 0);
    else
      m_grid->SetPropertyValue(m_items[i], static_cast<long>(m_model.Value(i)));
  }
}

}  // namespace vantor
