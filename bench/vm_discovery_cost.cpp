// What finding the adapters costs on a real kernel (run inside the test
// VM): DiscoverDevices over four emulated adapters against the least any
// program must spend to learn their settings, one HIDIOCGFEATURE round trip
// to each adapter's emulator on a node already open. The two take turns,
// 50 times each, and the medians are compared (goal: at most 1.2x; a timed
// program that fails only when discovery or a round trip fails).
//
// Besides the table, one line per measure, "vm.discovery.NAME p50 p99
// stalls count", and its samples, "samples vm.discovery.NAME us...".
#include <fcntl.h>
#include <linux/hidraw.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "device/discovery.h"
#include "device/linux/hidraw_bus.h"
#include "device/owned_device_table.h"
#include "tools/vantor-emu/adapter_nodes.h"
#include "tools/vantor-emu/uhid_adapter.h"

namespace {

using namespace vantor;
using Clock = std::chrono::steady_clock;

constexpr int kAdapters = 4;
constexpr int kRounds = 50, kWarmUp = 3;
constexpr double kGoal = 1.2;
constexpr double kStallMicroseconds = 1000;
constexpr auto kNodeWait = std::chrono::seconds(3);

double Microseconds(Clock::time_point since) {
  return std::chrono::duration<double, std::micro>(Clock::now() - since).count();
}

void Print(const char* what, const char* name, std::vector<double> samples) {
  std::vector<double> sorted = samples;
  std::sort(sorted.begin(), sorted.end());
  const double p50 = sorted[sorted.size() / 2], p99 = sorted[sorted.size() * 99 / 100];
  const long stalls = sorted.end() - std::upper_bound(sorted.begin(), sorted.end(), kStallMicroseconds);
  std::printf("discovery: %-40s %8.0f %8.0f %8ld\n", what, p50, p99, stalls);
  std::printf("vm.discovery.%s %.1f %.1f %ld %zu\n", name, p50, p99, stalls, samples.size());
  std::printf("samples vm.discovery.%s", name);
  for (double us : samples) std::printf(" %.0f", us);
  std::printf("\n");
}

double Median(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

}  // namespace

int main() {
  std::vector<std::unique_ptr<emu::UhidAdapter>> adapters;
  std::vector<int> hidraw;
  for (int i = 0; i < kAdapters; ++i) {
    std::string error;
    const int uhid = emu::OpenUhid(error);
    if (uhid < 0) return std::fprintf(stderr, "discovery: %s\n", error.c_str()), 1;
    adapters.push_back(std::make_unique<emu::UhidAdapter>(uhid, emu::EmulatorOptions{}));
    if (!adapters.back()->Plug(error)) return std::fprintf(stderr, "discovery: %s\n", error.c_str()), 1;
  }
  for (const auto& adapter : adapters) {
    const auto nodes = emu::WaitForAdapterNodes(adapter->Uniq(), kNodeWait);
    if (!nodes) return std::fprintf(stderr, "discovery: no node for adapter %s\n", adapter->Uniq().c_str()), 1;
    hidraw.push_back(::open(nodes->Hidraw.c_str(), O_RDWR | O_CLOEXEC));
    if (hidraw.back() < 0) return std::fprintf(stderr, "discovery: cannot open %s\n", nodes->Hidraw.c_str()), 1;
  }

  HidrawBus bus;
  std::vector<double> discovery, roundTrips, enumerateTimes, openCloseTimes;
  for (int round = 0; round < kRounds + kWarmUp; ++round) {
    auto start = Clock::now();
    for (int fd : hidraw) {
      SettingsReport report{};
      report[0] = kSettingsReportId;
      if (::ioctl(fd, HIDIOCGFEATURE(report.size()), report.data()) != static_cast<int>(report.size()))
        return std::fprintf(stderr, "discovery: a bare round trip failed\n"), 1;
    }
    const double bare = Microseconds(start);

    OwnedDeviceTable table(bus);
    start = Clock::now();
    const bool found = DiscoverDevices(bus, *table);
    const double discover = Microseconds(start);
    const std::size_t count = table->Count;
    // Closed before the collections are opened one by one below.
    table.Free();
    if (!found || count < static_cast<std::size_t>(kAdapters))
      return std::fprintf(stderr, "discovery: found %zu of %d adapters\n", count, kAdapters), 1;
    // Where the time goes: the listing, then opening and closing each
    // adapter collection it names.
    start = Clock::now();
    std::vector<HidCollectionInfo> collections;
    const bool listed = bus.Enumerate(collections);
    const double enumerate = Microseconds(start);
    start = Clock::now();
    for (const HidCollectionInfo& c : collections)
      if (const HidHandle h = bus.Open(c.Path, nullptr); h != kInvalidHandle) bus.Close(h);
    const double openClose = Microseconds(start);
    if (!listed) return std::fprintf(stderr, "discovery: the listing failed\n"), 1;
    if (round < kWarmUp) continue;
    roundTrips.push_back(bare);
    discovery.push_back(discover);
    enumerateTimes.push_back(enumerate);
    openCloseTimes.push_back(openClose);
  }
  for (int fd : hidraw) ::close(fd);

  std::printf("discovery: %-40s %8s %8s %8s\n", (std::to_string(kRounds) + " rounds, microseconds").c_str(), "p50",
              "p99", ">1 ms");
  Print("4 bare HIDIOCGFEATURE round trips", "bare", roundTrips);
  Print("DiscoverDevices over 4 adapters", "panel", discovery);
  Print("  of which: listing the hidraw nodes", "enumerate", enumerateTimes);
  Print("  of which: opening, closing the nodes", "open_close", openCloseTimes);
  const double ratio = Median(discovery) / Median(roundTrips);
  std::printf("discovery: DiscoverDevices / bare round trips: p50 %.2fx (goal <= %.1fx: %s)\n", ratio, kGoal,
              ratio <= kGoal ? "met" : "not met");
  return 0;
}
