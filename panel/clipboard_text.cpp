#include "panel/clipboard_text.h"

#include <wx/clipbrd.h>
#include <wx/utils.h>

#include "pages/wx/wx_text.h"

namespace vantor {
namespace {

// GTK 3's clipboard on Wayland crashes in the copy, instead of refusing it,
// where the seat offers no data device (a compositor without a keyboard), and
// wx cannot tell that beforehand: on Wayland the copy is refused, and the
// sentence points to vantorctl diagnose.
bool MayCopy() {
#ifdef __WXGTK__
  if (wxGetDisplayInfo().type == wxDisplayWayland) return false;
#endif
  return true;
}

}  // namespace

bool CopyToClipboard(const std::string& text) {
  if (!MayCopy() || !wxTheClipboard->Open()) return false;
  const bool taken = wxTheClipboard->SetData(new wxTextDataObject(WxText(text)));
  wxTheClipboard->Close();
  // On X11 the panel itself serves the text for as long as it runs; Flush
  // asks a clipboard manager, where one runs, to keep it after. Its answer
  // takes nothing from the copy.
  if (taken) wxTheClipboard->Flush();
  return taken;
}

}  // namespace vantor
