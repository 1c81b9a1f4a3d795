// The number rows of the Drivers Options page: the number in an edit box
// with spin buttons at the right end, and on "Gun sensitivity" a slider
// between them, all kept in step and within the row's limits. wx makes
// in-place controls on the selected row only; the other rows paint the same
// controls where the real ones would be, and a click on a painted one works
// it: spin buttons step the number, the slider takes the value under the
// pointer.
#pragma once

#include <wx/propgrid/editors.h>
#include <wx/propgrid/propgrid.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>

namespace vantor {

class CNumberRowEditor : public wxPGTextCtrlEditor {
 public:
  // Registered with wx on first use.
  static const wxPGEditor* Get();

  wxString GetName() const override;
  wxPGWindowList CreateControls(wxPropertyGrid* grid, wxPGProperty* property, const wxPoint& pos,
                                const wxSize& size) const override;
  void UpdateControl(wxPGProperty* property, wxWindow* control) const override;
  bool OnEvent(wxPropertyGrid* grid, wxPGProperty* property, wxWindow* control,
               wxEvent& event) const override;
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
