#include "panel/simulated_gun_dlg.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include <string>
#include <utility>

#include "input/button_flags.h"
#include "pages/wx/fixed_size.h"

namespace vantor {
namespace {

constexpr const char* kTitle = "Simulated gun";
constexpr const char* kWheelCaption = "Wheel";
constexpr const char* kPullOutCaption = "Pull out";
constexpr const char* kPlugInCaption = "Plug in";

}  // namespace

CSimulatedGunDlg::CSimulatedGunDlg(wxWindow* parent, Actions actions)
    : wxDialog(parent, wxID_ANY, kTitle, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxCLOSE_BOX | wxSTAY_ON_TOP),
      m_actions(std::move(actions)) {
  // One row: a second would not fit under the panel on a 768-line screen.
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  // Mouse down and up on a button are the gun's press and release.
  auto addButton = [&](const wxString& caption, std::uint16_t down, std::uint16_t up) {
    auto* button =
        new wxButton(this, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    button->Bind(wxEVT_LEFT_DOWN, [this, down](wxMouseEvent& e) {
      m_actions.SendReport(down);
      e.Skip();
    });
    button->Bind(wxEVT_LEFT_UP, [this, up](wxMouseEvent& e) {
      m_actions.SendReport(up);
      e.Skip();
    });
    row->Add(button, 0, wxALL, 4);
  };
  for (std::size_t n = 1; n <= kMouseButtonCount; ++n)
    addButton(std::to_string(n), ButtonDownFlag(n), ButtonUpFlag(n));
  addButton(kWheelCaption, ButtonFlags::Wheel, 0);
  row->AddSpacer(8);
  for (const auto& [caption, action] : {std::pair{kPullOutCaption, &Actions::PullOut},
                                        std::pair{kPlugInCaption, &Actions::PlugIn}}) {
    auto* button = new wxButton(this, wxID_ANY, caption);
    button->Bind(wxEVT_BUTTON, [this, action](wxCommandEvent&) {
      if (m_actions.*action) (m_actions.*action)();
    });
    row->Add(button, 0, wxALL, 4);
  }
  SetSizerAndFit(row);
  // The window manager draws the title centred, often in a larger bold
  // font, between its buttons: room for it in such a font and for a button
  // on either side, so that it is not cut short.
  const wxFont titleFont = GetFont().Bold().Scaled(1.25f);
  int titleWidth = 0;
  GetTextExtent(kTitle, &titleWidth, nullptr, nullptr, nullptr, &titleFont);
  const int titleRoom = titleWidth + 2 * 48;
  if (GetClientSize().x < titleRoom) SetMinClientSize(wxSize(titleRoom, GetClientSize().y));
  SetClientSize(GetMinClientSize());
  KeepSizeFixed(*this);
  // Closing it only hides it: the panel's "Show simulated gun" brings it back.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
    if (!event.CanVeto()) {
      event.Skip();
      return;
    }
    event.Veto();
    Hide();
  });
}

}  // namespace vantor
