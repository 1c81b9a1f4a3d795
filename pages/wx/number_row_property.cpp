/*
 * Implements the number rows: a wxIntProperty that clamps its values to its limits, a renderer
 * that paints the edit box, slider and spin buttons on rows that are not selected, an editor that
 * makes the real controls on the selected row, and a click handler that works the painted ones.
 * PlaceNumberRow is the one layout that all four use, so the real controls land exactly over the
 * painted ones. OnSetValue and ValidateValue clamp a value whichever way it arrives.
 * ShowKeptValueInEditor then puts the kept number back in the box once the grid has finished with
 * the edit.
 */
#include "pages/wx/number_row_property.h"

#include <wx/dc.h>
#include <wx/longlong.h>
#include <wx/propgrid/editors.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <memory>

#include "pages/wx/grid_rows.h"
#include "pages/wx/spin_buttons.h"

namespace vantor {
namespace {

// Typed numbers beyond a long arrive as a wxLongLong.
long long NumberOf(const wxVariant& value) {
  if (value.GetType() == "longlong") return value.GetLongLong().GetValue();
  return value.GetLong();
}

// wx hands the renderer and the editor the row as its base class.
OptionLimits LimitsOf(const wxPGProperty& property) {
  // A row that is not a CNumberRowProperty, or one whose limits were never set, is treated as 0 to
  // 100.
  if (const auto* number = dynamic_cast<const CNumberRowProperty*>(&property))
    if (number->Limits()) return *number->Limits();
  return {0, 100};
}

bool HasSlider(const wxPGProperty& property) {
  const auto* number = dynamic_cast<const CNumberRowProperty*>(&property);
  return number && number->HasSlider();
}

int ShownValueOf(const wxPGProperty& property) {
  // The value is clamped here as well, so the controls always show an in-range number even while
  // the stored value predates SetLimits.
  return ClampToLimits(property.GetValue().GetLong(), LimitsOf(property));
}

// The slider's value at a point of its place, as wx's slider would take it.
long SliderValueAt(const wxRect& slider, int x, OptionLimits limits) {
  // A width of 0 or 1 still gives a span of 1, so there is no division by zero, and clicks past
  // either end give the limit. Example: x 100, width 101, click at 150 gives along 0.5; with
  // limits 0 to 255 that is 0 + (127.5 + 0.5), so 128. Adding 0.5 before truncation rounds to
  // nearest.
  const int span = std::max(1, slider.width - 1);
  const double along = std::clamp(static_cast<double>(x - slider.x) / span, 0.0, 1.0);
  return limits.Low + static_cast<long>(along * (limits.High - limits.Low) + 0.5);
}

void DrawSlider(wxDC& dc, const wxRect& place, long value, OptionLimits limits, bool enabled) {
  const int span = std::max(1, place.width - 1);
  // When High is not above Low, the thumb sits at the left end instead of dividing by zero.
  const double along = limits.High > limits.Low
                           ? static_cast<double>(value - limits.Low) / (limits.High - limits.Low)
                           : 0.0;
  const int thumbX = place.x + static_cast<int>(along * span);
  const int middle = place.y + place.height / 2;
  // A quarter of the height, kept between 3 and 8 pixels; a 20-pixel place gives radius 5.
  const int radius = std::max(3, std::min(place.height / 4, 8));
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
  // The full track in the shadow colour first, then the part up to the thumb over it, in the
  // highlight colour or grey when the row is disabled.
  dc.DrawRoundedRectangle(place.x, middle - 2, place.width, 4, 2);
  dc.SetBrush(wxBrush(
      wxSystemSettings::GetColour(enabled ? wxSYS_COLOUR_HIGHLIGHT : wxSYS_COLOUR_GRAYTEXT)));
  dc.DrawRoundedRectangle(place.x, middle - 2, thumbX - place.x, 4, 2);
  dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
  dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
  // The centre is clamped so the whole circle stays inside the place at the extreme values.
  dc.DrawCircle(std::clamp(thumbX, place.x + radius, place.GetRight() - radius), middle, radius);
}

class CNumberRowRenderer : public wxPGDefaultRenderer {
 public:
  bool Render(wxDC& dc, const wxRect& rect, const wxPropertyGrid* grid, wxPGProperty* property,
              int column, int item, int flags) const override {
    // The editor's own text box gets plain text.
    if (column != 1 || (flags & (Control | ChoicePopup)))
      return wxPGDefaultRenderer::Render(dc, rect, grid, property, column, item, flags);
    // Column 1 is the value cell; the Control and ChoicePopup flags mark drawing for the editor's
    // own box or popup, which take the default path above.
    auto* window = const_cast<wxPropertyGrid*>(grid);
    // The whole cell's background is filled first; the default text then goes only into the text
    // place, so it never runs under the painted controls.
    FillCell(*this, dc, rect, *grid, *property, column, item, flags);
    const NumberRowPlaces places = PlaceNumberRow(rect, HasSlider(*property), *window);
    const bool drawn =
        wxPGDefaultRenderer::Render(dc, places.Text, grid, property, column, item, flags);
    if (!places.Slider.IsEmpty())
      DrawSlider(dc, places.Slider, ShownValueOf(*property), LimitsOf(*property),
                 property->IsEnabled());
    DrawSpinButtons(*window, dc, places.Spin, property->IsEnabled());
    return drawn;
  }
};

// The selected row's edit box, with its slider and spin buttons beside it.
class CNumberRowEditor : public wxPGTextCtrlEditor {
 public:
  // Registered with wx on first use.
  static const wxPGEditor* Get() {
    // A function-local static, so the class is registered once, on the first call, and every later
    // call returns the same pointer.
    static const wxPGEditor* const editor =
        wxPropertyGrid::RegisterEditorClass(new CNumberRowEditor);
    return editor;
  }

  wxString GetName() const override { return "VantorNumberRow"; }

  wxPGWindowList CreateControls(wxPropertyGrid* grid, wxPGProperty* property, const wxPoint& pos,
                                const wxSize& size) const override {
    // The same placement the renderer uses, so the real controls cover the painted ones exactly.
    const NumberRowPlaces places = PlaceNumberRow(wxRect(pos, size), HasSlider(*property), *grid);
    wxWindow* text = wxPGTextCtrlEditor::CreateControls(grid, property, places.Text.GetPosition(),
                                                        places.Text.GetSize())
                         .GetPrimary();
    // The text box is the primary window; the secondary one gets the whole cell and places itself
    // to the right of the box.
    return wxPGWindowList(text, new CNumberRowControls(*grid, *property, wxRect(pos, size)));
  }

  void UpdateControl(wxPGProperty* property, wxWindow* control) const override {
    wxPGTextCtrlEditor::UpdateControl(property, control);
    // After the base class sets the box's text, the slider and spin buttons follow the clamped
    // value.
    if (wxPropertyGrid* grid = property->GetGrid())
      if (auto* controls = dynamic_cast<CNumberRowControls*>(grid->GetEditorControlSecondary()))
        controls->ShowValue(ShownValueOf(*property));
  }

  bool OnEvent(wxPropertyGrid* grid, wxPGProperty* property, wxWindow* control,
               wxEvent& event) const override {
    // A typed number moves the slider and spin buttons as far as they go.
    if (event.GetEventType() == wxEVT_TEXT && control == grid->GetEditorControl()) {
      long typed = 0;
      auto* controls = dynamic_cast<CNumberRowControls*>(grid->GetEditorControlSecondary());
      auto* box = dynamic_cast<wxTextCtrl*>(control);
      if (controls && box && box->GetValue().ToLong(&typed))
        controls->ShowValue(ClampToLimits(typed, LimitsOf(*property)));
    }
    return wxPGTextCtrlEditor::OnEvent(grid, property, control, event);
  }
};

}  // namespace

wxPGCellRenderer* NumberRowRenderer() {
  static CNumberRowRenderer renderer;
  return &renderer;
}

NumberRowPlaces PlaceNumberRow(const wxRect& valueCell, bool slider, wxWindow& grid) {
  NumberRowPlaces places;
  // The spin buttons never take more than half the cell, however wide their smallest size is.
  const int spinWidth = std::min(SpinButtonSize(grid).x, valueCell.width / 2);
  places.Spin =
      wxRect(valueCell.GetRight() + 1 - spinWidth, valueCell.y, spinWidth, valueCell.height);
  const int rest = places.Spin.x - valueCell.x;
  // With a slider the box gets a quarter of the rest, but at least six characters. Example: rest
  // 200, char width 8 gives min(200, max(50, 48)) = 50; the slider then starts 8 pixels later and
  // is 200 - 50 - 16 = 134 wide. Without a slider the box takes all of the rest.
  const int textWidth = slider ? std::min(rest, std::max(rest / 4, grid.GetCharWidth() * 6)) : rest;
  places.Text = wxRect(valueCell.x, valueCell.y, textWidth, valueCell.height);
  if (slider) {
    const int gap = grid.GetCharWidth();
    places.Slider = wxRect(valueCell.x + textWidth + gap, valueCell.y,
                           std::max(0, rest - textWidth - 2 * gap), valueCell.height);
  }
  return places;
}

CNumberRowControls::CNumberRowControls(wxPropertyGrid& grid, wxPGProperty& row,
                                       const wxRect& valueCell)
    : m_grid(grid) {
  const NumberRowPlaces places = PlaceNumberRow(valueCell, HasSlider(row), grid);
  // The window begins just right of the edit box and reaches the cell's right end.
  const int left = places.Text.GetRight() + 1;
  Create(grid.GetPanel(), wxID_ANY, wxPoint(left, valueCell.y),
         wxSize(valueCell.GetRight() + 1 - left, valueCell.height), wxBORDER_NONE);
  SetBackgroundColour(grid.GetCellBackgroundColour());
  // The controls where the other rows paint them, in this window's coordinates.
  const wxPoint origin(-left, -valueCell.y);
  const OptionLimits limits = LimitsOf(row);
  const int value = ShownValueOf(row);
  if (!places.Slider.IsEmpty()) {
    m_slider = new wxSlider(this, wxID_ANY, value, limits.Low, limits.High,
                            places.Slider.GetPosition() + origin, places.Slider.GetSize(),
                            wxSL_HORIZONTAL);
    m_slider->Bind(wxEVT_SLIDER, [this](wxCommandEvent&) { Commit(m_slider->GetValue()); });
  }
  // Never smaller than the control can be: a narrow cell clips it instead.
  wxSize spinSize = places.Spin.GetSize();
  spinSize.IncTo(SpinButtonSize(grid));
  m_spin = new wxSpinButton(this, wxID_ANY, places.Spin.GetPosition() + origin, spinSize,
                            wxSP_VERTICAL | wxSP_ARROW_KEYS);
  m_spin->SetRange(limits.Low, limits.High);
  m_spin->SetValue(value);
  // The event's position is the spin button's new value, already within the range set above.
  m_spin->Bind(wxEVT_SPIN, [this](wxSpinEvent& event) { Commit(event.GetPosition()); });
}

void CNumberRowControls::ShowValue(long value) {
  if (m_slider) m_slider->SetValue(static_cast<int>(value));
  m_spin->SetValue(static_cast<int>(value));
}

void CNumberRowControls::Commit(long value) {
  ShowValue(value);
  // ChangeValue sets the text without sending wxEVT_TEXT, so OnEvent does not run again for this
  // change. The edit is then marked modified and committed, which sends it through StringToValue
  // and ValidateValue.
  if (auto* box = dynamic_cast<wxTextCtrl*>(m_grid.GetEditorControl()))
    box->ChangeValue(wxString::Format("%ld", value));
  m_grid.EditorsValueWasModified();
  m_grid.CommitChangesFromEditor();
}

CNumberRowProperty::CNumberRowProperty(const wxString& label, const wxString& name, long value)
    : wxIntProperty(label, name, value) {}

const wxPGEditor* CNumberRowProperty::DoGetEditorClass() const { return CNumberRowEditor::Get(); }

wxPGCellRenderer* CNumberRowProperty::GetCellRenderer(int column) const {
  // Only the value column gets the custom painting; the label column keeps the default.
  if (column == 1) return NumberRowRenderer();
  return wxIntProperty::GetCellRenderer(column);
}

void CNumberRowProperty::SetLimits(OptionLimits limits) {
  m_limits = limits;
  // The spin buttons stop at the limits too.
  SetAttribute(wxPG_ATTR_MIN, static_cast<long>(limits.Low));
  SetAttribute(wxPG_ATTR_MAX, static_cast<long>(limits.High));
}

void CNumberRowProperty::OnSetValue() {
  // A null value is left alone; otherwise it is clamped before the base class takes it, and the
  // box is then asked to show the kept number.
  if (m_limits && !m_value.IsNull())
    m_value = static_cast<long>(ClampToLimits(NumberOf(m_value), *m_limits));
  wxIntProperty::OnSetValue();
  ShowKeptValueInEditor();
}

bool CNumberRowProperty::StringToValue(wxVariant& variant, const wxString& text,
                                       int argFlags) const {
  wxString digits = text;
  // Spaces at both ends are dropped, so " 42 " is accepted. Empty text or text like "abc" fails
  // ToLongLong, keeps the variant as it was and restores the box.
  digits.Trim(true).Trim(false);
  long long number = 0;
  if (!digits.ToLongLong(&number)) {
    ShowKeptValueInEditor();
    return false;  // unchanged
  }
  return wxIntProperty::StringToValue(variant, digits, argFlags);
}

// Later, once the grid has finished with the edit; the row may be gone by
// then, so it is looked for among the grid's rows, not dereferenced.
void CNumberRowProperty::ShowKeptValueInEditor() const {
  wxPropertyGrid* grid = GetGrid();
  // Only the selected row has an editor to refresh.
  if (!grid || grid->GetSelection() != this) return;
  const wxPGProperty* self = this;
  // self is only compared, never dereferenced; a deleted row cannot equal the selection. The
  // refresh is skipped when the box was modified again before this runs.
  grid->CallAfter([grid, self] {
    wxPGProperty* selected = grid->GetSelection();
    if (selected == self && !grid->IsEditorsValueModified()) selected->RefreshEditor();
  });
}

bool CNumberRowProperty::ValidateValue(wxVariant& value, wxPGValidationInfo&) const {
  // Out-of-range values are replaced in place and always accepted, so no validation message
  // appears.
  if (m_limits && !value.IsNull())
    value = static_cast<long>(ClampToLimits(NumberOf(value), *m_limits));
  return true;
}

void HandleNumberRowClicks(wxPropertyGrid& grid) {
  grid.Bind(wxEVT_LEFT_DOWN, [&grid](wxMouseEvent& event) {
    // Skipped first, so the grid still gets the click unless a painted control is hit below.
    event.Skip();
    const wxPropertyGridHitTestResult hit = grid.HitTest(event.GetPosition());
    auto* row = dynamic_cast<CNumberRowProperty*>(hit.GetProperty());
    // Only the value cell of an unselected number row; the selected row has real controls that
    // take their own clicks.
    if (!row || hit.GetColumn() != 1 || grid.GetSelection() == row) return;
    const wxRect rowRect = grid.GetPropertyRect(row, row);
    const int left = grid.GetSplitterPosition();
    // The cell is rebuilt in client coordinates, from the splitter to the right edge at the row's
    // scrolled top, so the places match the ones the renderer painted.
    const wxRect cell(left, grid.CalcScrolledPosition(rowRect.GetTopLeft()).y,
                      grid.GetClientSize().x - left, grid.GetRowHeight());
    const NumberRowPlaces places = PlaceNumberRow(cell, row->HasSlider(), grid);
    const wxPoint at = event.GetPosition();
    long value = row->GetValue().GetLong();
    // A spin button click adds one step, a slider click takes the value under the pointer, and a
    // click on the text part is left to the grid.
    if (places.Spin.Contains(at))
      value += SpinStepAt(places.Spin, at, kSpinLayout);
    else if (places.Slider.Contains(at))
      value = SliderValueAt(places.Slider, at.x, *row->Limits());
    else
      return;
    // The click is consumed, the row is selected, and the new value is clamped before the grid
    // sets it.
    event.Skip(false);
    grid.SelectProperty(row);
    grid.ChangePropertyValue(row, ClampToLimits(value, *row->Limits()));
  });
}

}  // namespace vantor
