// What a user hands over when a gun does nothing: the program, the session,
// every adapter, the checks with their remedies, the Profiles folder, the
// program in front and the last sentences shown, in one record that
// vantorctl prints and the panel copies. It never holds a key name the gun
// typed nor the contents of a profile; the settings of an adapter are its
// report 2, with its key remaps as numbers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "device/adapter_facts.h"

namespace vantor {

struct ProgramSection {
  std::string Name;       // "VantorPanel", "vantorctl"
  std::string Version;    // "1.0"
  std::string Platform;   // "Linux x86_64", "Windows (32-bit)"
  std::string BuildType;  // "Debug", "Release"
  std::string WxVersion;  // "3.2.2": the panel fills it; empty where wx is not linked
};

struct SessionSection {
  std::string Kind;     // "X11", "Wayland", "Windows", or "none" (no display)
  std::string Desktop;  // the window manager or compositor; empty when not told
  // What only a window knows: the panel fills these, vantorctl leaves them.
  std::optional<bool> NotificationArea;
  int DisplayWidth = 0;  // pixels; 0 when not known
  int DisplayHeight = 0;
  double DisplayScale = 0;  // 1, 1.5, 2; 0 when not known
};

// One HID collection of an adapter and the node it is reached by.
struct CollectionSection {
  std::string Node;  // "/dev/hidraw3"; on Windows the collection's interface path
  std::uint16_t UsagePage = 0;
  std::uint16_t Usage = 0;
};

using ReportBytes = std::array<std::uint8_t, kSettingsReportSize>;

struct AdapterSection {
  std::size_t Number = 0;  // its adapter number, from 1
  std::string Name;        // "Zel Vantor 1"
  std::string Node;        // its settings collection's node
  std::string PortPath;    // empty when the bus does not tell it
  bool Simulated = false;
  std::vector<CollectionSection> Collections;
  // Linux: the input event nodes of its mouse ("/dev/input/event5").
  std::vector<std::string> EventNodes;
  // Report 2 as the adapter gave it at discovery, ID first; nothing when it
  // gave none. The text shows it in hex and decoded by field names.
  std::optional<ReportBytes> Report;
  bool MouseFound = false;
  std::string MouseLayout;  // "report 1: buttons 1-5, wheel 8 bits"; empty without a mouse
  // What its last open, settings read or submit said: "ok", or the sentence
  // shown; empty when it was not tried (vantorctl submits nothing).
  std::string LastOpen;
  std::string LastRead;
  std::string LastSubmit;
};

// One check: ok, or the sentence the program shows for that fault with its
// remedy (the README's table of messages is their one source).
struct DiagnosticCheck {
  std::string What;      // "/dev/hidraw3 readable and writable"
  std::string Facts;     // "owner root:root, mode 0600, no ACL, no uaccess tag"
  std::string Sentence;  // empty when ok
  std::string Remedy;    // the remedy the sentence ends with; empty when ok
  bool Ok() const { return Sentence.empty(); }
};

struct ProfilesSection {
  std::string Folder;  // empty when there is none; Problem says why
  std::string Problem;
  std::size_t Count = 0;  // the profiles listed in it
  bool GamesFileExists = false;
  std::string GamesFileProblem;  // empty when Games.cfg read cleanly (or is absent)
};

// A sentence shown under the panel's window, with when it was shown.
struct ShownNotice {
  std::string Time;  // "08:51:06", local time
  std::string Text;
  bool Problem = false;  // red, else information
};

inline constexpr std::size_t kReportedNotices = 20;

struct DiagnosticReport {
  ProgramSection Program;
  SessionSection Session;
  std::vector<AdapterSection> Adapters;
  // Adapters that were there but could not be used, as DescribeProblem says.
  std::vector<std::string> AdapterProblems;
  std::vector<DiagnosticCheck> Checks;
  ProfilesSection Profiles;
  // The program in front as the switching per game sees it; the caller
  // fills it, nothing when it cannot be told.
  std::optional<std::string> ProgramInFront;
  // The last sentences shown, oldest first, at most kReportedNotices; the
  // panel fills them, nothing in vantorctl (its sentences go to stderr).
  std::optional<std::vector<ShownNotice>> Notices;

  bool AllChecksOk() const {
    for (const DiagnosticCheck& check : Checks)
      if (!check.Ok()) return false;
    return true;
  }
};

}  // namespace vantor
