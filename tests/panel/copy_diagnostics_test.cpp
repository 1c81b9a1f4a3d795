// "Copy diagnostics" on the Info page: the report reaches the system's
// clipboard, read back as another program reads it, and a notice says so.
#include <gtest/gtest.h>
#ifdef _WIN32
#include <wx/msw/wrapwin.h>  // windows.h as wx includes it
#else
#include <unistd.h>
#endif

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <string>
#include <thread>

#include "device/settings_report.h"
#include "device/simulated_hid_bus.h"
#include "input/button_flags.h"
#include "input/key_table.h"
#include "input/simulated_mouse_source.h"
#include "pages/info_model.h"
#include "pages/wx/property_tab_ctrl.h"
#include "pages/wx/wx_text.h"
#include "panel/panel_messages.h"
#include "panel/vantor_panel_dlg.h"
#include "tests/support/gui/wx_test_support.h"
#include "tests/support/recording_key_sink.h"

namespace vantor {
namespace {

class NoDialogs : public DialogServices {
 public:
  void ShowMessage(wxWindow*, const PanelMessage& message) override {
    ADD_FAILURE() << "unexpected message: " << message.Caption;
  }
  bool AskYesNo(wxWindow*, const std::string&) override { return false; }
  std::optional<std::filesystem::path> ChooseProfileToSave(wxWindow*,
                                                           const std::filesystem::path&) override {
    return std::nullopt;
  }
  std::optional<int> ChoosePlayer(wxWindow*, int) override { return std::nullopt; }
};

#ifdef _WIN32
unsigned long ProcessId() { return ::GetCurrentProcessId(); }

// As another program reads it: the system holds the text once it is set.
std::string ReadClipboard() {
  std::string text;
  if (!::OpenClipboard(nullptr)) return "(the clipboard cannot be opened)";
  if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* wide = static_cast<const wchar_t*>(::GlobalLock(data))) {
      text = wxString(wide).utf8_string();
      ::GlobalUnlock(data);
    }
  }
  ::CloseClipboard();
  return text;
}
#else
unsigned long ProcessId() { return static_cast<unsigned long>(::getpid()); }

// As another program reads it: xclip asks the owner of the selection, this
// process, which answers from its event loop, so the loop runs meanwhile.
std::string ReadClipboard() {
  std::atomic<bool> done = false;
  auto read = std::async(std::launch::async, [&] {
    std::string text;
    if (FILE* xclip = ::popen("timeout 10 xclip -o -selection clipboard", "r")) {
      char buffer[4096];
      for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, xclip)) > 0;)
        text.append(buffer, n);
      if (::pclose(xclip) != 0) text = "(xclip failed) " + text;
    }
    done = true;
    return text;
  });
  PumpUntil([&] { return done.load(); }, std::chrono::seconds(15));
  return read.get();
}
#endif

class CopyDiagnosticsTest : public testing::Test {
 protected:
  CopyDiagnosticsTest()
      : profiles(std::filesystem::temp_directory_path() /
                 ("vantor-diagnostics-gui-" + std::to_string(ProcessId()))),
        bus(2) {
    std::filesystem::remove_all(profiles);
  }
  ~CopyDiagnosticsTest() override {
    if (panel) panel->Destroy();
    PumpEvents();
    std::filesystem::remove_all(profiles);
  }

  std::filesystem::path profiles;
  SimulatedHidBus bus;
  SimulatedMouseSource mice;
  RecordingKeySink keys;
  NoDialogs dialogs;
  CVantorPanelDlg* panel = nullptr;
};

// The names of the keys the gun typed, by the key table.
std::vector<std::string> TypedKeyNames(const RecordingKeySink& keys) {
  std::vector<std::string> names;
  for (int code = 1; code < 256; ++code) {
    const auto stroke = KeystrokeForCode(static_cast<std::uint8_t>(code));
    if (!stroke) continue;
    for (const KeyEvent& event : keys.Events)
      if (event.Down && event.ScanCode == stroke->ScanCode && event.Extended == stroke->Extended) {
        names.emplace_back(KeyNameFromCode(static_cast<std::uint8_t>(code)));
        break;
      }
  }
  return names;
}

TEST_F(CopyDiagnosticsTest, TheButtonPutsTheReportOnTheClipboardAndSaysSo) {
  // Keys whose names no report would hold by chance.
  GunSettings remapped = ProfileDefaultSettings();
  remapped.ButtonRemap1 = KeyCodeFromName("Up arrow");
  remapped.ButtonRemap2 = KeyCodeFromName("Down arrow");
  remapped.ButtonRemap3 = KeyCodeFromName("Left arrow");
  remapped.ButtonRemap4 = KeyCodeFromName("Right arrow");
  remapped.ButtonRemap5 = KeyCodeFromName("Insert");
  remapped.ButtonRemap6 = KeyCodeFromName("PageUp");
  bus.Adapters()[0].Stored = EncodeSettingsReport(remapped);
  panel = new CVantorPanelDlg({bus, mice, keys, dialogs, profiles, {}, &mice});
  panel->Show();
  PumpEvents();
  panel->Logic().AddPassingNotice(Problem("A sentence shown before the copy."));
  // The gun holds its keys down while the report is made: none may be
  // named in it.
  for (std::size_t button = 1; button <= 5; ++button)
    panel->SendSimulatedReport(ButtonDownFlag(button));
  PumpEvents();
  const std::vector<std::string> typed = TypedKeyNames(keys);
  ASSERT_FALSE(typed.empty()) << "the gun typed no key";

  wxWindow* copy = panel->PageTabs().InfoPage().FindWindow(kIdCopyDiagnosticsButton);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetLabel(), "Copy diagnostics");
  Click(*copy);
  PumpEvents();

  const std::string pasted = ReadClipboard();
  for (const char* fact :
       {"VantorPanel", "Zel Vantor 1", "Zel Vantor 2", "A sentence shown before the copy."})
    EXPECT_NE(pasted.find(fact), std::string::npos) << fact << " in:\n" << pasted;
  for (const std::string& name : typed)
    EXPECT_EQ(pasted.find(name), std::string::npos) << name << " in:\n" << pasted;
  EXPECT_NE(panel->Notices().GetLabel().Find(WxText(panel_text::kDiagnosticsCopied)), wxNOT_FOUND)
      << panel->Notices().GetLabel();

  for (std::size_t button = 1; button <= 5; ++button)
    panel->SendSimulatedReport(static_cast<std::uint16_t>(ButtonDownFlag(button) << 1));
  PumpEvents();
  EXPECT_TRUE(keys.Held.empty());
}

}  // namespace
}  // namespace vantor
