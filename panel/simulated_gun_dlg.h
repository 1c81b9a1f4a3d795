// The demo's stand-in for the gun's buttons: pressing and releasing buttons
// 1 to 5 here sends the reports the current adapter's mouse would send, and
// the wheel button sends one wheel report, then a plain one when released.
// "Pull out" unplugs the current adapter, "Plug in" plugs back those
// pulled out.
#pragma once

#include <wx/dialog.h>

#include <cstdint>
#include <functional>

namespace vantor {

class CSimulatedGunDlg final : public wxDialog {
 public:
  struct Actions {
    std::function<void(std::uint16_t flags)> SendReport;  // one mouse report's button flags
    std::function<void()> PullOut;
    std::function<void()> PlugIn;
  };
  CSimulatedGunDlg(wxWindow* parent, Actions actions);

 private:
  Actions m_actions;
};

}  // namespace vantor
