/*
 * Each Start runs DiscoverAdapterAt for one path on its own thread: the entry is listed under
 * m_lock before the thread starts, and the thread stores its result and sets Finished under that
 * lock, then calls wake. TakeDone, on the loop's thread, moves finished entries out, joins them
 * and returns the results of those not forgotten. A forgotten read still runs to its end, and its
 * result is destroyed in TakeDone. The destructor joins every thread still listed.
 */
#include "tools/vantorctl/adapter_reads.h"

#include <algorithm>

namespace vantor::cli {

AdapterReads::AdapterReads(HidBus& bus, std::function<void()> wake)
    : m_bus(bus), m_wake(std::move(wake)) {}

AdapterReads::~AdapterReads() {
  for (const auto& read : m_running)
    if (read->Thread.joinable()) read->Thread.join();
}

void AdapterReads::Start(const std::string& path) {
  auto read = std::make_unique<Running>();
  read->Path = path;
  Running& running = *read;
  {
    std::lock_guard lock(m_lock);
    m_running.push_back(std::move(read));
  }
  // The thread holds a reference to its Running; the entry lives on the heap, so the reference
  // stays valid while m_running grows or is partitioned.
  running.Thread = std::thread([this, &running, path] {
    Done result;
    result.Path = path;
    result.Table = std::make_unique<OwnedDeviceTable>(m_bus);
    result.Read = DiscoverAdapterAt(m_bus, path, **result.Table, &result.Problems);
    {
      std::lock_guard lock(m_lock);
      running.Result = std::move(result);
      running.Finished = true;
    }
    m_wake();
  });
}

bool AdapterReads::Reading(const std::string& path) const {
  std::lock_guard lock(m_lock);
  return std::any_of(m_running.begin(), m_running.end(),
                     [&](const auto& read) { return read->Path == path && !read->Forgotten; });
}

void AdapterReads::Forget(const std::string& path) {
  std::lock_guard lock(m_lock);
  for (const auto& read : m_running)
    if (read->Path == path) read->Forgotten = true;
}

std::vector<AdapterReads::Done> AdapterReads::TakeDone() {
  std::vector<std::unique_ptr<Running>> finished;
  {
    std::lock_guard lock(m_lock);
    // stable_partition keeps the unfinished reads at the front in their original order and leaves
    // the finished ones at the end to be moved out.
    const auto firstFinished = std::stable_partition(
        m_running.begin(), m_running.end(), [](const auto& read) { return !read->Finished; });
    std::move(firstFinished, m_running.end(), std::back_inserter(finished));
    m_running.erase(firstFinished, m_running.end());
  }
  std::vector<Done> done;
  for (const auto& read : finished) {
    read->Thread.join();  // it has nothing left to do but wake the loop
    // A forgotten read's result is dropped here, which frees its table and what it opened.
    if (!read->Forgotten) done.push_back(std::move(read->Result));
  }
  return done;
}

}  // namespace vantor::cli
