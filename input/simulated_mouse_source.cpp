/*
 * Keeps the device paths of the simulated adapters being watched, and turns injected flags into
 * reports for a MouseReportHandler. WatchAdapters replaces the whole set and AlsoWatch adds one
 * path without duplicating it. Inject, Unplug and StopWatching act on paths in that set, and
 * Unplug and StopWatching both end that adapter's reports.
 */
#include "input/simulated_mouse_source.h"

#include <algorithm>

namespace vantor {

void SimulatedMouseSource::WatchAdapters(std::span<GunDevice* const> listed) {
  m_watched.clear();
  for (const GunDevice* adapter : listed)
    if (adapter && !adapter->DevicePath.empty()) m_watched.push_back(adapter->DevicePath);
}

bool SimulatedMouseSource::AlsoWatch(const GunDevice& adapter, std::string& notice) {
  notice.clear();
  // An adapter without a path can never be injected into, so it is not watched and AlsoWatch gives
  // false.
  if (adapter.DevicePath.empty()) return false;
  if (std::find(m_watched.begin(), m_watched.end(), adapter.DevicePath) == m_watched.end())
    m_watched.push_back(adapter.DevicePath);
  return true;
}

void SimulatedMouseSource::StopWatching(std::string_view source, MouseReportHandler& handler) {
  std::erase(m_watched, source);
  handler.OnReportsEnd(source);
}

bool SimulatedMouseSource::Inject(std::string_view devicePath, std::uint16_t flags,
                                  MouseReportHandler& handler) const {
  const auto watched = std::find(m_watched.begin(), m_watched.end(), devicePath);
  if (watched == m_watched.end()) return false;
  handler.OnRawMouseInput({flags, *watched});
  return true;
}

bool SimulatedMouseSource::Unplug(std::string_view devicePath, MouseReportHandler& handler) {
  const auto watched = std::find(m_watched.begin(), m_watched.end(), devicePath);
  if (watched == m_watched.end()) return false;
  const std::string gone = *watched;
  m_watched.erase(watched);
  handler.OnReportsEnd(gone);
  return true;
}

}  // namespace vantor
