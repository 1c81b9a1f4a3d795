/*
 * Paints the pressed-button display from fixed pixel boxes. Each mark's label is right-aligned in
 * its box, and its ellipse is filled with the lit colour when pressed, otherwise drawn empty. The
 * view keeps a reference to the PressedButtons and repaints from it on every paint event. Its best
 * size comes from the same boxes, so all of them fit.
 */
#include "pages/wx/pressed_buttons_view.h"

#include <wx/brush.h>
#include <wx/dcclient.h>
#include <wx/pen.h>

#include <algorithm>

#include "pages/wx/wx_text.h"

namespace vantor {
namespace {

wxRect RectOf(const PixelBox& box) {
  // Right and Bottom are treated as exclusive: Left 10 and Right 30 give a width of 20.
  return wxRect(box.Left, box.Top, box.Right - box.Left, box.Bottom - box.Top);
}

}  // namespace

void DrawPressedButtons(wxDC& dc, const PressedButtons& pressed, const wxColour& ink) {
  const wxBrush lit(wxColour(kLitMarkColour.R, kLitMarkColour.G, kLitMarkColour.B));
  dc.SetPen(wxPen(ink));
  dc.SetTextForeground(ink);
  for (std::size_t i = 0; i < kMarkCount; ++i) {
    const PressedMark& mark = kPressedMarks[i];
    dc.DrawLabel(WxText(mark.Label), RectOf(mark.LabelBox),
                 wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    dc.SetBrush(pressed.IsLit(i) ? lit : *wxTRANSPARENT_BRUSH);
    dc.DrawEllipse(RectOf(mark.Mark));
  }
  dc.DrawLabel(WxText(kWheelLabel), RectOf(kWheelLabelBox), wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
  // The dc drops the local lit brush, which goes away when this function returns.
  dc.SetBrush(wxNullBrush);
}

CPressedButtonsView::CPressedButtonsView(wxWindow* parent, wxWindowID id,
                                         const PressedButtons& pressed)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize,
               wxBORDER_SIMPLE | wxFULL_REPAINT_ON_RESIZE),
      m_pressed(pressed) {
  SetBackgroundColour(parent->GetBackgroundColour());
  Bind(wxEVT_PAINT, &CPressedButtonsView::OnPaint, this);
}

wxSize CPressedButtonsView::DoGetBestSize() const {
  const wxSize frame = GetSize() - GetClientSize();
  // The width covers the wheel label's box or its drawn text, whichever reaches further, plus 4
  // pixels; the height is the first mark's bottom plus 4, and the border's size is added to both.
  const int textRight = kWheelLabelBox.Left + GetTextExtent(WxText(kWheelLabel)).x;
  return wxSize(std::max(kWheelLabelBox.Right, textRight) + 4, kPressedMarks[0].Mark.Bottom + 4) +
         frame;
}

void CPressedButtonsView::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  DrawPressedButtons(dc, m_pressed, GetForegroundColour());
}

}  // namespace vantor
