// VantorPanel: one panel per user and display, on the real adapters or, with
// --simulate N, on simulated ones with a window standing in for the gun.
#include <wx/app.h>
#include <wx/log.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "pages/wx/wx_text.h"
#include "panel/dialog_services.h"
#include "panel/exit_when_shown.h"
#include "panel/instance_lock.h"
#include "panel/log_asserts.h"
#include "panel/panel_backends.h"
#include "panel/panel_messages.h"
#include "panel/panel_options.h"
#include "panel/program_end.h"
#include "panel/vantor_panel_dlg.h"
#include "profiles/profile_folder.h"
#include "profiles/restore_record.h"

namespace vantor {

// Set when the toolkit found no display; main then ends with its sentence.
bool g_noDisplay = false;

namespace {

// The panel, unless it is on its way out.
CVantorPanelDlg* RunningPanel() {
  auto* running = dynamic_cast<CVantorPanelDlg*>(wxTheApp->GetTopWindow());
  return running && !running->IsBeingDeleted() ? running : nullptr;
}

}  // namespace

class CVantorPanelApp final : public wxApp {
 public:
  // Message boxes are captioned with the display name ("VantorPanel Error"),
  // which wx would otherwise make from the program file's name.
  CVantorPanelApp(PanelCommandLine options, std::unique_ptr<InstanceLock> instance)
      : m_options(std::move(options)), m_instance(std::move(instance)) {
    SetAppName(WxText(panel_text::kAppName));
    SetAppDisplayName(WxText(panel_text::kAppName));
  }

  // Without a display GTK cannot start, and wx's own complaint would try to
  // open a message box on the display that is not there (and die of it).
  bool Initialize(int& count, wxChar** values) override {
    bool started = false;
    {
      wxLogNull quiet;
      started = wxApp::Initialize(count, values);
    }
    if (!started) g_noDisplay = true;
    return started;
  }

  bool OnInit() override {
    LogAssertsToStderr();
    m_backends = MakePanelBackends(m_options);
    m_record = MakeRestoreRecord(m_options);
    auto* panel = new CVantorPanelDlg(
        {*m_backends.Bus, *m_backends.Mice, *m_backends.Keys, m_dialogs, GetProfilesFolder(),
         m_backends.Notices, m_backends.SimulatedMice, m_backends.Hotplug.get(),
         /*ReadAdaptersLater=*/true, m_backends.Front.get(), m_record.get(),
         m_backends.SimulatedBus, m_backends.SimulatedHotplug});
    SetTopWindow(panel);
    panel->Show();
    panel->ReadAdaptersWhenShown();
    if (m_options.Simulate) panel->ShowSimulatedGun();
    if (m_options.ExitWhenShown) ExitWhenShown(panel, [panel] { panel->OnExit(); });
    // A signal or the session's end goes as Exit, the display's end puts
    // back without the window; both only once the panel is there.
    TakeOverProgramEnds(*this, {[] {
                                  if (CVantorPanelDlg* running = RunningPanel())
                                    running->OnEndRequest();
                                  else
                                    wxTheApp->ExitMainLoop();
                                },
                                [] {
                                  if (CVantorPanelDlg* running = RunningPanel())
                                    running->Logic().PutBackWithoutWindow();
                                }});
    // A later start asks for the panel from the lock's thread; the panel is
    // looked up on the main thread, where it may be gone by then.
    m_instance->ListenForAsks([] {
      wxTheApp->CallAfter([] {
        if (CVantorPanelDlg* running = RunningPanel()) running->BringToFront();
      });
    });
    return true;
  }

 private:
  PanelCommandLine m_options;
  // These outlive the panel, which releases and reads through them.
  PanelBackends m_backends;
  std::unique_ptr<RestoreRecord> m_record;
  WxDialogServices m_dialogs;
  // Goes first, and with it its thread: no ask reaches the app as it goes.
  std::unique_ptr<InstanceLock> m_instance;
};

}  // namespace vantor

int main(int argc, char** argv) {
  // A program started without even its own name (argc 0) has no arguments.
  const std::vector<std::string> args =
      argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
  std::string error;
  auto options = vantor::ParsePanelCommandLine(args, error);
  if (!options) {
    std::cerr << "VantorPanel: " << error << '\n' << vantor::kPanelUsage;
    return 2;
  }
  // Said before any window or lock: no display is needed for them.
  if (options->Help) {
    std::cout << vantor::kPanelUsage;
    return 0;
  }
  if (options->Version) {
    std::cout << vantor::kPanelVersion << '\n';
    return 0;
  }
  // A second panel brings the running one to the front and ends at once,
  // never as a failure: the user gets the panel asked for.
  std::string lockProblem;
  auto instance = vantor::AcquireInstanceLock(vantor::kInstanceName, &lockProblem);
  if (!instance && !lockProblem.empty()) {
    std::cerr << vantor::panel_text::NoInstanceLock(lockProblem) << '\n';
    return vantor::panel_text::kNoInstanceLockExitCode;
  }
  if (!instance) {
    if (!vantor::AskInstanceHolder())
      std::cerr << vantor::panel_text::kRunningPanelNotAsked << '\n';
    return 0;
  }

  wxApp::SetInstance(new vantor::CVantorPanelApp(std::move(*options), std::move(instance)));
  // wx sees only the program's name, when there is one.
  int wxArgc = argc > 0 ? 1 : 0;
  const int status = wxEntry(wxArgc, argv);
  if (vantor::g_noDisplay) {
    std::cerr << vantor::panel_text::kNoDisplay << '\n';
    return vantor::panel_text::kNoDisplayExitCode;
  }
  return status;
}
