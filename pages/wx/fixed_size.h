// A window of one size: the window manager offers neither a maximise box
// nor a sizing border for it. Some (openbox) draw a maximise box for every
// window whose size hints let it grow, whatever its style asks.
#pragma once

#include <wx/toplevel.h>

namespace vantor {

// Its size now is its only size; called again after it was laid out anew.
void KeepSizeFixed(wxTopLevelWindow& window);

}  // namespace vantor
