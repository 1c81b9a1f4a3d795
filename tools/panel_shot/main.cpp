// The panel on two simulated adapters with the second one's gun held while
// the first is selected, its line marked, and saves a picture of it:
//   panel_shot FILE   ->  FILE (docs/panel-two-guns.png)
// The real program cannot be shot so: its "Simulated gun" window presses
// the selected adapter's buttons, and X hands the pointer to the pressed
// button until it is let go, so no click can select another adapter then.
#include <wx/app.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "device/simulated_hid_bus.h"
#include "input/button_flags.h"
#include "input/key_sink.h"
#include "input/simulated_mouse_source.h"
#include "panel/dialog_services.h"
#include "panel/vantor_panel_dlg.h"

namespace vantor {
namespace {

void Settle() {
  for (int round = 0; round < 20; ++round) {
    wxTheApp->ProcessPendingEvents();
    wxYield();
    while (wxTheApp->ProcessIdle()) {
    }
    wxMilliSleep(15);
  }
}

// A picture types no key.
class NoKeys final : public KeySink {
 public:
  void SendKeyDown(std::uint16_t, std::uint16_t, bool) override {}
  void SendKeyUp(std::uint16_t, std::uint16_t, bool) override {}
};

int Run(const std::string& file) {
  SimulatedHidBus bus(2);
  SimulatedMouseSource mice;
  NoKeys keys;
  WxDialogServices dialogs;
  auto* panel = new CVantorPanelDlg({bus, mice, keys, dialogs, std::nullopt, {}, &mice});
  panel->Move(0, 0);
  panel->Show();
  Settle();
  const std::string second = panel->Logic().DeviceList().at(1)->DevicePath;
  mice.Inject(second, ButtonFlags::Button1Down, panel->Logic().InputHandler());
  Settle();

  // wx's screen DC under GTK 3 keeps showing the first picture it took, so
  // the X server's own view of the screen is taken with ImageMagick.
  const wxRect area = panel->GetScreenRect();
  const std::string command = "import -window root -crop " + std::to_string(area.width) + "x" +
                              std::to_string(area.height) + "+" + std::to_string(area.x) + "+" +
                              std::to_string(area.y) + " +repage '" + file + "'";
  const bool saved = std::system(command.c_str()) == 0;
  std::printf("%s %s (%dx%d)\n", saved ? "saved" : "FAILED", file.c_str(), area.width, area.height);
  mice.Inject(second, ButtonFlags::Button1Up, panel->Logic().InputHandler());
  panel->Destroy();
  Settle();
  return saved ? 0 : 1;
}

}  // namespace
}  // namespace vantor

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: panel_shot FILE\n");
    return 2;
  }
  const std::string file = argv[1];
  // wx sees no arguments of ours.
  int wxArgc = 1;
  wxApp::SetInstance(new wxApp);
  if (!wxEntryStart(wxArgc, argv)) {
    std::fprintf(stderr, "panel_shot: no display\n");
    return 1;
  }
  if (!wxTheApp->CallOnInit()) return 1;
  const int result = vantor::Run(file);
  wxTheApp->OnExit();
  wxEntryCleanup();
  return result;
}
