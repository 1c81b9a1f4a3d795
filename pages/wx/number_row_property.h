// The number rows of the Drivers Options page: the number in an edit box
// with spin buttons at the right end, and on "Gun sensitivity" a slider
// between them, all kept in step and within the row's limits. wx makes
// in-place controls on the selected row only; the other rows paint the same
// controls where the real ones would be, and a click on a painted one works
// it: spin buttons step the number, the slider takes the value under the
// pointer.
#pragma once

#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>

#include <optional>

#include "pages/driver_options_model.h"

namespace vantor {

// Every value set into the row stays within its limits, from code as well
// as typed, spun or slid; a value out of range is replaced by the nearer
// limit, never refused with a message.
class CNumberRowProperty : public wxIntProperty {
 public:
  CNumberRowProperty(const wxString& label, const wxString& name, long value);

  // Applies from the next value set on; the present value stays as it is.
  void SetLimits(OptionLimits limits);
  std::optional<OptionLimits> Limits() const { return m_limits; }
  // A slider beside the edit box; every number row has spin buttons.
  void ShowSlider() { m_slider = true; }
  bool HasSlider() const { return m_slider; }

  const wxPGEditor* DoGetEditorClass() const override;
  wxPGCellRenderer* GetCellRenderer(int column) const override;

  void OnSetValue() override;
  // Text that is no whole number leaves the value as it was.
  bool StringToValue(wxVariant& variant, const wxString& text, int argFlags = 0) const override;
  bool ValidateValue(wxVariant& value, wxPGValidationInfo& validationInfo) const override;

 private:
  // The row's text box shows what the row keeps, once an edit is committed:
  // the limited number, or the previous one for a refused text.
  void ShowKeptValueInEditor() const;

  std::optional<OptionLimits> m_limits;
  bool m_slider = false;
};

// The selected row's slider (when it has one) and spin buttons, beside its
// edit box: the grid's second editor window.
class CNumberRowControls : public wxWindow {
 public:
  // Over the part of the row's value cell (grid coordinates) right of its
  // edit box.
  CNumberRowControls(wxPropertyGrid& grid, wxPGProperty& row, const wxRect& valueCell);

  wxSlider* Slider() const { return m_slider; }
  wxSpinButton& Spin() const { return *m_spin; }
  // Both show this number.
  void ShowValue(long value);

 private:
  // A slider or spin button moved: the number is the row's edit, committed.
  void Commit(long value);

  wxPropertyGrid& m_grid;
  wxSlider* m_slider = nullptr;
  wxSpinButton* m_spin = nullptr;
};

// Where a number row's controls sit in its value cell.
struct NumberRowPlaces {
  wxRect Text;
  wxRect Slider;  // empty on rows without one
  wxRect Spin;
};
// The spin buttons at the right end take the control's smallest size.
NumberRowPlaces PlaceNumberRow(const wxRect& valueCell, bool slider, wxWindow& grid);

// Paints a number row's value cell with its controls.
wxPGCellRenderer* NumberRowRenderer();

// Clicks on the painted controls of rows that are not selected.
void HandleNumberRowClicks(wxPropertyGrid& grid);

}  // namespace vantor
