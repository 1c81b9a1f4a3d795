// "diagnose": the diagnostic report a user hands over, as text or JSON;
// exit 0 only when every check is ok.
#include <ostream>
#include <string>

#include "device/argument_parser.h"
#include "diagnostics/collect_report.h"
#include "diagnostics/render_report.h"
#include "front/front_source.h"
#include "profiles/games_file.h"
#include "profiles/profile_folder.h"
#include "tools/vantorctl/backends.h"
#include "tools/vantorctl/cli.h"

namespace vantor::cli {
namespace {

constexpr std::string_view kDiagnoseArguments = "diagnose takes no arguments but --json";

class FrontSeen final : public FrontHandler {
 public:
  void OnFront(const std::string& program) override { Program = program; }
  void OnEnded(const std::string&) override {}
  std::optional<std::string> Program;
};

// The program in front as the switching sees it: the games file's
// programs watched where the source looks at the programs that run.
std::optional<std::string> ProgramInFront(const std::optional<std::filesystem::path>& folder) {
  std::string notice;
  const std::unique_ptr<FrontSource> front = MakeFront(notice);
  if (!front) return std::nullopt;
  GamesFile games;
  if (folder && LoadGamesFile(GamesFilePath(*folder), games))
    front->Watch(GamePrograms(games.Assignments()));
  FrontSeen seen;
  std::string reason;
  if (!front->Start(seen, reason)) return std::nullopt;
  return seen.Program.value_or("");
}

}  // namespace

int RunDiagnose(Session& session, std::span<const std::string> args, std::ostream& out,
                std::ostream& err) {
  bool json = false;
  ArgumentParser parser([](const std::string&) { return std::string(kDiagnoseArguments); });
  parser.AddOnceFlag("--json", json);
  if (const auto refused = parser.Parse(args)) {
    err << *refused << '\n';
    return kExitUsage;
  }
  ReportSources sources;
  sources.Program = {"vantorctl", VANTOR_VERSION, BuiltPlatform(), BuiltType(), ""};
  sources.Bus = &session.Bus();
  sources.Table = &session.Table();
  sources.Adapters = session.Adapters();
  sources.Problems = session.Problems();
  sources.Simulated = session.Simulated();
  sources.ProfilesFolder = GetProfilesFolder();
  if (const std::unique_ptr<HotplugMonitor> monitor = MakeHotplug(session.Simulated())) {
    sources.Checks.HotplugSource = HotplugSourceName(*monitor);
    sources.Checks.HotplugNotice = monitor->Notice();
  }
  // The mice are watched as remap watches them, and never read: what a gun
  // presses meanwhile is neither typed nor written.
  const std::unique_ptr<MouseSource> mice = MakeMice(session.Simulated());
  mice->WatchAdapters(session.Adapters());
  for (const std::string& notice : mice->Notices())
    sources.Checks.MouseNotice += (sources.Checks.MouseNotice.empty() ? "" : " ") + notice;
  DiagnosticReport report = CollectReport(sources);
  report.ProgramInFront = ProgramInFront(sources.ProfilesFolder);
  out << (json ? RenderJson(report) + "\n" : RenderText(report));
  return report.AllChecksOk() ? kExitOk : kExitFailure;
}

}  // namespace vantor::cli
