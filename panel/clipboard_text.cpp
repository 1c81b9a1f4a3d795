#include "panel/clipboard_text.h"

#include <wx/clipbrd.h>

#include "pages/wx/wx_text.h"

namespace vantor {

bool CopyToClipboard(const std::string& text) {
  if (!wxTheClipboard->Open()) return false;
  const bool taken = wxTheClipboard->SetData(new wxTextDataObject(WxText(text)));
  wxTheClipboard->Close();
  // On X11 the panel itself serves the text for as long as it runs; Flush
  // asks a clipboard manager, where one runs, to keep it after. Its answer
  // takes nothing from the copy.
  if (taken) wxTheClipboard->Flush();
  return taken;
}

}  // namespace vantor
