// The wait of "remap" on Linux: one poll loop on SIGINT, SIGTERM and SIGHUP
// (through a signalfd; a closed terminal ends it as Ctrl+C does) and on the
// descriptors of the adapters' mice.
#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ostream>
#include <vector>

#include "files/linux/unique_fd.h"
#include "tools/vantorctl/backends.h"

namespace vantor::cli {
namespace {

constexpr std::string_view kMouseGone =
    "An adapter's mouse went away; its buttons are no longer turned into keys.";
constexpr std::string_view kNoSignals = "Cannot wait for SIGINT and SIGTERM: ";
constexpr std::string_view kHowToStop = "Ctrl+C or SIGTERM";
constexpr std::size_t kMonitor = 1;  // where the loop waits on what
constexpr std::size_t kWake = 2;
constexpr std::size_t kFront = 3;
constexpr std::size_t kFirstMouse = 4;

// SIGINT, SIGTERM and SIGHUP arrive through a descriptor for as long as
// this lives.
class SignalLoop final : public RemapLoop {
 public:
  SignalLoop() {
    sigemptyset(&m_signals);
    sigaddset(&m_signals, SIGINT);
    sigaddset(&m_signals, SIGTERM);
    sigaddset(&m_signals, SIGHUP);
    if (::sigprocmask(SIG_BLOCK, &m_signals, &m_previous) != 0) return;
    m_fd.Reset(::signalfd(-1, &m_signals, SFD_CLOEXEC | SFD_NONBLOCK));
    if (!m_fd.IsOpen()) ::sigprocmask(SIG_SETMASK, &m_previous, nullptr);
  }
  ~SignalLoop() override {
    if (!m_fd.IsOpen()) return;
    m_fd.Reset();
    ::sigprocmask(SIG_SETMASK, &m_previous, nullptr);
  }
  SignalLoop(const SignalLoop&) = delete;
  SignalLoop& operator=(const SignalLoop&) = delete;

  bool Waiting() const { return m_fd.IsOpen(); }

  std::string_view HowToStop() const override { return kHowToStop; }

  void Run(MouseSource& source, MouseReportHandler& handler, std::ostream& err,
           const LoopSources& hotplug) override {
    DescriptorInput* mice = source.Descriptors();
    const int monitorFd = hotplug.Monitor ? hotplug.Monitor->Fd() : -1;
    const int wakeFd = hotplug.Wake ? hotplug.Wake->Fd() : -1;
    FrontSource* const front = hotplug.Front;
    const int frontFd = front ? front->Fd() : -1;
    const auto interval = front && frontFd < 0 ? front->Interval() : std::chrono::milliseconds(0);
    auto nextDispatch = std::chrono::steady_clock::now() + interval;
    std::vector<pollfd> watched;
    bool rebuild = true;
    for (;;) {
      if (rebuild) {
        // The signal first, the monitor, the wake and the program in front
        // next (-1, never ready, when there is none), then the mice.
        watched.assign({{m_fd.Get(), POLLIN, 0},
                        {monitorFd, POLLIN, 0},
                        {wakeFd, POLLIN, 0},
                        {frontFd, POLLIN, 0}});
        if (mice)
          for (int fd : mice->Fds()) watched.push_back({fd, POLLIN, 0});
        rebuild = false;
      }
      int timeout = -1;
      if (interval.count() > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            nextDispatch - std::chrono::steady_clock::now());
        timeout = static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
      }
      if (::poll(watched.data(), watched.size(), timeout) < 0) {
        if (errno == EINTR) continue;
        err << "poll: " << std::strerror(errno) << '\n';
        return;
      }
      if (watched[0].revents) {
        // Taken, so that it is not delivered once the signals are unblocked.
        signalfd_siginfo signal{};
        while (::read(m_fd.Get(), &signal, sizeof signal) < 0 && errno == EINTR) {
        }
        return;
      }
      for (std::size_t i = kFirstMouse; i < watched.size(); ++i) {
        if (!watched[i].revents) continue;
        if (!mice->ReadReady(watched[i].fd, handler)) {
          if (monitorFd < 0) err << kMouseGone << '\n';
          rebuild = true;
        }
      }
      // After the mice: a node's removal then finds what they had read.
      if (watched[kMonitor].revents) {
        const std::vector<NodeChange> changes = hotplug.Monitor->ReadChanges();
        if (!changes.empty() && hotplug.OnChanges) hotplug.OnChanges(changes);
        // A mouse may have been watched or dropped.
        rebuild = true;
      }
      if (watched[kWake].revents) {
        hotplug.Wake->Drain();
        if (hotplug.OnReadsDone) hotplug.OnReadsDone();
        rebuild = true;
      }
      if (watched[kFront].revents) front->Dispatch();
      if (interval.count() > 0 && std::chrono::steady_clock::now() >= nextDispatch) {
        front->Dispatch();
        nextDispatch = std::chrono::steady_clock::now() + interval;
      }
    }
  }

 private:
  sigset_t m_signals{};
  sigset_t m_previous{};
  UniqueFd m_fd;
};

}  // namespace

std::unique_ptr<RemapLoop> MakeRemapLoop(std::ostream& err) {
  auto loop = std::make_unique<SignalLoop>();
  if (!loop->Waiting()) {
    err << kNoSignals << std::strerror(errno) << '\n';
    return nullptr;
  }
  return loop;
}

}  // namespace vantor::cli
