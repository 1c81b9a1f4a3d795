/*
 * Creates a page's window and its content in one call, and lists the page's keyboard-focusable
 * children in reading order.
 */
#include "pages/wx/page_dlg.h"

#include <algorithm>

#include "pages/wx/enter_escape_filter.h"

namespace vantor {

void CPageDlg::CreatePage(wxWindow* parent) {
  Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
  SwallowEnterAndEscape(*this);
  // The content is built after Create, as children of this window; the size handler is bound after
  // that, so the layout follows every later resize.
  OnInitDialog();
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    m_layout.FollowSize();
    event.Skip();
  });
}

}  // namespace vantor

namespace vantor {

std::vector<wxWindow*> CPageDlg::TabStops() const {
  std::vector<wxWindow*> stops;
  for (wxWindow* child : GetChildren())
    if (child->AcceptsFocusFromKeyboard()) stops.push_back(child);
  // Sorted by top, then by left; stable_sort keeps the children's own order for controls at the
  // same position.
  std::stable_sort(stops.begin(), stops.end(), [](const wxWindow* a, const wxWindow* b) {
    const wxPoint pa = a->GetPosition(), pb = b->GetPosition();
    return pa.y != pb.y ? pa.y < pb.y : pa.x < pb.x;
  });
  return stops;
}

}  // namespace vantor
