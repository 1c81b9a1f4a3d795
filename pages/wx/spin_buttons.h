// The spin buttons of a number row as the platform makes them. The selected
// row has the real control; the other rows paint it, and must look and
// answer clicks the same: GTK puts "−" and "+" side by side, Windows an up
// arrow over a down arrow.
#pragma once

#include <wx/dc.h>
#include <wx/gdicmn.h>
#include <wx/window.h>

namespace vantor {

enum class SpinLayout { SideBySide, Stacked };

#ifdef __WXMSW__
inline constexpr SpinLayout kSpinLayout = SpinLayout::Stacked;
#else
inline constexpr SpinLayout kSpinLayout = SpinLayout::SideBySide;
#endif

// The step a click at that point of the buttons takes: -1 on "−" or the down
// arrow, +1 on "+" or the up arrow, 0 outside the buttons.
int SpinStepAt(const wxRect& buttons, wxPoint at, SpinLayout layout);

// The smallest size the toolkit makes the control in; GTK complains of one
// given less ("gtk_box_gadget_distribute: assertion 'size >= 0' failed").
// Measured once, on a hidden control made under the window for the purpose.
wxSize SpinButtonSize(wxWindow& window);

// Paints the buttons into place as the control shows itself, greyed where
// the row is disabled.
void DrawSpinButtons(wxWindow& window, wxDC& dc, const wxRect& place, bool enabled = true);

}  // namespace vantor
