/*
 * Works out which of a number row's spin buttons a click hits and paints spin buttons for rows
 * that have no real control, in the layout of each platform. SpinButtonSize measures a native
 * control once and keeps that size for the rest of the run. DrawSpinButtons draws the Windows
 * up-down arrows where it can, and otherwise rendered push buttons labelled "−" and "+".
 */
#include "pages/wx/spin_buttons.h"

#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/spinbutt.h>

#ifdef __WXMSW__
#include <wx/msw/uxtheme.h>
#endif

#include "pages/wx/wx_text.h"

namespace vantor {

int SpinStepAt(const wxRect& buttons, wxPoint at, SpinLayout layout) {
  if (!buttons.Contains(at)) return 0;
  // Stacked: the upper half steps up. For buttons at y=10 with height 20, a click at y=19 is below
  // 20 and gives +1, and one at y=20 gives -1. Side by side, the left half is "−".
  if (layout == SpinLayout::Stacked) return at.y < buttons.y + buttons.height / 2 ? 1 : -1;
  return at.x < buttons.x + buttons.width / 2 ? -1 : 1;
}

wxSize SpinButtonSize(wxWindow& window) {
  // A function-local static, so only the first call measures; later calls return that size
  // whatever window they pass. The probe is hidden before Create so that it never shows, and is
  // destroyed once measured.
  static const wxSize size = [&window] {
    auto* probe = new wxSpinButton;
    probe->Hide();
    probe->Create(&window, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    const wxSize best = probe->GetBestSize();
    probe->Destroy();
    return best;
  }();
  return size;
}

namespace {

#ifdef __WXMSW__
// The arrows as the up-down control draws them: from the visual style when
// one is on, else as the classic scroll arrows.
bool DrawNativeArrows(wxWindow& window, wxDC& dc, const wxRect& place, bool enabled) {
  const HDC hdc = static_cast<HDC>(dc.GetHDC());
  if (!hdc) return false;
  // Each arrow gets half the height. With height 21, up covers rows 0 to 9 and down rows 11 to 20.
  const int upHeight = place.height / 2;
  RECT up = {place.x, place.y, place.x + place.width, place.y + upHeight};
  RECT down = {place.x, place.y + place.height - upHeight, place.x + place.width,
               place.y + place.height};
  if (wxUxThemeIsActive()) {
    wxUxThemeHandle theme(&window, L"SPIN");
    if (theme) {
      ::DrawThemeBackground(theme, hdc, SPNP_UP, enabled ? UPS_NORMAL : UPS_DISABLED, &up, nullptr);
      ::DrawThemeBackground(theme, hdc, SPNP_DOWN, enabled ? DNS_NORMAL : DNS_DISABLED, &down,
                            nullptr);
      return true;
    }
  }
  // Without an active visual style, or when the theme cannot be opened, the classic scroll arrows
  // are drawn instead.
  const UINT inactive = enabled ? 0 : DFCS_INACTIVE;
  ::DrawFrameControl(hdc, &up, DFC_SCROLL, DFCS_SCROLLUP | inactive);
  ::DrawFrameControl(hdc, &down, DFC_SCROLL, DFCS_SCROLLDOWN | inactive);
  return true;
}
#endif

void DrawLabelledButtons(wxWindow& window, wxDC& dc, const wxRect& place, bool enabled) {
  wxRendererNative& native = wxRendererNative::Get();
  const wxRect down(place.x, place.y, place.width / 2, place.height);
  // Up takes whatever down leaves, so an odd width goes to "+": width 31 gives 15 and 16.
  const wxRect up(place.x + down.width, place.y, place.width - down.width, place.height);
  const wxColour before = dc.GetTextForeground();
  dc.SetTextForeground(
      wxSystemSettings::GetColour(enabled ? wxSYS_COLOUR_BTNTEXT : wxSYS_COLOUR_GRAYTEXT));
  const int flags = enabled ? 0 : int{wxCONTROL_DISABLED};
  native.DrawPushButton(&window, dc, down, flags);
  dc.DrawLabel(WxText("\u2212"), down, wxALIGN_CENTER);
  native.DrawPushButton(&window, dc, up, flags);
  dc.DrawLabel("+", up, wxALIGN_CENTER);
  // The earlier text colour is put back, so the caller's DC is left as it was.
  dc.SetTextForeground(before);
}

}  // namespace

void DrawSpinButtons(wxWindow& window, wxDC& dc, const wxRect& place, bool enabled) {
#ifdef __WXMSW__
  // This returns false only when the DC has no HDC; the labelled buttons are drawn then.
  if (DrawNativeArrows(window, dc, place, enabled)) return;
#endif
  DrawLabelledButtons(window, dc, place, enabled);
}

}  // namespace vantor
