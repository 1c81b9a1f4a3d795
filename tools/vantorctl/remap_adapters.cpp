/*
 * Keeps the numbered list of adapters that remap types for and changes it as adapters are plugged
 * in or pulled out. The constructor lists the adapters of the session's table and has their mice
 * watched. After that, OnNodeChanges sends hidraw nodes to Add or Remove. Add reads a new adapter
 * into a table of its own, either at once or through AdapterReads and OnReadsDone, and Adopt
 * numbers it, announces it and watches its mouse. m_listed mirrors m_adapters in number order and
 * is rebuilt under the router's device lock. Remove releases the adapter's keys before closing it,
 * and frees its own table once no adapter uses it.
 */
#include "tools/vantorctl/remap_adapters.h"

#include <algorithm>
#include <ostream>

#include "device/discovery.h"
#include "device/listed_adapters.h"
#include "device/settings_fields.h"
#include "input/key_table.h"

namespace vantor::cli {
namespace {

// The Keys Mapping page's captions of ButtonRemap1..6.
constexpr std::string_view kRemapCaptions[kRemapCount] = {"Button 1", "Button 2", "Button 3",
                                                          "Button 4", "Button 5", "Wheel Up/Down"};

// "(/dev/hidraw3, usb-0000:00:14.0-2)"
std::string Whereabouts(const GunDevice& adapter) {
  // Without a port path only the device path shows, as "(/dev/hidraw3)".
  return "(" + adapter.DevicePath + (adapter.PortPath.empty() ? "" : ", " + adapter.PortPath) + ")";
}

}  // namespace

RemapAdapters::RemapAdapters(HidBus& bus, DeviceTable& table, MouseSource& mice, KeySink& keys,
                             std::ostream& out, std::ostream& err)
    : m_bus(bus), m_mice(mice), m_out(out), m_err(err), m_router(*this, keys) {
  // FreeNumber runs on a list that is still growing, so the session's adapters get 1, 2, 3 in
  // table order.
  for (GunDevice* adapter : ListedAdapters(table)) List(adapter, &table);
  // m_listed must be filled before the mice are told which adapters to watch.
  RelistUnderLock();
  m_mice.WatchAdapters(m_listed);
  for (const std::string& notice : m_mice.Notices()) m_err << notice << '\n';
  // WatchAdapters covered every adapter listed at start, so a later event node never makes Watch
  // open any of them again.
  for (Adapter& adapter : m_adapters) adapter.Watched = true;
}

RemapAdapters::~RemapAdapters() {
  // Keys go up while the adapters are still listed and their tables still open.
  m_router.ReleaseHeldKeys();
  m_reads.reset();
  m_ownTables.clear();
}

void RemapAdapters::List(GunDevice* adapter, DeviceTable* table) {
  m_adapters.push_back({FreeNumber(), adapter, table, false});
}

// The lowest number no adapter has: one replugged alone gets its number back.
std::size_t RemapAdapters::FreeNumber() const {
  // With numbers 1 and 3 taken, n = 1 is held, n = 2 is free and is returned; the loop always ends
  // because the list is finite.
  for (std::size_t n = 1;; ++n)
    if (std::none_of(m_adapters.begin(), m_adapters.end(),
                     [n](const Adapter& a) { return a.Number == n; }))
      return n;
}

void RemapAdapters::RelistUnderLock() {
  // Sorting by number keeps m_listed, and so CurrentDevice, in "Zel Vantor N" order even after a
  // replug takes a lower number.
  std::sort(m_adapters.begin(), m_adapters.end(),
            [](const Adapter& a, const Adapter& b) { return a.Number < b.Number; });
  // The router reads m_listed through DeviceListView, so it must never see the list half rebuilt.
  std::lock_guard lock(m_router.DeviceLock());
  m_listed.clear();
  for (const Adapter& adapter : m_adapters) m_listed.push_back(adapter.Entry);
}

std::string KeysTypedText(const GunSettings& settings) {
  std::string text;
  for (std::size_t r = 0; r < kRemapCount; ++r)
    text += (r ? ", " : "") + std::string(kRemapCaptions[r]) + ' ' +
            std::string(KeyNameFromCode(settings.*kButtonRemapFields[r]));
  return text;
}

void RemapAdapters::PrintRemapsOf(const Adapter& adapter) const {
  m_out << ' ' << KeysTypedText(adapter.Entry->Settings);
}

void RemapAdapters::PrintRemaps() const {
  for (const Adapter& adapter : m_adapters) {
    m_out << AdapterDisplayName(adapter.Number) << ':';
    PrintRemapsOf(adapter);
    m_out << '\n';
  }
}

void RemapAdapters::OnListed(ListedHandler handler) {
  m_onListed = std::move(handler);
  // A handler set late still hears of every adapter already listed.
  if (m_onListed)
    for (const Adapter& adapter : m_adapters) m_onListed(*adapter.Entry, adapter.Number, true);
}

GunDevice* RemapAdapters::Numbered(std::size_t number) const {
  for (const Adapter& adapter : m_adapters)
    if (adapter.Number == number) return adapter.Entry;
  return nullptr;
}

void RemapAdapters::OnNodeChanges(const std::vector<NodeChange>& changes) {
  for (const NodeChange& change : changes) {
    if (change.What == NodeChange::Action::Rescan) {
      // A rescan compares the bus with the paths already listed and feeds the resulting changes
      // back through this method, then retries watching any adapter whose mouse is not yet
      // watched.
      std::vector<std::string> known;
      for (const Adapter& adapter : m_adapters) known.push_back(adapter.Entry->DevicePath);
      OnNodeChanges(ChangesSince(m_bus, known));
      for (Adapter& adapter : m_adapters)
        if (!adapter.Watched) Watch(adapter);
    } else if (change.Node == NodeChange::Kind::Settings) {
      if (change.What == NodeChange::Action::Added)
        Add(change.Path);
      else
        Remove(change.Path);
    } else if (change.What == NodeChange::Action::Added) {
      // An event node, of an adapter or of any other device: only the
      // adapters' own nodes are looked for and opened.
      for (Adapter& adapter : m_adapters)
        if (!adapter.Watched) Watch(adapter);
    }
  }
}

void RemapAdapters::ReadOffTheLoop(std::function<void()> wake) {
  m_reads = std::make_unique<AdapterReads>(m_bus, std::move(wake));
}

void RemapAdapters::OnReadsDone() {
  if (!m_reads) return;
  for (AdapterReads::Done& done : m_reads->TakeDone()) Adopt(std::move(done));
}

void RemapAdapters::Add(const std::string& path) {
  if (std::any_of(m_adapters.begin(), m_adapters.end(),
                  [&](const Adapter& a) { return a.Entry->DevicePath == path; }))
    return;
  // With reads off the loop, a path already being read is not started twice; its result arrives
  // later through OnReadsDone.
  if (m_reads) {
    if (!m_reads->Reading(path)) m_reads->Start(path);
    return;
  }
  AdapterReads::Done done;
  done.Path = path;
  done.Table = std::make_unique<OwnedDeviceTable>(m_bus);
  done.Read = DiscoverAdapterAt(m_bus, path, **done.Table, &done.Problems);
  Adopt(std::move(done));
}

void RemapAdapters::Adopt(AdapterReads::Done done) {
  // An adapter is listed once, whatever order its node's events came in.
  if (std::any_of(m_adapters.begin(), m_adapters.end(),
                  [&](const Adapter& a) { return a.Entry->DevicePath == done.Path; }))
    return;
  for (const DeviceProblem& notice : done.Problems) m_err << DescribeProblem(notice) << std::endl;
  const std::vector<GunDevice*> found = ListedAdapters(**done.Table);
  // Another device's node, or an adapter that could not be read.
  if (!done.Read || found.empty() || m_adapters.size() + found.size() > kMaxEntries) {
    if (done.Read && !found.empty())
      m_err << "An adapter was plugged in at " << done.Path << ", but no more than " << kMaxEntries
            << " are typed for." << std::endl;
    return;
  }
  // Every adapter found at the path shares the one owned table, which is kept alive in
  // m_ownTables.
  for (GunDevice* adapter : found) List(adapter, &**done.Table);
  m_ownTables.push_back(std::move(done.Table));
  RelistUnderLock();
  for (Adapter& adapter : m_adapters) {
    // Only the adapters just found are announced, watched and passed to the handler, each under
    // the number it got after sorting.
    if (std::find(found.begin(), found.end(), adapter.Entry) == found.end()) continue;
    m_out << AdapterDisplayName(adapter.Number) << " was plugged in " << Whereabouts(*adapter.Entry)
          << ':';
    PrintRemapsOf(adapter);
    m_out << std::endl;
    Watch(adapter);
    if (m_onListed) m_onListed(*adapter.Entry, adapter.Number, true);
  }
}

void RemapAdapters::Watch(Adapter& adapter) {
  std::string notice;
  // Watched stays false when AlsoWatch fails, so the next added event node or rescan tries again.
  adapter.Watched = m_mice.AlsoWatch(*adapter.Entry, notice);
  if (!notice.empty()) {
    m_err << notice << std::endl;
    // Said once; the next event node may still be the adapter's own.
  }
}

void RemapAdapters::Remove(const std::string& path) {
  // A read still under way for the path is dropped so that it cannot list an adapter that is gone.
  if (m_reads) m_reads->Forget(path);
  const auto gone = std::find_if(m_adapters.begin(), m_adapters.end(),
                                 [&](const Adapter& a) { return a.Entry->DevicePath == path; });
  if (gone == m_adapters.end()) return;
  // Its keys go up while it is still listed, and nothing it sends is read
  // any more; then its handles close.
  m_mice.StopWatching(path, m_router);
  if (m_onListed) m_onListed(*gone->Entry, gone->Number, false);
  // The table is kept here because erasing gone invalidates the iterator.
  DeviceTable* const table = gone->Table;
  CloseAdapter(m_bus, *table, path);
  m_out << AdapterDisplayName(gone->Number) << " was unplugged " << Whereabouts(*gone->Entry) << '.'
        << std::endl;
  m_adapters.erase(gone);
  RelistUnderLock();
  // A table of its own goes with its last adapter.
  const auto own = std::find_if(m_ownTables.begin(), m_ownTables.end(),
                                [table](const auto& owner) { return &**owner == table; });
  // The session's table is never in m_ownTables, so only tables of adapters plugged in since are
  // freed, and only when none of their adapters remain.
  if (own != m_ownTables.end() &&
      std::none_of(m_adapters.begin(), m_adapters.end(),
                   [table](const Adapter& a) { return a.Table == table; })) {
    m_ownTables.erase(own);
  }
}

}  // namespace vantor::cli
