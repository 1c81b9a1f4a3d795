// The panel's command line: --simulate N [--state FILE] runs it on simulated
// adapters; --exit-when-shown is for start-up measurements; --help (-h) and
// --version say what they say and end the program before it opens a window.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "device/simulation_options.h"

namespace vantor {

struct PanelCommandLine : SimulationOptions {
  bool Help = false;     // the usage, and nothing else
  bool Version = false;  // the version, and nothing else
  bool ExitWhenShown = false;
};

// Nothing, with the reason in error, for arguments the panel does not take.
// --help, -h and --version end the parsing: whatever follows them is not
// looked at.
std::optional<PanelCommandLine> ParsePanelCommandLine(std::span<const std::string> args,
                                                      std::string& error);

inline constexpr const char* kPanelUsage =
    "usage: VantorPanel [--simulate N [--state FILE]]\n"
    "       VantorPanel --help | -h | --version\n"
    "  --simulate N   run on N simulated adapters (0 to 8) instead of the real ones\n"
    "  --state FILE   keep the simulated adapters' settings in FILE\n"
    "  --help, -h     print this and end\n"
    "  --version      print the version and end\n";

// "VantorPanel 1.0"
extern const std::string_view kPanelVersion;

}  // namespace vantor
