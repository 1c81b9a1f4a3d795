/*
 * Turns the bus's enumeration into a device table. DiscoverDevices and DiscoverAdapterAt free the
 * old table, enumerate, order or filter the collections, and hand them to DiscoverAmong, which
 * opens each adapter collection into the next slot and reads the settings of settings collections.
 * One failure releases every slot filled so far and leaves no table, with the cause added to
 * problems when given. ChangesSince and IsAdapterPath only enumerate and never open. CloseAdapter,
 * ReleaseDevices and FreeDeviceTable tear down in widening steps: handles only, then paths too,
 * then the block and the current device.
 */
#include "device/discovery.h"

#include <algorithm>

#include "device/adapter_facts.h"
#include "device/port_path.h"
#include "device/settings_report.h"

namespace vantor {
namespace {

bool IsAdapter(const HidCollectionInfo& c) {
  return c.VendorId == kAdapterVendorId && c.ProductId == kAdapterProductId;
}

// Any result other than NoAnswer and ShortAnswer becomes Refused; DiscoverAmong calls this only
// for a read that was not Done.
ProblemKind ProblemOf(SettingsRead read) {
  switch (read) {
    case SettingsRead::NoAnswer:
      return ProblemKind::NoAnswer;
    case SettingsRead::ShortAnswer:
      return ProblemKind::ShortAnswer;
    default:
      return ProblemKind::Refused;
  }
}

// Resetting to kInvalidHandle makes a second call do nothing, so an entry closed by CloseAdapter
// can still be released later.
void CloseEntry(HidBus& bus, GunDevice& adapter) {
  if (adapter.DeviceHandle != kInvalidHandle) bus.Close(adapter.DeviceHandle);
  adapter.DeviceHandle = kInvalidHandle;
}

void ReleaseEntry(HidBus& bus, GunDevice& adapter) {
  adapter.DevicePath.clear();
  adapter.PortPath.clear();
  CloseEntry(bus, adapter);
}

}  // namespace

std::string DescribeProblem(const DeviceProblem& problem) {
  const std::string adapter = "Adapter at " + problem.Path;
  switch (problem.Kind) {
    case ProblemKind::NoAnswer:
      return adapter + " did not answer the settings request within 5 s.";
    case ProblemKind::Refused:
      return adapter + " refused the settings request.";
    case ProblemKind::ShortAnswer:
      return adapter + " answered the settings request with a short report.";
    case ProblemKind::CannotOpen:
      break;
  }
  return adapter + " cannot be opened: " + problem.Reason;
}

namespace {

bool DiscoverAmong(HidBus& bus, const std::vector<HidCollectionInfo>& collections,
                   DeviceTable& table, std::vector<DeviceProblem>* problems) {
  // Entries fill a fresh block that reaches the table only on success, so a failed run leaves the
  // table as FreeDeviceTable left it.
  auto entries = std::make_unique<DeviceEntries>();
  std::size_t filled = 0;
  for (const HidCollectionInfo& collection : collections) {
    // Adapter collections past kMaxEntries are dropped without error, and the run still succeeds.
    if (filled == kMaxEntries) break;
    if (!IsAdapter(collection)) continue;

    GunDevice& slot = (*entries)[filled];
    int error = 0;
    slot.DeviceHandle = bus.Open(collection.Path, &error);
    bool ok = slot.DeviceHandle != kInvalidHandle;
    if (!ok && problems)
      problems->push_back(
          {collection.Path, error, ProblemKind::CannotOpen, bus.DescribeOpenError(error)});
    if (ok) {
      slot.DevicePath = collection.Path;
      slot.PortPath = collection.PortPath;
      slot.Attributes = {collection.VendorId, collection.ProductId};
      slot.Caps = {collection.UsagePage, collection.Usage};
      if (IsSettingsCollection(slot)) {
        const SettingsRead read = ReadAdapterSettings(bus, slot);
        ok = read == SettingsRead::Done;
        // Error stays 0 here: a failed read has no system error number.
        if (!ok && problems) problems->push_back({collection.Path, 0, ProblemOf(read)});
      }
    }
    if (!ok) {
      // The slot being filled is released together with the filled ones.
      for (std::size_t i = 0; i <= filled; ++i) ReleaseEntry(bus, (*entries)[i]);
      return false;
    }
    ++filled;
  }

  table.Entries = std::move(entries);
  table.Count = filled;
  return true;
}

}  // namespace

void OrderByPort(std::vector<HidCollectionInfo>& collections) {
  std::stable_sort(collections.begin(), collections.end(),
                   [](const HidCollectionInfo& a, const HidCollectionInfo& b) {
                     // A collection without a port path sorts after one with a path, and two
                     // without compare equal, so stable_sort keeps their bus order: paths "", "b",
                     // "" order as "b", then the first "", then the second.
                     if (a.PortPath.empty() || b.PortPath.empty())
                       return !a.PortPath.empty() && b.PortPath.empty();
                     return PortPathLess(a.PortPath, b.PortPath);
                   });
}

bool DiscoverDevices(HidBus& bus, DeviceTable& table, std::vector<DeviceProblem>* problems) {
  FreeDeviceTable(bus, table);
  std::vector<HidCollectionInfo> collections;
  if (!bus.Enumerate(collections)) return false;
  OrderByPort(collections);
  return DiscoverAmong(bus, collections, table, problems);
}

bool DiscoverAdapterAt(HidBus& bus, const std::string& path, DeviceTable& table,
                       std::vector<DeviceProblem>* problems) {
  FreeDeviceTable(bus, table);
  std::vector<HidCollectionInfo> collections;
  if (!bus.Enumerate(collections)) return false;
  // Only the collections at path remain, in bus order, so one replugged adapter is discovered
  // without opening the others.
  std::erase_if(collections, [&](const HidCollectionInfo& c) { return c.Path != path; });
  return DiscoverAmong(bus, collections, table, problems);
}

bool IsAdapterPath(HidBus& bus, const std::string& path) {
  std::vector<HidCollectionInfo> collections;
  if (!bus.Enumerate(collections)) return false;
  return std::any_of(collections.begin(), collections.end(),
                     [&](const HidCollectionInfo& c) { return c.Path == path && IsAdapter(c); });
}

std::vector<NodeChange> ChangesSince(HidBus& bus, const std::vector<std::string>& known) {
  std::vector<HidCollectionInfo> collections;
  if (!bus.Enumerate(collections)) return {};
  std::vector<NodeChange> changes;
  const auto onBus = [&](const std::string& path) {
    return std::any_of(collections.begin(), collections.end(),
                       [&](const HidCollectionInfo& c) { return c.Path == path && IsAdapter(c); });
  };
  // A known path counts as gone unless some adapter collection, of any usage, still sits at it.
  for (const std::string& path : known)
    if (!onBus(path))
      changes.push_back({NodeChange::Action::Removed, NodeChange::Kind::Settings, path});
  for (const HidCollectionInfo& c : collections) {
    const bool said = std::any_of(changes.begin(), changes.end(),
                                  [&](const NodeChange& change) { return change.Path == c.Path; });
    // An adapter is known by its settings collection's path; its mouse
    // collection at a path of its own (as on Windows) is no new adapter.
    const bool settings = c.UsagePage == kSettingsUsagePage && c.Usage == kSettingsUsage;
    if (IsAdapter(c) && settings && !said &&
        std::find(known.begin(), known.end(), c.Path) == known.end())
      changes.push_back({NodeChange::Action::Added, NodeChange::Kind::Settings, c.Path});
  }
  return changes;
}

bool CloseAdapter(HidBus& bus, DeviceTable& table, const std::string& path) {
  bool closed = false;
  // The Entries check makes a freed table close nothing and return false; every open entry at path
  // is closed, not only the first.
  for (std::size_t i = 0; table.Entries && i < table.Count; ++i) {
    GunDevice& adapter = (*table.Entries)[i];
    if (adapter.DevicePath != path || adapter.DeviceHandle == kInvalidHandle) continue;
    CloseEntry(bus, adapter);
    closed = true;
  }
  return closed;
}

void ReleaseDevices(HidBus& bus, DeviceTable& table) {
  if (!table.Entries) return;
  for (std::size_t i = 0; i < table.Count; ++i) ReleaseEntry(bus, (*table.Entries)[i]);
}

void FreeDeviceTable(HidBus& bus, DeviceTable& table) {
  // CurrentDevice is cleared first because it points into the block that reset frees.
  table.CurrentDevice = nullptr;
  ReleaseDevices(bus, table);
  table.Entries.reset();
  table.Count = 0;
}

}  // namespace vantor
