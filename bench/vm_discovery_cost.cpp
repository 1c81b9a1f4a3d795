// What finding the adapters costs on a real kernel (run inside the test
// VM): DiscoverDevices over four emulated adapters against
// - hidapi doing the same (vm_hidapi_rounds: list the adapter's IDs, open
//   each settings collection, read report 2 once), what a program would
//   use instead (goal: at most 1.0x at p50);
// - the least any program must spend: one HIDIOCGFEATURE round trip to
//   each adapter on a node already open, plus the cheapest listing of the
//   hidraw nodes (one readdir, and one readlink of each node's device)
//   (goal: at most 1.5x at p50).
// All take turns, 50 times each. A timed program that fails only when
// discovery, a round trip or the peer fails.
//
// Besides the table, one line per measure, "vm.discovery.NAME p50 p99
// stalls count", and its samples, "samples vm.discovery.NAME us...".
#include <dirent.h>
#include <fcntl.h>
#include <linux/hidraw.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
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
constexpr double kGoalPeer = 1.0, kGoalLeast = 1.5;
constexpr double kStallMicroseconds = 1000;
constexpr auto kNodeWait = std::chrono::seconds(3);

double Microseconds(Clock::time_point since) {
  return std::chrono::duration<double, std::micro>(Clock::now() - since).count();
}

void Print(const char* what, const char* name, std::vector<double> samples) {
  std::vector<double> sorted = samples;
  std::sort(sorted.begin(), sorted.end());
  const double p50 = sorted[sorted.size() / 2], p99 = sorted[sorted.size() * 99 / 100];
  const long stalls =
      sorted.end() - std::upper_bound(sorted.begin(), sorted.end(), kStallMicroseconds);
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

// The cheapest listing of the hidraw nodes that still tells an adapter's
// from another device's: the class folder read once, and each node's
// device link (its name holds the bus, vendor and product). False when
// sysfs cannot be read.
bool CheapestListing(int& nodes) {
  nodes = 0;
  DIR* dir = ::opendir("/sys/class/hidraw");
  if (!dir) return false;
  char target[256];
  while (const dirent* entry = ::readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    const std::string link = std::string("/sys/class/hidraw/") + entry->d_name + "/device";
    if (::readlink(link.c_str(), target, sizeof target) > 0) ++nodes;
  }
  ::closedir(dir);
  return true;
}

// vm_hidapi_rounds, started once and asked for one round at a time.
class HidapiPeer {
 public:
  HidapiPeer() {
    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
    m_pid = ::fork();
    if (m_pid == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      ::execlp("vm_hidapi_rounds", "vm_hidapi_rounds", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    m_ask = in[1];
    m_answers = ::fdopen(out[0], "r");
  }
  ~HidapiPeer() {
    if (m_ask >= 0) ::close(m_ask);
    if (m_answers) std::fclose(m_answers);
    if (m_pid > 0) ::waitpid(m_pid, nullptr, 0);
  }
  // The microseconds of one round; nothing when it failed or read fewer
  // than adapters.
  std::optional<double> Round(int adapters) {
    if (!m_answers || ::write(m_ask, "\n", 1) != 1) return std::nullopt;
    double us = 0;
    int read = 0;
    if (std::fscanf(m_answers, "%lf %d", &us, &read) != 2 || read < adapters) return std::nullopt;
    return us;
  }

 private:
  pid_t m_pid = -1;
  int m_ask = -1;
  std::FILE* m_answers = nullptr;
};

}  // namespace

int main() {
  std::vector<std::unique_ptr<emu::UhidAdapter>> adapters;
  std::vector<int> hidraw;
  for (int i = 0; i < kAdapters; ++i) {
    std::string error;
    const int uhid = emu::OpenUhid(error);
    if (uhid < 0) return std::fprintf(stderr, "discovery: %s\n", error.c_str()), 1;
    adapters.push_back(std::make_unique<emu::UhidAdapter>(uhid, emu::EmulatorOptions{}));
    if (!adapters.back()->Plug(error))
      return std::fprintf(stderr, "discovery: %s\n", error.c_str()), 1;
  }
  for (const auto& adapter : adapters) {
    const auto nodes = emu::WaitForAdapterNodes(adapter->Uniq(), kNodeWait);
    if (!nodes)
      return std::fprintf(stderr, "discovery: no node for adapter %s\n", adapter->Uniq().c_str()),
             1;
    hidraw.push_back(::open(nodes->Hidraw.c_str(), O_RDWR | O_CLOEXEC));
    if (hidraw.back() < 0)
      return std::fprintf(stderr, "discovery: cannot open %s\n", nodes->Hidraw.c_str()), 1;
  }

  HidrawBus bus;
  HidapiPeer peer;
  std::vector<double> discovery, roundTrips, enumerateTimes, openCloseTimes, peerTimes,
      listingTimes, leastTimes;
  for (int round = 0; round < kRounds + kWarmUp; ++round) {
    auto start = Clock::now();
    for (int fd : hidraw) {
      SettingsReport report{};
      report[0] = kSettingsReportId;
      if (::ioctl(fd, HIDIOCGFEATURE(report.size()), report.data()) !=
          static_cast<int>(report.size()))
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
    start = Clock::now();
    int nodes = 0;
    const bool cheap = CheapestListing(nodes);
    const double listing = Microseconds(start);
    if (!cheap || nodes < kAdapters)
      return std::fprintf(stderr, "discovery: the cheapest listing failed\n"), 1;
    const std::optional<double> hidapi = peer.Round(kAdapters);
    if (!hidapi) return std::fprintf(stderr, "discovery: hidapi (vm_hidapi_rounds) failed\n"), 1;
    if (round < kWarmUp) continue;
    peerTimes.push_back(*hidapi);
    listingTimes.push_back(listing);
    leastTimes.push_back(bare + listing);
    roundTrips.push_back(bare);
    discovery.push_back(discover);
    enumerateTimes.push_back(enumerate);
    openCloseTimes.push_back(openClose);
  }
  for (int fd : hidraw) ::close(fd);

  std::printf("discovery: %-40s %8s %8s %8s\n",
              (std::to_string(kRounds) + " rounds, microseconds").c_str(), "p50", "p99", ">1 ms");
  Print("4 bare HIDIOCGFEATURE round trips", "bare", roundTrips);
  Print("DiscoverDevices over 4 adapters", "panel", discovery);
  Print("  of which: listing the hidraw nodes", "enumerate", enumerateTimes);
  Print("  of which: opening, closing the nodes", "open_close", openCloseTimes);
  Print("the cheapest listing: readdir, readlinks", "cheapest_listing", listingTimes);
  Print("hidapi: enumerate, open, read, close", "hidapi", peerTimes);
  const double peerRatio = Median(discovery) / Median(peerTimes);
  std::printf("discovery: DiscoverDevices / hidapi: p50 %.2fx (goal <= %.1fx: %s)\n", peerRatio,
              kGoalPeer, peerRatio <= kGoalPeer ? "met" : "not met");
  const double leastRatio = Median(discovery) / Median(leastTimes);
  std::printf(
      "discovery: DiscoverDevices / (bare round trips + cheapest listing): p50 %.2fx (goal <= "
      "%.1fx: %s)\n",
      leastRatio, kGoalLeast, leastRatio <= kGoalLeast ? "met" : "not met");
  return 0;
}
