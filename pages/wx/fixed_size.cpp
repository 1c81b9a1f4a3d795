#include "pages/wx/fixed_size.h"

namespace vantor {

// By the client size, which wx knows from the layout before the window
// manager has framed the window (on Wayland only afterwards).
void KeepSizeFixed(wxTopLevelWindow& window) {
  const wxSize client = window.GetClientSize();
  window.SetSizeHints(wxDefaultSize, wxDefaultSize);
  window.SetMinClientSize(client);
  window.SetMaxClientSize(client);
}

}  // namespace vantor
