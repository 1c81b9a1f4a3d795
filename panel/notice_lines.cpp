/*
 * Shows notices as stacked text lines, problems in red. ShowNotices rebuilds the lines only when
 * the list changes, FitWidth rewraps and lays them out, and GetLabel joins the unwrapped texts;
 * FitWidth relies on m_lines matching m_notices index for index.
 */
#include "panel/notice_lines.h"

#include "pages/wx/wx_text.h"

namespace vantor {

CNoticeLines::CNoticeLines(wxWindow* parent) : wxWindow(parent, wxID_ANY) {}

bool CNoticeLines::ShowNotices(const std::vector<Notice>& notices) {
  // Returning false with the old lines left in place lets a caller skip relaying out.
  if (notices == m_notices) return false;
  m_notices = notices;
  for (wxStaticText* line : m_lines) line->Destroy();
  m_lines.clear();
  for (const Notice& notice : m_notices) {
    auto* line = new wxStaticText(this, wxID_ANY, WxText(notice.Text));
    if (notice.Kind == NoticeKind::Problem) line->SetForegroundColour(*wxRED);
    m_lines.push_back(line);
  }
  return true;
}

void CNoticeLines::FitWidth(int width) {
  int y = 0;
  int widest = 0;
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    wxStaticText& line = *m_lines[i];
    // Wrap writes line breaks into the label, so a later, wider width would keep old breaks
    // without this.
    line.SetLabel(WxText(m_notices[i].Text));  // undo an earlier wrap
    line.Wrap(width);
    const wxSize size = line.GetBestSize();
    line.SetSize(wxRect(wxPoint(0, y), size));
    y += size.y;
    widest = std::max(widest, size.x);
  }
  // Lines of 120x15 and 80x30 size this window 120x45.
  SetSize(wxSize(widest, y));
}

wxString CNoticeLines::GetLabel() const {
  wxString text;
  for (const Notice& notice : m_notices) text += (text.empty() ? "" : "\n") + WxText(notice.Text);
  return text;
}

}  // namespace vantor
