// Builds the device table from the collections on the bus, and gives back
// what it took.
#pragma once

#include <string>
#include <vector>

#include "device/gun_device.h"
#include "device/hid_bus.h"
#include "device/hotplug_monitor.h"

namespace vantor {

// What went wrong with an adapter collection that was there.
enum class ProblemKind {
  CannotOpen,   // Error says why
  NoAnswer,     // the settings request timed out
  Refused,      // the adapter refused the settings request
  ShortAnswer,  // it answered with fewer bytes than report 2 has
};

// An adapter collection that was there but could not be used.
struct DeviceProblem {
  std::string Path;
  int Error = 0;  // the system's error number (EACCES), for CannotOpen
  ProblemKind Kind = ProblemKind::CannotOpen;
  // For CannotOpen: the bus's words for Error, and the remedy.
  std::string Reason = {};
};

// "Adapter at /dev/hidraw3 cannot be opened: " and the bus's reason and
// remedy (HidBus::DescribeOpenError); "Adapter at
// /dev/hidraw2 did not answer the settings request within 5 s."; "Adapter
// at /dev/hidraw2 refused the settings request."
std::string DescribeProblem(const DeviceProblem& problem);

// The order in which adapters are numbered: by port path (PortPathLess), so
// that a gun keeps its number while it keeps its port; collections without
// a port path follow in the bus's order.
void OrderByPort(std::vector<HidCollectionInfo>& collections);

// Opens every collection with the adapter's IDs, at most kMaxEntries of
// them, in port order (OrderByPort), and reads the settings of each settings
// collection. Collections of other devices are never opened. A table held
// before is freed first (FreeDeviceTable): its handles closed, no current
// device. True when the enumeration ran to its end or to the entry limit; on
// false (the bus could not list, an adapter collection could not be opened,
// a settings read failed) there is no table, and every opened handle is
// closed again. The adapter collection that stopped it, and why, is added to
// problems when it is given.
bool DiscoverDevices(HidBus& bus, DeviceTable& table,
                     std::vector<DeviceProblem>* problems = nullptr);

// Whether the bus lists a collection with the adapter's IDs at path; never
// opens anything.
bool IsAdapterPath(HidBus& bus, const std::string& path);

// The settings nodes that came and went since the program last knew them:
// Removed for each of known no longer an adapter on the bus (gone, or its
// node now another device's), Added for each adapter
// path on the bus not among known. What a Rescan stands for; nothing when
// the bus cannot list.
std::vector<NodeChange> ChangesSince(HidBus& bus, const std::vector<std::string>& known);

// Closes the handles of the entries of the adapter at path (its node went
// away), keeping the entries and their settings as they are: the table
// stays until its owner frees it. True when a handle was open.
bool CloseAdapter(HidBus& bus, DeviceTable& table, const std::string& path);

// Discovery, as DiscoverDevices, of the collections at path alone (one
// adapter plugged in): the other collections on the bus are neither
// opened nor counted.
bool DiscoverAdapterAt(HidBus& bus, const std::string& path, DeviceTable& table,
                       std::vector<DeviceProblem>* problems = nullptr);

// Closes every valid entry's handle and forgets its path; leaves Entries,
// Count and CurrentDevice for the caller.
void ReleaseDevices(HidBus& bus, DeviceTable& table);

// The whole tear-down of a table: no current device, entries released,
// block freed. Its owner (OwnedDeviceTable) does it, and discovery before it
// fills a table again.
void FreeDeviceTable(HidBus& bus, DeviceTable& table);

}  // namespace vantor
