/*
 * Gathers a diagnostic report from the build's platform and type, the listed adapters, the
 * problems of adapters that could not be opened, system checks, and the profiles folder.
 * CollectReport drives it. DescribeAdapters builds one section per adapter, with the table's
 * collections that share its port path or node. AddSystemFacts then fills those sections for real
 * adapters. Simulated runs skip the per-node facts and run the checks on no nodes at all.
 */
#include "diagnostics/collect_report.h"

#include <algorithm>

#include "device/listed_adapters.h"
#include "device/settings_report.h"
#include "profiles/games_file.h"
#include "profiles/profile_folder.h"

namespace vantor {
namespace {

// True for the mouse or pointer usage on the mouse usage page.
bool IsMouseCollection(const HidCaps& caps) {
  return caps.UsagePage == kMouseUsagePage &&
         (caps.Usage == kMouseUsage || caps.Usage == kPointerUsage);
}

bool SameAdapter(const GunDevice& entry, const GunDevice& adapter) {
  // With a port path, every entry on that port belongs to the adapter whatever its node; without
  // one, only an entry on the adapter's own node matches.
  if (!adapter.PortPath.empty()) return entry.PortPath == adapter.PortPath;
  return entry.DevicePath == adapter.DevicePath;
}

}  // namespace

std::string BuiltPlatform() {
#if defined(_WIN64)
  return "Windows (64-bit)";
#elif defined(_WIN32)
  return "Windows (32-bit)";
#elif defined(__linux__) && defined(__x86_64__)
  return "Linux x86_64";
#elif defined(__linux__) && defined(__aarch64__)
  return "Linux aarch64";
#elif defined(__linux__)
  return "Linux";
#else
  return "unknown";
#endif
}

std::string BuiltType() {
#if defined(VANTOR_BUILD_TYPE)
  // An empty build-type macro falls through to the NDEBUG choice instead of giving empty text.
  if (std::string_view(VANTOR_BUILD_TYPE).size() > 0) return VANTOR_BUILD_TYPE;
#endif
#if defined(NDEBUG)
  return "optimised (NDEBUG)";
#else
  return "with assertions";
#endif
}

std::string MouseLayoutText(const MouseReportLayout& layout) {
  // ReportId 2, ButtonBits {1,1,0}, a wheel of 8 bits gives "report 2: buttons 1,2, wheel 8 bits";
  // buttons are numbered from 1.
  std::string text = layout.ReportId == 0 ? std::string("no report ID")
                                          : "report " + std::to_string(layout.ReportId);
  std::string buttons;
  for (std::size_t i = 0; i < layout.ButtonBits.size(); ++i)
    if (layout.ButtonBits[i]) buttons += (buttons.empty() ? "" : ",") + std::to_string(i + 1);
  text += buttons.empty() ? ": no buttons" : ": buttons " + buttons;
  text += layout.WheelBit ? ", wheel " + std::to_string(layout.WheelBits) + " bits"
                          : std::string(", no wheel");
  return text;
}

std::vector<AdapterSection> DescribeAdapters(const DeviceTable& table,
                                             const std::vector<GunDevice*>& adapters,
                                             const std::vector<DeviceProblem>& /*problems*/,
                                             bool simulated) {
  std::vector<AdapterSection> sections;
  for (std::size_t i = 0; i < adapters.size(); ++i) {
    const GunDevice& adapter = *adapters[i];
    AdapterSection section;
    section.Number = i + 1;
    section.Name = AdapterDisplayName(i + 1);
    section.Node = adapter.DevicePath;
    section.PortPath = adapter.PortPath;
    section.Simulated = simulated;
    // A null Entries lists no collections; entries with an empty path are skipped.
    for (std::size_t e = 0; table.Entries && e < table.Count; ++e) {
      const GunDevice& entry = (*table.Entries)[e];
      if (entry.DevicePath.empty() || !SameAdapter(entry, adapter)) continue;
      section.Collections.push_back({entry.DevicePath, entry.Caps.UsagePage, entry.Caps.Usage});
      if (IsMouseCollection(entry.Caps)) section.MouseFound = true;
    }
    // A simulated adapter's mouse is the one the adapter's descriptor lays
    // out; a real one's the system tells (AddSystemFacts).
    if (simulated) {
      // If the descriptor does not parse, MouseFound keeps whatever the table's collections gave.
      if (const auto layout = ParseMouseReportLayout(kAdapterReportDescriptor)) {
        section.MouseFound = true;
        section.MouseLayout = MouseLayoutText(*layout);
      }
    }
    // The report bytes are the settings the program holds for the adapter, encoded again.
    section.Report = EncodeSettingsReport(adapter.Settings);
    // A listed adapter is one discovery opened and read.
    section.LastOpen = "ok";
    section.LastRead = "ok";
    sections.push_back(std::move(section));
  }
  return sections;
}

ProfilesSection DescribeProfiles(const std::optional<std::filesystem::path>& folder) {
  ProfilesSection section;
  if (!folder) {
    section.Problem = "no folder can be chosen (no home folder)";
    return section;
  }
  section.Folder = folder->string();
  if (!ProfilesFolderExists(*folder)) {
    section.Problem = "it does not exist yet";
    return section;
  }
  section.Count = ListProfiles(*folder).size();
  const std::filesystem::path games = GamesFilePath(*folder);
  std::error_code error;
  section.GamesFileExists = std::filesystem::exists(games, error);
  GamesFile read;
  std::string reason;
  if (section.GamesFileExists && !LoadGamesFile(games, read, &reason))
    section.GamesFileProblem = GamesFileNotRead(games, reason);
  return section;
}

DiagnosticReport CollectReport(const ReportSources& sources) {
  DiagnosticReport report;
  report.Program = sources.Program;
  report.Session = DescribeSession();
  // With no table given, an empty default-constructed one is walked instead.
  static const DeviceTable kNoTable;
  report.Adapters = DescribeAdapters(sources.Table ? *sources.Table : kNoTable, sources.Adapters,
                                     sources.Problems, sources.Simulated);
  for (const DeviceProblem& problem : sources.Problems)
    report.AdapterProblems.push_back(DescribeProblem(problem));
  SystemCheckInputs inputs = sources.Checks;
  // A bus in the sources takes the place of any bus already in Checks.
  if (sources.Bus) inputs.Bus = sources.Bus;
  if (!sources.Simulated) {
    std::vector<std::string> nodes;
    for (AdapterSection& adapter : report.Adapters) {
      AddSystemFacts(adapter, inputs);
      nodes.push_back(adapter.Node);
    }
    // An adapter that could not be opened is the one whose nodes most need
    // looking at.
    for (const DeviceProblem& problem : sources.Problems)
      if (std::ranges::find(nodes, problem.Path) == nodes.end()) nodes.push_back(problem.Path);
    report.Checks = RunSystemChecks(nodes, inputs);
  } else {
    // Simulated adapters have no system nodes, so the checks run with an empty node list.
    report.Checks = RunSystemChecks({}, inputs);
  }
  report.Profiles = DescribeProfiles(sources.ProfilesFolder);
  return report;
}

}  // namespace vantor
