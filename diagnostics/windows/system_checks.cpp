// The Windows checks: each adapter collection opened as the bus opens it,
// its error in Windows' words; the mouse source's Raw Input registration and
// the hot-plug source as their programs report them. Windows keeps no
// node permissions, rules or modules of the kind Linux has.
#include "diagnostics/system_checks.h"

#include "device/discovery.h"
#include "device/windows/collection_remedy.h"
#include "device/windows/setupapi_hid_bus.h"

namespace vantor {

SessionSection DescribeSession() {
  SessionSection session;
  session.Kind = "Windows";
  return session;
}

void AddSystemFacts(AdapterSection& adapter, const SystemCheckInputs&) {
  // Raw Input hands the mouse's buttons and wheel decoded; no layout of its
  // report is read.
  if (adapter.MouseFound && adapter.MouseLayout.empty())
    adapter.MouseLayout = "buttons and wheel as Raw Input gives them";
}

std::vector<DiagnosticCheck> RunSystemChecks(const std::vector<std::string>& adapterNodes,
                                             const SystemCheckInputs& inputs) {
  std::vector<DiagnosticCheck> checks;
  SetupApiHidBus bus;
  for (const std::string& node : adapterNodes) {
    DiagnosticCheck check;
    check.What = node + " can be opened";
    int error = 0;
    const HidHandle handle = bus.Open(node, &error);
    if (handle != kInvalidHandle) {
      bus.Close(handle);
    } else {
      const HidBus& words = inputs.Bus ? *inputs.Bus : bus;
      check.Facts = "error " + std::to_string(error);
      check.Remedy = std::string(CollectionOpenRemedy(static_cast<unsigned long>(error)));
      check.Sentence =
          DescribeProblem({node, error, ProblemKind::CannotOpen, words.DescribeOpenError(error)});
    }
    checks.push_back(std::move(check));
  }
  DiagnosticCheck mice;
  mice.What = "Raw Input registration of the guns' mice";
  mice.Sentence = inputs.MouseNotice;
  checks.push_back(std::move(mice));
  if (!inputs.HotplugSource.empty() || !inputs.HotplugNotice.empty()) {
    DiagnosticCheck hotplug;
    hotplug.What = "hot-plug source";
    hotplug.Facts = inputs.HotplugSource.empty() ? "none" : inputs.HotplugSource;
    hotplug.Sentence = inputs.HotplugNotice;
    checks.push_back(std::move(hotplug));
  }
  return checks;
}

}  // namespace vantor
