#include "pages/wx/autofire_setting_dlg.h"

#ifdef __WXMSW__
#include <wx/msw/wrapcctl.h>  // the trackbar styles
#endif

#include "pages/wx/fixed_size.h"
#include "pages/wx/wx_text.h"

namespace vantor {
namespace {

#ifdef __WXMSW__
// The trackbar shows its position in a tooltip while it is dragged, which
// wx offers no style for; TBS_TOOLTIPS must be there when the control is
// made. wx's own value label is no substitute: its composite control comes
// out 4 pixels shorter than the best size it asks for.
class CTooltipSlider final : public wxSlider {
 public:
  CTooltipSlider(wxWindow* parent, int id, int maxValue, long style) {
    Create(parent, id, 0, 0, maxValue, wxDefaultPosition, wxDefaultSize, style);
  }
  WXDWORD MSWGetStyle(long style, WXDWORD* exStyle) const override {
    return wxSlider::MSWGetStyle(style, exStyle) | TBS_TOOLTIPS;
  }
};

wxSlider* MakeAutoFireSlider(wxWindow* parent) {
  return new CTooltipSlider(parent, kIdAutoFireSlider, kAutoFireSliderMax,
                            wxSL_HORIZONTAL | wxSL_AUTOTICKS | wxSL_TOP);
}
#else
// GTK has no tooltip for it and shows the position above the knob instead.
wxSlider* MakeAutoFireSlider(wxWindow* parent) {
  return new wxSlider(parent, kIdAutoFireSlider, 0, 0, kAutoFireSliderMax, wxDefaultPosition,
                      wxDefaultSize,
                      wxSL_HORIZONTAL | wxSL_AUTOTICKS | wxSL_TOP | wxSL_VALUE_LABEL);
}
#endif

}  // namespace

CAutoFireSettingDlg::CAutoFireSettingDlg(wxWindow* parent, std::string_view button)
    : wxDialog(parent, wxID_ANY, WxText(kAutoFireTemplate.Caption)) {
  m_layout.CreateControls(*this, kAutoFireTemplate);
  for (wxWindow* child : GetChildren())
    if (child->GetLabel() == WxText(kAutoFireFrameText))
      child->SetLabel(WxText(AutoFireFrameLabel(button)));
  // Ticks above the channel, one per step.
  m_slider = MakeAutoFireSlider(this);
  m_slider->SetTickFreq(1);
  m_layout.Attach(kIdAutoFireSlider, *m_slider);
  m_layout.Place();
  KeepSizeFixed(*this);
  CentreOnParent();
}

bool CAutoFireSettingDlg::TransferDataToWindow() {
  m_slider->SetValue(AutoFireSliderPosition(m_autoFire));
  return true;
}

bool CAutoFireSettingDlg::TransferDataFromWindow() {
  m_autoFire = AutoFireFromSlider(m_slider->GetValue());
  return true;
}

std::optional<std::uint8_t> CAutoFireDialogPrompt::Ask(std::string_view button,
                                                       std::uint8_t current) {
  CAutoFireSettingDlg dialog(m_parent, button);
  dialog.SetAutoFire(current);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  return dialog.GetAutoFire();
}

}  // namespace vantor
