// Adapters plugged in while "remap" runs, each read on a thread of its own:
// an adapter slow to answer its settings request (the kernel waits up to
// 5 s for it) never holds up the keys of those already typing. The loop's
// thread starts a read and takes it back once it is done; the adapter is
// listed there, so every key still goes out from that one thread.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "device/discovery.h"
#include "device/hid_bus.h"
#include "device/owned_device_table.h"

namespace vantor::cli {

class AdapterReads {
 public:
  struct Done {
    std::string Path;
    std::unique_ptr<OwnedDeviceTable> Table;  // the adapter at Path alone
    bool Read = false;                        // as DiscoverAdapterAt says
    std::vector<DeviceProblem> Problems;
  };

  // wake runs on the reading thread each time a read is done: it tells the
  // loop to take it. The bus is used from both threads: it must allow that
  // (the hidraw bus keeps no state of its own).
  AdapterReads(HidBus& bus, std::function<void()> wake);
  // Waits for the reads still running (a silent adapter: up to the
  // kernel's 5 s) and closes what they opened.
  ~AdapterReads();
  AdapterReads(const AdapterReads&) = delete;
  AdapterReads& operator=(const AdapterReads&) = delete;

  void Start(const std::string& path);
  // A read of path runs and has not been forgotten.
  bool Reading(const std::string& path) const;
  // The node went while its read ran: what the read finds is dropped.
  void Forget(const std::string& path);
  // The reads done since the last call, forgotten ones left out (their
  // handles closed).
  std::vector<Done> TakeDone();

 private:
  struct Running {
    std::string Path;
    bool Forgotten = false;
    bool Finished = false;
    std::thread Thread;
    Done Result;
  };

  HidBus& m_bus;
  std::function<void()> m_wake;
  mutable std::mutex m_lock;  // over m_running's flags and results
  std::vector<std::unique_ptr<Running>> m_running;
};

}  // namespace vantor::cli
