// The adapters "remap" types for while it runs: those listed at start and
// those plugged in since. One pulled out goes at once: the keys it held go
// up, its event nodes and hidraw handles close. Each that comes or goes is
// said in one line.
#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "device/gun_device.h"
#include "device/hid_bus.h"
#include "device/hotplug_monitor.h"
#include "device/owned_device_table.h"
#include "input/device_list_view.h"
#include "input/input_router.h"
#include "input/key_sink.h"
#include "input/mouse_source.h"
#include "tools/vantorctl/adapter_reads.h"

namespace vantor::cli {

// The keys an adapter's buttons and wheel type, as Keys Mapping names
// them: "Button 1 Space, Button 2 nil, ..., Wheel Up/Down nil".
std::string KeysTypedText(const GunSettings& settings);

class RemapAdapters final : public DeviceListView {
 public:
  // The adapters of table (discovered at start, kept by its owner, which
  // frees it after this is gone) are numbered from 1 in list order and their
  // mice watched; the mice's notices go to err.
  RemapAdapters(HidBus& bus, DeviceTable& table, MouseSource& mice, KeySink& keys,
                std::ostream& out, std::ostream& err);
  // Every key still held goes up; then the tables of adapters plugged in
  // since are freed.
  ~RemapAdapters() override;
  RemapAdapters(const RemapAdapters&) = delete;
  RemapAdapters& operator=(const RemapAdapters&) = delete;

  // What the mice's reports go to.
  InputRouter& Router() { return m_router; }

  // "Zel Vantor 1: Button 1 Space, ..." for each adapter.
  void PrintRemaps() const;

  // An adapter's hidraw node appeared: it is read and typed for, and watched
  // once its event node is there (now or with a later change); the node of
  // another device is never opened. Its node went: the adapter goes.
  void OnNodeChanges(const std::vector<NodeChange>& changes);

  // From now on an adapter plugged in is read on a thread of its own, and
  // listed when the loop calls OnReadsDone after wake; until then it is
  // read at once, on the caller's thread.
  void ReadOffTheLoop(std::function<void()> wake);
  void OnReadsDone();

  // Told of each adapter as it is listed, with its number (those listed
  // already at once), and as it goes: its keys are up by then, its entry
  // still there.
  using ListedHandler = std::function<void(GunDevice& adapter, std::size_t number, bool listed)>;
  void OnListed(ListedHandler handler);
  // The listed adapter of that number ("Zel Vantor N"), or null.
  GunDevice* Numbered(std::size_t number) const;

  // DeviceListView: the first adapter stands as the current device (there is
  // no pressed-button display to drive).
  std::span<GunDevice* const> ListedDevices() const override { return m_listed; }
  GunDevice* CurrentDevice() const override {
    return m_listed.empty() ? nullptr : m_listed.front();
  }

 private:
  struct Adapter {
    std::size_t Number = 0;        // "Zel Vantor N"
    GunDevice* Entry = nullptr;    // in Table
    DeviceTable* Table = nullptr;  // the session's, or one of m_ownTables
    bool Watched = false;          // its mouse is listened to
  };

  void Add(const std::string& path);
  void Adopt(AdapterReads::Done done);
  void Remove(const std::string& path);
  void Watch(Adapter& adapter);
  void List(GunDevice* adapter, DeviceTable* table);
  std::size_t FreeNumber() const;
  void PrintRemapsOf(const Adapter& adapter) const;
  void RelistUnderLock();

  HidBus& m_bus;
  MouseSource& m_mice;
  std::ostream& m_out;
  std::ostream& m_err;
  std::vector<Adapter> m_adapters;
  std::vector<std::unique_ptr<OwnedDeviceTable>> m_ownTables;  // of adapters plugged in since
  std::vector<GunDevice*> m_listed;                            // m_adapters' entries, in order
  InputRouter m_router;
  ListedHandler m_onListed;
  std::unique_ptr<AdapterReads> m_reads;  // goes first: its reads use the bus
};

}  // namespace vantor::cli
