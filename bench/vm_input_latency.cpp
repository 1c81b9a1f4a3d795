// How long a gun button takes to become a key, on a real kernel (run inside
// the test VM): from the adapter's input report written to uhid to the key
// event readable on the panel's uinput keyboard, over 3,000 reports. The
// same run measures the bare kernel path the panel cannot avoid, uhid to
// evdev followed by uinput to evdev in one thread with nothing between
// them, and the leanest remapper packaged for Debian doing the same job:
// interception-tools' `interception -g NODE | uinput -d NODE`, which grabs
// the gun's node and re-emits its events through a uinput clone. It prints
// what the panel adds over the bare path as a ratio of what the peer adds
// (a guard: the program fails above 0.5x at p50 or at the p99 of the
// samples under 1 ms, in three whole measurements in a row) and of one bare
// uinput hop (a goal of 0.5x at p50, reported only). It fails as well when
// a report gets lost.
//
// Besides the table, one line per path, "vm.latency.NAME p50 p99 stalls
// count", and its samples, "samples vm.latency.NAME us...", for
// scripts/plot-latency.
#include <fcntl.h>
#include <linux/input.h>
#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "device/discovery.h"
#include "device/linux/hidraw_bus.h"
#include "device/listed_adapters.h"
#include "device/owned_device_table.h"
#include "input/device_list_view.h"
#include "input/input_router.h"
#include "input/key_table.h"
#include "input/linux/hidraw_mouse_source.h"
#include "input/linux/uinput_keyboard.h"
#include "tools/vantor-emu/adapter_nodes.h"
#include "tools/vantor-emu/uhid_adapter.h"

namespace {

using namespace vantor;
using Clock = std::chrono::steady_clock;

// A p99 of 1,000 samples rests on its top ten, which came out up to 30 us apart
// between two runs of the same code in one measurement; three times as many
// make the guard's p99 a figure of the path rather than of a few samples.
constexpr int kReports = 3000;
// The paths take turns in rounds, so that a change in the host's load
// (qemu shares it) falls on all of them alike.
constexpr int kRounds = 30;
constexpr int kPerRound = kReports / kRounds;  // even: every round ends with the button up
// Reports not kept at the start of the run and of every round (a fresh
// reader thread and fresh nodes are slow the first time); even, like
// kPerRound.
constexpr int kWarmUp = 20, kRoundWarmUp = 4;
constexpr int kEventWaitMs = 1000;
constexpr auto kNodeWait = std::chrono::seconds(3);
// Added latency of the panel over that of the peer, at p50 and p99.
constexpr double kPeerGuard = 0.5;
// Added latency of the panel over one bare uinput hop, at p50.
constexpr double kHopGoal = 0.5;
// Whole measurements before a missed guard fails the program.
constexpr int kAttempts = 3;
constexpr const char* kPeerInterception = "/bin/interception";
constexpr const char* kPeerUinput = "/bin/uinput";

struct Percentiles {
  double P50 = 0, P99 = 0;  // microseconds
  // Samples above 1 ms: qemu's CPU thread preempted on a busy host, which
  // the p99 of a few hundred microseconds cannot tell from our own delays.
  long Stalls = 0;
  // The p99 of the samples without those: the guard's p99, which the
  // host's stalls, falling on the paths at random, would make a lottery.
  double P99Calm = 0;
};

constexpr double kStallMicroseconds = 1000;

Percentiles Summarise(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  const auto calm = static_cast<std::size_t>(
      std::upper_bound(samples.begin(), samples.end(), kStallMicroseconds) - samples.begin());
  const long stalls = static_cast<long>(samples.size() - calm);
  return {samples[samples.size() / 2], samples[samples.size() * 99 / 100], stalls,
          calm ? samples[calm * 99 / 100] : samples.back()};
}

// Reads fd until the end of the next frame that carries an event of type
// and code; false when none comes in time.
bool AwaitFrameWith(int fd, std::uint16_t type, std::uint16_t code) {
  bool seen = false;
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, kEventWaitMs) <= 0) return false;
    input_event e;
    while (::read(fd, &e, sizeof e) == static_cast<ssize_t>(sizeof e)) {
      if (e.type == type && e.code == code) seen = true;
      if (seen && e.type == EV_SYN && e.code == SYN_REPORT) return true;
    }
  }
}

// One way from a cause to an event readable on a node.
struct Path {
  const char* What;
  std::uint16_t Type, Code;  // of the event that ends a sample
  std::function<bool(int)> Cause;
  std::vector<double> Samples;  // microseconds
};

// Times path.Cause until fd shows its frame, count times; the first
// warmUp are not kept.
bool Measure(Path& path, int fd, int count, int warmUp = 0) {
  for (int i = 0; i < count; ++i) {
    const auto start = Clock::now();
    if (!path.Cause(i) || !AwaitFrameWith(fd, path.Type, path.Code)) {
      std::fprintf(stderr, "latency: %s: report %d got lost\n", path.What, i);
      return false;
    }
    if (i >= warmUp)
      path.Samples.push_back(
          std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  return true;
}

// The panel's input loop on its own thread, as in the panel's main loop:
// waits on the adapters' mice and routes what they report.
class PanelInputLoop {
 public:
  PanelInputLoop(MouseSource& mice, MouseReportHandler& router)
      : m_mice(mice),
        m_router(router),
        m_stop(::eventfd(0, EFD_CLOEXEC)),
        m_thread([this] { Run(); }) {}
  ~PanelInputLoop() {
    const std::uint64_t one = 1;
    [[maybe_unused]] auto n = ::write(m_stop, &one, sizeof one);
    m_thread.join();
    ::close(m_stop);
  }

 private:
  void Run() {
    for (;;) {
      std::vector<pollfd> fds{{m_stop, POLLIN, 0}};
      for (int fd : m_mice.Fds()) fds.push_back({fd, POLLIN, 0});
      if (::poll(fds.data(), fds.size(), -1) < 0) continue;
      if (fds[0].revents) return;
      for (std::size_t i = 1; i < fds.size(); ++i)
        if (fds[i].revents) m_mice.ReadReady(fds[i].fd, m_router);
    }
  }
  MouseSource& m_mice;
  MouseReportHandler& m_router;
  int m_stop;
  std::thread m_thread;
};

int OpenNode(const std::string& path) {
  return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

std::string FirstLine(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

// The peer's pipeline, `interception -g NODE | uinput -d NODE`, as two
// children of this program joined by a pipe: both are waited for when it
// ends, so the grab has gone before the next round opens the gun's node.
class PeerPipeline {
 public:
  explicit PeerPipeline(const std::string& eventNode) : m_node(eventNode) {
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return;
    m_grabber = Start(kPeerInterception, "-g", -1, pipeFds[1]);
    m_cloner = Start(kPeerUinput, "-d", pipeFds[0], -1);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
  }
  ~PeerPipeline() {
    for (const pid_t pid : {m_grabber, m_cloner}) {
      if (pid <= 0) continue;
      ::kill(pid, SIGTERM);
      int status = 0;
      ::waitpid(pid, &status, 0);
    }
  }
  PeerPipeline(const PeerPipeline&) = delete;
  PeerPipeline& operator=(const PeerPipeline&) = delete;

  // The event node of the clone: an input device of the gun's name that
  // is not the gun's own node.
  std::optional<std::string> WaitForClone(const std::string& original) const {
    const std::string name = FirstLine(
        "/sys/class/input/" + std::filesystem::path(original).filename().string() + "/device/name");
    const auto deadline = Clock::now() + kNodeWait;
    while (m_grabber > 0 && m_cloner > 0 && Clock::now() < deadline) {
      std::error_code ec;
      for (const auto& entry : std::filesystem::directory_iterator("/sys/class/input", ec)) {
        const std::string node = entry.path().filename().string();
        const std::string dev = "/dev/input/" + node;
        if (node.rfind("event", 0) == 0 && dev != original &&
            FirstLine(entry.path() / "device" / "name") == name && std::filesystem::exists(dev))
          return dev;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
  }

 private:
  // Runs program with the option and the node, reading from in and writing
  // to out where they are given. Everything the child uses is made before
  // the fork: the emulator's thread may hold the heap's lock at that
  // moment, and the child must not allocate.
  pid_t Start(const char* program, const char* option, int in, int out) const {
    const char* argv[] = {program, option, m_node.c_str(), nullptr};
    const pid_t pid = ::fork();
    if (pid == 0) {
      if ((in >= 0 && ::dup2(in, STDIN_FILENO) < 0) || (out >= 0 && ::dup2(out, STDOUT_FILENO) < 0))
        ::_exit(127);
      ::execv(program, const_cast<char* const*>(argv));
      ::_exit(127);
    }
    return pid;
  }

  std::string m_node;
  pid_t m_grabber = -1, m_cloner = -1;
};

// The machine-readable line of one path, then its samples.
void PrintData(const char* name, const Percentiles& p, const std::vector<double>& samples) {
  std::printf("vm.latency.%s %.1f %.1f %ld %zu %.1f\n", name, p.P50, p.P99, p.Stalls,
              samples.size(), p.P99Calm);
  std::printf("samples vm.latency.%s", name);
  for (double us : samples) std::printf(" %.0f", us);
  std::printf("\n");
}

void PrintRow(const char* what, const Percentiles& p, bool withStalls = true) {
  std::printf("latency: %-36s %8.0f %8.0f %8.0f", what, p.P50, p.P99, p.P99Calm);
  if (withStalls) std::printf(" %8ld", p.Stalls);
  std::printf("\n");
}

// Prints the ratios, and on the last attempt or once the guard is met the
// whole table and the machine-readable lines; true when the guard is met.
bool PrintFigures(const Path& uhidToEvdev, const Path& uinputToEvdev, const Path& bare,
                  const Path& peer, const Path& panel, bool last) {
  const Percentiles barePath = Summarise(bare.Samples), panelPath = Summarise(panel.Samples);
  const Percentiles peerPath = Summarise(peer.Samples), uhidHop = Summarise(uhidToEvdev.Samples);
  const Percentiles uinputHop = Summarise(uinputToEvdev.Samples);
  auto over = [](const Percentiles& path, const Percentiles& base) {
    return Percentiles{path.P50 - base.P50, path.P99 - base.P99, 0, path.P99Calm - base.P99Calm};
  };
  const Percentiles added = over(panelPath, barePath), peerAdded = over(peerPath, barePath);
  const double peerP50 = added.P50 / peerAdded.P50, peerP99 = added.P99Calm / peerAdded.P99Calm;
  const bool guarded =
      peerAdded.P50 > 0 && peerAdded.P99Calm > 0 && peerP50 <= kPeerGuard && peerP99 <= kPeerGuard;
  if (!last && !guarded) {
    std::printf(
        "latency: added by the panel / added by the peer: p50 %.2fx, p99<1ms %.2fx"
        " (guard <= %.1fx: NOT MET)\n",
        peerP50, peerP99, kPeerGuard);
    return false;
  }
  std::printf("latency: %-36s %8s %8s %8s %8s\n",
              (std::to_string(kReports) + " reports, microseconds").c_str(), "p50", "p99",
              "p99<1ms", ">1 ms");
  PrintRow("uhid write -> evdev read", uhidHop);
  PrintRow("uinput write -> evdev read", uinputHop);
  PrintRow("bare path: both in a row", barePath);
  PrintRow("peer: interception | uinput", peerPath);
  PrintRow("uhid -> panel -> uinput key read", panelPath);
  PrintRow("added by the peer", peerAdded, false);
  PrintRow("added by the panel", added, false);
  std::printf(
      "latency: added by the panel / added by the peer: p50 %.2fx, p99<1ms %.2fx (guard <= %.1fx: "
      "%s);"
      " p99 of all %.2fx\n",
      peerP50, peerP99, kPeerGuard, guarded ? "met" : "NOT MET", added.P99 / peerAdded.P99);
  const double hop = added.P50 / uinputHop.P50;
  std::printf("latency: added by the panel / one uinput hop: p50 %.2fx (goal <= %.1fx: %s)\n", hop,
              kHopGoal, hop <= kHopGoal ? "met" : "not met");
  std::printf("latency: added over bare: p50 %.2fx, p99 %.2fx\n", added.P50 / barePath.P50,
              added.P99 / barePath.P99);
  PrintData("uhid_hop", uhidHop, uhidToEvdev.Samples);
  PrintData("uinput_hop", uinputHop, uinputToEvdev.Samples);
  PrintData("bare", barePath, bare.Samples);
  PrintData("peer", peerPath, peer.Samples);
  PrintData("panel", panelPath, panel.Samples);
  return guarded;
}

}  // namespace

int main() {
  std::string error;
  const int uhid = emu::OpenUhid(error);
  if (uhid < 0) return std::fprintf(stderr, "latency: %s\n", error.c_str()), 1;
  GunSettings settings = ProfileDefaultSettings();
  settings.ButtonRemap1 = KeyCodeFromName("Space");
  emu::EmulatorOptions options;
  options.Initial = EncodeSettingsReport(settings);
  emu::UhidAdapter adapter(uhid, options);
  if (!adapter.Plug(error)) return std::fprintf(stderr, "latency: %s\n", error.c_str()), 1;
  const auto nodes = emu::WaitForAdapterNodes(adapter.Uniq(), kNodeWait);
  UinputKeyboard keyboard;
  const auto keyboardPath = emu::WaitForInputNodeNamed(kVirtualKeyboardName, kNodeWait);
  if (!nodes || !keyboard.KeyPressesOn() || !keyboardPath)
    return std::fprintf(stderr, "latency: no adapter or keyboard node\n"), 1;
  const int keyboardNode = OpenNode(*keyboardPath);

  // Button 1 goes down and up in turn, so every report changes something.
  auto toggleButton = [&](int i) {
    return adapter.SendMouse({static_cast<std::uint8_t>(i % 2 == 0 ? 1 : 0)});
  };
  const auto space = KeystrokeForCode(settings.ButtonRemap1);

  auto typeSpace = [&](int i) {
    if (i % 2 == 0)
      keyboard.SendKeyDown(space->VirtualKey, space->ScanCode, space->Extended);
    else
      keyboard.SendKeyUp(space->VirtualKey, space->ScanCode, space->Extended);
    return true;
  };

  Path uhidToEvdev{"uhid -> evdev", EV_KEY, BTN_LEFT, toggleButton, {}};
  Path uinputToEvdev{"uinput -> evdev", EV_KEY, KEY_SPACE, typeSpace, {}};
  Path bare{"bare path", EV_KEY, KEY_SPACE, nullptr, {}};
  Path panel{"uhid -> panel -> uinput", EV_KEY, KEY_SPACE, toggleButton, {}};
  Path peer{"uhid -> interception | uinput", EV_KEY, BTN_LEFT, toggleButton, {}};
  if (::access(kPeerInterception, X_OK) != 0 || ::access(kPeerUinput, X_OK) != 0)
    return std::fprintf(stderr, "latency: the peer (%s, %s) is not in the VM\n", kPeerInterception,
                        kPeerUinput),
           1;

  HidrawBus bus;
  OwnedDeviceTable table(bus);
  bool ok = DiscoverDevices(bus, *table);
  const std::vector<GunDevice*> listed = ListedAdapters(*table);
  ok = ok && listed.size() == 1;
  // All paths, in rounds; false when a report got lost.
  auto measureAll = [&] {
    for (Path* path : {&uhidToEvdev, &uinputToEvdev, &bare, &panel, &peer}) path->Samples.clear();
    for (int round = 0; ok && round < kRounds; ++round) {
      const int warmUp = round == 0 ? kWarmUp : kRoundWarmUp;
      {
        const int mouseNode = OpenNode(nodes->Event);
        // Both in a row, as a program with no work of its own between them.
        bare.Cause = [&](int i) {
          return toggleButton(i) && AwaitFrameWith(mouseNode, EV_KEY, BTN_LEFT) && typeSpace(i);
        };
        ok = Measure(uhidToEvdev, mouseNode, kPerRound + warmUp, warmUp) &&
             Measure(uinputToEvdev, keyboardNode, kPerRound + warmUp, warmUp) &&
             Measure(bare, keyboardNode, kPerRound + warmUp, warmUp);
        ::close(mouseNode);
      }
      // The panel listens only now, so it adds no work to the bare path.
      HidrawMouseSource mice;
      mice.WatchAdapters(listed);
      FixedDeviceList list(listed, listed.front());
      InputRouter router(list, keyboard);
      {
        PanelInputLoop loop(mice, router);
        ok = ok && Measure(panel, keyboardNode, kPerRound + warmUp, warmUp);
      }
      // The peer grabs the gun's node, so it runs on its own: the panel's
      // reader is gone by now, and the peer is gone before the next round.
      if (!ok) break;
      PeerPipeline pipeline(nodes->Event);
      const auto clone = pipeline.WaitForClone(nodes->Event);
      const int cloneNode = clone ? OpenNode(*clone) : -1;
      if (cloneNode < 0) {
        std::fprintf(stderr, "latency: the peer made no clone of %s\n", nodes->Event.c_str());
        ok = false;
        break;
      }
      ok = Measure(peer, cloneNode, kPerRound + warmUp, warmUp);
      ::close(cloneNode);
    }
    return ok;
  };

  // A guard missed once may be the host's load falling on the panel's
  // rounds; the panel being slower than that misses it every time.
  bool guarded = false;
  for (int attempt = 1; ok && attempt <= kAttempts; ++attempt) {
    if (!measureAll()) break;
    guarded = PrintFigures(uhidToEvdev, uinputToEvdev, bare, peer, panel, attempt == kAttempts);
    if (guarded) break;
    if (attempt < kAttempts)
      std::printf("latency: attempt %d of %d missed the guard; measuring again\n", attempt,
                  kAttempts);
  }
  ::close(keyboardNode);
  if (!ok) return 1;
  return guarded ? 0 : 1;
}
