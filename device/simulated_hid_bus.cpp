/*
 * Provides an in-memory HidBus with a fixed number of adapters whose stored report 2 can be read
 * and written, plus switches that make enumeration, opening, reading and writing fail. Each
 * plugged-in adapter appears as a mouse collection and a settings collection under one path. Open
 * maps a new handle to that path, and AdapterOf resolves handles back to adapters for feature
 * transfers. With a state file, the constructor loads stored reports after setting the defaults,
 * and each accepted SetFeature rewrites the whole file before the adapter's memory changes.
 */
#include "device/simulated_hid_bus.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>

#include "device/adapter_facts.h"
#include "device/settings_state_file.h"

namespace vantor {

std::optional<std::size_t> ParseSimulatedAdapterCount(std::string_view text) {
  std::size_t count = 0;
  // from_chars refuses signs, spaces and an empty string, and the end check refuses trailing text,
  // so only plain digits up to kMaxEntries pass: "3" gives 3, "3x" gives nothing.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), count);
  if (ec != std::errc() || end != text.data() + text.size() || count > kMaxEntries)
    return std::nullopt;
  return count;
}

SimulatedHidBus::SimulatedHidBus(std::size_t adapterCount, std::filesystem::path stateFile)
    : m_stateFile(std::move(stateFile)) {
  const SettingsReport defaults = EncodeSettingsReport(ProfileDefaultSettings());
  for (std::size_t i = 0; i < adapterCount; ++i) {
    SimulatedAdapter adapter;
    adapter.Path = "sim://adapter" + std::to_string(i + 1);
    adapter.PortPath = "sim-port-" + std::to_string(i + 1);
    adapter.Stored = defaults;
    m_adapters.push_back(adapter);
  }
  if (!m_stateFile.empty()) LoadState();
}

bool SimulatedHidBus::Enumerate(std::vector<HidCollectionInfo>& collections) {
  collections.clear();
  if (m_enumerationFails) return false;
  for (const SimulatedAdapter& adapter : m_adapters) {
    if (!adapter.PluggedIn) continue;
    collections.push_back({adapter.Path, kAdapterVendorId, kAdapterProductId, kMouseUsagePage,
                           kMouseUsage, adapter.PortPath});
    collections.push_back({adapter.Path, kAdapterVendorId, kAdapterProductId, kSettingsUsagePage,
                           kSettingsUsage, adapter.PortPath});
  }
  // Extra collections follow the adapters' own, whatever the adapters' plug state.
  collections.insert(collections.end(), m_extraCollections.begin(), m_extraCollections.end());
  return true;
}

bool SimulatedHidBus::SetPluggedIn(std::string_view path, bool pluggedIn) {
  auto adapter = std::find_if(m_adapters.begin(), m_adapters.end(),
                              [&](const auto& a) { return a.Path == path; });
  if (adapter == m_adapters.end() || adapter->PluggedIn == pluggedIn) return false;
  adapter->PluggedIn = pluggedIn;
  // Unplugging drops every handle open on that path, so later transfers on those handles find no
  // adapter and fail.
  if (!pluggedIn) std::erase_if(m_open, [&](const auto& open) { return open.second == path; });
  return true;
}

void SimulatedHidBus::AddCollection(HidCollectionInfo collection) {
  m_extraCollections.push_back(std::move(collection));
}

HidHandle SimulatedHidBus::Open(const std::string& path, int* error) {
  // Every attempt is recorded, failed ones included.
  m_openedPaths.push_back(path);
  auto adapter = std::find_if(m_adapters.begin(), m_adapters.end(),
                              [&](const auto& a) { return a.Path == path; });
  // A path that names no adapter, such as an added collection's, still opens.
  if (adapter != m_adapters.end() && (adapter->OpenFailure != 0 || !adapter->PluggedIn)) {
    if (error) *error = adapter->PluggedIn ? adapter->OpenFailure : ENODEV;
    return kInvalidHandle;
  }
  const HidHandle handle = m_nextHandle++;
  m_open[handle] = path;
  return handle;
}

std::string SimulatedHidBus::DescribeOpenError(int error) const {
  return std::string(std::strerror(error)) + ".";
}

SimulatedAdapter* SimulatedHidBus::AdapterOf(HidHandle handle) {
  auto open = m_open.find(handle);
  if (open == m_open.end()) return nullptr;
  for (SimulatedAdapter& adapter : m_adapters)
    if (adapter.Path == open->second) return &adapter;
  return nullptr;
}

int SimulatedHidBus::GetFeature(HidHandle handle, std::span<std::uint8_t> report) {
  SimulatedAdapter* adapter = AdapterOf(handle);
  // Silence is checked before refusal, so an adapter set both ways gives no answer.
  if (adapter && adapter->SilentGet) return kFeatureNoAnswer;
  if (!adapter || adapter->RefuseGet || report.empty() || report[0] != kSettingsReportId) return -1;
  // The reply is cut to ReplyLength, and a negative one counts as 0. A ReplyLength of 10 returns
  // 10 bytes, which the reader treats as a short answer.
  const std::size_t n = std::min({report.size(), adapter->Stored.size(),
                                  static_cast<std::size_t>(std::max(adapter->ReplyLength, 0))});
  std::copy_n(adapter->Stored.begin(), n, report.begin());
  return static_cast<int>(n);
}

bool SimulatedHidBus::SetFeature(HidHandle handle, std::span<const std::uint8_t> report) {
  m_stateError.clear();  // a refusal below must not bring back an older reason
  SimulatedAdapter* adapter = AdapterOf(handle);
  if (!adapter || adapter->RefuseSet || report.size() != kSettingsReportSize ||
      report[0] != kSettingsReportId)
    return false;
  SettingsReport stored{};
  std::copy(report.begin(), report.end(), stored.begin());
  // The Keeps hook may alter the report before it is saved and kept.
  if (adapter->Keeps) adapter->Keeps(stored);
  // Saving comes first, so a failed file write leaves the adapter's memory as it was.
  if (!SaveState(*adapter, stored)) return false;
  adapter->Stored = stored;
  return true;
}

void SimulatedHidBus::Close(HidHandle handle) { m_open.erase(handle); }

// Adapters beyond the file's lines, and lines that do not parse, keep the
// defaults.
void SimulatedHidBus::LoadState() {
  const auto lines = ReadSettingsStateFile(m_stateFile, &m_stateNotice);
  for (std::size_t i = 0; i < lines.size() && i < m_adapters.size(); ++i)
    if (lines[i]) m_adapters[i].Stored = *lines[i];
}

// Every adapter's memory with the changed one's new report, or false when
// the file did not take it.
bool SimulatedHidBus::SaveState(const SimulatedAdapter& changed, const SettingsReport& report) {
  // Without a state file, every write is taken.
  if (m_stateFile.empty()) return true;
  std::vector<SettingsReport> reports;
  for (const SimulatedAdapter& adapter : m_adapters)
    reports.push_back(&adapter == &changed ? report : adapter.Stored);
  return WriteSettingsStateFile(m_stateFile, reports, m_stateError);
}

}  // namespace vantor
