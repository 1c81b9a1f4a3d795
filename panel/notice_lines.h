// The sentences under the main panel's window, one line of text each:
// problems in red, information in the window's own text colour, so that
// what went wrong stands out from what went as asked.
#pragma once

#include <wx/stattext.h>
#include <wx/window.h>

#include <string>
#include <vector>

#include "device/notice.h"

namespace vantor {

class CNoticeLines : public wxWindow {
 public:
  explicit CNoticeLines(wxWindow* parent);

  // False, with nothing changed, when these are the notices shown already.
  bool ShowNotices(const std::vector<Notice>& notices);
  // Every sentence wrapped within width; the lines stacked, and this window
  // sized round them.
  void FitWidth(int width);
  // The sentences, one a line, as they were given (unwrapped).
  wxString GetLabel() const override;

  std::size_t LineCount() const { return m_lines.size(); }
  const wxStaticText& Line(std::size_t index) const { return *m_lines[index]; }

 private:
  std::vector<Notice> m_notices;
  std::vector<wxStaticText*> m_lines;
};

}  // namespace vantor
