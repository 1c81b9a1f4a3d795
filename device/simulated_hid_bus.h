// Virtual adapters for the demo, the tests and anyone without the hardware.
// Each adapter shows a mouse collection and then its settings collection on
// one path, as the Linux kernel does, and keeps report 2 in its memory; with
// a state file that memory survives a restart, like the adapter's own.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "device/hid_bus.h"
#include "device/settings_report.h"

namespace vantor {

struct SimulatedAdapter {
  std::string Path;
  std::string PortPath;  // "sim-port-1"
  SettingsReport Stored{};
  // Failure injection.
  int OpenFailure = 0;  // an error number: Open fails with it
  bool RefuseGet = false;
  bool SilentGet = false;  // reads time out (kFeatureNoAnswer)
  bool RefuseSet = false;
  int ReplyLength = static_cast<int>(kSettingsReportSize);  // bytes answered
  // What the adapter makes of a report it accepts before it stores it, as
  // firmware that limits a value would; null stores the report as sent.
  std::function<void(SettingsReport&)> Keeps = nullptr;
  // Pulled out: not listed, not opened, and its handles answer nothing.
  bool PluggedIn = true;
};

// The number of simulated adapters a command line asks for, 0 to 8 (more
// than four can never all be listed, but up to eight show the entry limit);
// nothing for any other text.
std::optional<std::size_t> ParseSimulatedAdapterCount(std::string_view text);

class SimulatedHidBus final : public HidBus {
 public:
  // adapterCount adapters with the profile defaults, or with what stateFile
  // holds for them when it exists.
  explicit SimulatedHidBus(std::size_t adapterCount, std::filesystem::path stateFile = {});

  bool Enumerate(std::vector<HidCollectionInfo>& collections) override;
  HidHandle Open(const std::string& path, int* error) override;
  // The C library's words: a simulated adapter has no remedy of its own.
  std::string DescribeOpenError(int error) const override;
  int GetFeature(HidHandle handle, std::span<std::uint8_t> report) override;
  bool SetFeature(HidHandle handle, std::span<const std::uint8_t> report) override;
  // The state file's write that failed; a refusal injected says nothing.
  std::string DescribeWriteFailure() const override { return m_stateError; }
  void Close(HidHandle handle) override;

  std::vector<SimulatedAdapter>& Adapters() { return m_adapters; }
  // Collections listed after the adapters', such as other HID devices.
  void AddCollection(HidCollectionInfo collection);
  void SetEnumerationFails(bool fails) { m_enumerationFails = fails; }
  // The adapter at path pulled out, or plugged in again: the handles opened
  // before an unplug stay dead, as a real node's do. False when there is no
  // such adapter or it already was so.
  bool SetPluggedIn(std::string_view path, bool pluggedIn);

  // Every path opened so far, in order, and the handles still open.
  const std::vector<std::string>& OpenedPaths() const { return m_openedPaths; }
  std::size_t OpenHandleCount() const { return m_open.size(); }

  // The notice that says the state file was damaged when read; empty
  // when it was whole or missing.
  const std::string& StateNotice() const { return m_stateNotice; }
  // Why the last write of the state file failed; empty since one succeeded
  // or since a report was last sent. A write that cannot be kept there is
  // refused, as the adapter refuses one it cannot store.
  const std::string& StateError() const { return m_stateError; }

 private:
  SimulatedAdapter* AdapterOf(HidHandle handle);
  void LoadState();
  bool SaveState(const SimulatedAdapter& changed, const SettingsReport& report);

  std::vector<SimulatedAdapter> m_adapters;
  std::vector<HidCollectionInfo> m_extraCollections;
  std::map<HidHandle, std::string> m_open;  // handle -> path
  std::vector<std::string> m_openedPaths;
  HidHandle m_nextHandle = 1;
  bool m_enumerationFails = false;
  std::filesystem::path m_stateFile;
  std::string m_stateNotice;
  std::string m_stateError;
};

}  // namespace vantor
