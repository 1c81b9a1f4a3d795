// Every text the main panel shows, with its exact wording.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vantor::panel_text {

inline constexpr std::string_view kCaption = "Vantor Control Panel";
inline constexpr std::string_view kAppName = "VantorPanel";
inline constexpr std::string_view kSimulatedSuffix = " (simulated)";
inline constexpr std::string_view kDeviceListLabel = "Vantor to Examine :";
inline constexpr std::string_view kProfilesLabel = "Profiles";
inline constexpr std::string_view kSubmitButton = "Submit Settings";
inline constexpr std::string_view kExitButton = "Exit";
inline constexpr std::string_view kRefreshButton = "Refresh";
inline constexpr std::string_view kSaveProfileButton = "Save Profile As";

// After an adapter's name in the device list while its gun holds a button
// or its wheel, so that each gun in hand can be told from the others. A
// pointer ("◄", U+25C4): the list is 70 dialog units wide and a word
// would be cut; the glyph is one of WGL4's, which every default font of
// Windows and DejaVu Sans draw, and a screen reader says its name.
inline constexpr std::string_view kHeldMark = " \u25C4";
// The device list's line of adapter number, with the mark while held.
std::string ListedName(std::size_t number, bool held);

inline constexpr std::string_view kNoDisplay =
    "VantorPanel needs a graphical display: DISPLAY or WAYLAND_DISPLAY is not set or cannot be "
    "opened.";
inline constexpr int kNoDisplayExitCode = 1;

// On stderr when the one-instance lock cannot be had for another reason
// than a panel of this user running (its runtime folder is not the user's
// own, say): two panels would type each key twice, so none starts.
inline std::string NoInstanceLock(const std::string& reason) {
  return "VantorPanel cannot make sure that it runs only once: " + reason + ".";
}
inline constexpr int kNoInstanceLockExitCode = 1;
// On stderr when a panel of this user runs already but cannot be asked to
// come to the front; the new start ends as it would otherwise.
inline constexpr std::string_view kRunningPanelNotAsked =
    "VantorPanel runs already, but could not be asked to come to the front.";

inline constexpr std::string_view kTrayTooltip = "Vantor Control Panel";
inline constexpr std::string_view kTrayToggle = "Minimize/Maximize To Tray...";
inline constexpr std::string_view kTrayExit = "Exit";
// On simulated adapters: the tray menu's and the window's way back to a
// closed "Simulated gun" window.
inline constexpr std::string_view kShowSimulatedGun = "Show simulated gun";

inline constexpr std::string_view kNoDeviceCaption = "No Vantor";
inline constexpr std::string_view kNoDeviceText =
    "No Vantor device installed on this system, please check your\n"
    "device connection and click Refresh button";
inline constexpr std::string_view kSubmitErrorCaption = "Submit error";
inline constexpr std::string_view kSubmitErrorText =
    "Submit settings failed, please check your device connection\n"
    "and click Refresh button";
inline constexpr std::string_view kErrorCaption = "Error";
inline constexpr std::string_view kNoProfileDeviceText =
    "No device selected so no valid profile to save.";

// Under the window, from an adapter plugged in or pulled out until the next
// Refresh, and while the adapters are read.
inline constexpr std::string_view kAdapterPluggedIn =
    "An adapter was plugged in. Press Refresh to list it.";
inline std::string AdapterUnplugged(const std::string& name) { return name + " was unplugged."; }
inline constexpr std::string_view kReadingAdapters = "Reading adapters...";
// Under the window after "Copy diagnostics" on the Info page, until the
// next Refresh.
inline constexpr std::string_view kDiagnosticsCopied =
    "Diagnostics copied to the clipboard: paste them where you ask for help.";
inline constexpr std::string_view kClipboardNotOpened =
    "The clipboard cannot be opened: the diagnostics were not copied. Try again, or run "
    "vantorctl diagnose in a terminal.";
// The aim check writes nothing it could not undo after a hard end.
inline std::string AimBeforeNotKept(const std::string& name, const std::string& reason) {
  return "The aim check does not start: the settings from before of " + name +
         " could not be kept: " + reason + ".";
}

// A profile that could not be written names the file and the reason.
inline std::string ProfileNotSaved(const std::string& file, const std::string& reason) {
  return "The profile " + file + " could not be saved: " + reason + ".";
}

// A file chosen in the profile combo that is no profile: its name and why.
inline std::string ProfileNotLoaded(const std::string& name, const std::string& reason) {
  return "The profile " + name + " could not be loaded: " + reason + ".";
}

// Adapters whose settings in the panel differ from what they were last read
// or submitted with: "Zel Vantor 2 has changes that are not submitted.",
// "Zel Vantor 1 and Zel Vantor 2 have changes that are not submitted."
std::string EditsNotSubmitted(const std::vector<std::string>& adapters);
// Asked, Yes or No, before Refresh, Exit or a profile would drop them; the
// question names what Yes does: "... not submitted. Refresh and drop them?",
// "... Exit and drop them?", "... Load 'arcade' and drop them?".
inline constexpr std::string_view kRefreshAction = "Refresh";
inline constexpr std::string_view kExitAction = "Exit";
inline std::string LoadAction(const std::string& profile) { return "Load '" + profile + "'"; }
inline constexpr std::string_view kAndDropThem = " and drop them?";
inline std::string DropEditsQuestion(const std::vector<std::string>& adapters,
                                     std::string_view action) {
  return EditsNotSubmitted(adapters) + " " + std::string(action) + std::string(kAndDropThem);
}

// Profiles per game.
// The games file's sentences are GamesFileNotRead and GamesFileNotSaved of
// profiles/games_file.h, shared with vantorctl.
inline constexpr std::string_view kNoGamesFolder =
    "This system gives the panel no Profiles folder, so it keeps no games.";
inline std::string NotAProgramName(const std::string& program) {
  return "\"" + program + "\" is no program's file name.";
}
inline constexpr std::string_view kNoGameAdapter = "No adapter is selected to add a game for.";
inline constexpr std::string_view kChooseAProfile = "Choose the profile the game uses.";
inline constexpr std::string_view kNoProfileOfThatName = "no profile has that name";
inline constexpr std::string_view kNothingTellsTheFront =
    "never here: this system does not tell the panel which program is in front";

inline constexpr std::string_view kSaveDialogTitle = "Save Profile As";
inline constexpr std::string_view kSaveDialogFilter = "Profile (*.ini)|*.ini";
inline std::string ReplaceQuestion(const std::string& fileName) {
  return fileName + " already exists.\nDo you want to replace it?";
}

}  // namespace vantor::panel_text
