// Filling a diagnostic report from what a program holds: its device table,
// the problems discovery met, the Profiles folder; and from the platform:
// the session and the checks (diagnostics/system_checks.h). The panel and
// vantorctl each fill what only they know afterwards (wx's version, the
// notification area, the display, the notices, the program in front).
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "device/discovery.h"
#include "device/gun_device.h"
#include "device/hid_bus.h"
#include "diagnostics/diagnostic_report.h"
#include "diagnostics/system_checks.h"
#include "input/mouse_report_layout.h"

namespace vantor {

// "Linux x86_64", "Windows (32-bit)", as the program was built.
std::string BuiltPlatform();
// "Debug", "Release", ... as the program was built (NDEBUG alone where the
// build names no type).
std::string BuiltType();

// A mouse's buttons and wheel as its report carries them: "report 1: buttons
// 1-5, wheel 8 bits", "no report ID: buttons 1-3, no wheel".
std::string MouseLayoutText(const MouseReportLayout& layout);

// The sections of the listed adapters (ListedAdapters order), each with the
// nodes and usages of every table entry at its port (or its node), its
// report 2 as read, and its open and read as the problems say; and the
// problems of adapters that could not be used.
std::vector<AdapterSection> DescribeAdapters(const DeviceTable& table,
                                             const std::vector<GunDevice*>& adapters,
                                             const std::vector<DeviceProblem>& problems,
                                             bool simulated);

// The folder, its profiles counted, Games.cfg read as every reader reads it.
// Nothing of a profile's contents is read.
ProfilesSection DescribeProfiles(const std::optional<std::filesystem::path>& folder);

struct ReportSources {
  ProgramSection Program;
  HidBus* Bus = nullptr;  // for the Windows words of an open error; may be null
  const DeviceTable* Table = nullptr;
  std::vector<GunDevice*> Adapters;
  std::vector<DeviceProblem> Problems;
  bool Simulated = false;
  std::optional<std::filesystem::path> ProfilesFolder;
  SystemCheckInputs Checks;  // Bus is set from above
};

// Everything above, with the session and the platform's adapter facts and
// checks (the checks of nodes left out for simulated adapters, which have
// none).
DiagnosticReport CollectReport(const ReportSources& sources);

}  // namespace vantor
