// The wait of "remap" on Linux: one poll loop on SIGINT, SIGTERM and SIGHUP
// (through a signalfd; a closed terminal ends it as Ctrl+C does) and on the
// descriptors of the sources of events, with a timeout for those that ask
// for an interval.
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

using Clock = std::chrono::steady_clock;

constexpr std::string_view kNoSignals = "Cannot wait for SIGINT and SIGTERM: ";
constexpr std::string_view kHowToStop = "Ctrl+C or SIGTERM";

// When each source that asks for an interval is next due; never for the
// others.
class Intervals {
 public:
  explicit Intervals(std::span<EventSource* const> sources) : m_sources(sources) {
    for (EventSource* source : sources)
      m_due.push_back(source->Interval().count() > 0 ? Clock::now() + source->Interval()
                                                     : Clock::time_point::max());
  }
  // Until the first is due, for poll: -1 for none.
  int Timeout() const {
    const auto first = std::min_element(m_due.begin(), m_due.end());
    if (first == m_due.end() || *first == Clock::time_point::max()) return -1;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*first - Clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
  }
  void DispatchDue() {
    for (std::size_t i = 0; i < m_due.size(); ++i) {
      if (Clock::now() < m_due[i]) continue;
      m_sources[i]->Dispatch(kNoFd);
      m_due[i] = Clock::now() + m_sources[i]->Interval();
    }
  }

 private:
  std::span<EventSource* const> m_sources;
  std::vector<Clock::time_point> m_due;
};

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

  void Run(std::span<EventSource* const> sources, std::ostream& err) override {
    Intervals intervals(sources);
    std::vector<pollfd> watched;
    std::vector<EventSource*> owners;  // of each descriptor watched
    for (;;) {
      // The signal first, then every source's descriptors, asked again each
      // time: a dispatch may have watched a mouse or dropped one.
      watched.assign({{m_fd.Get(), POLLIN, 0}});
      owners.assign({nullptr});
      for (EventSource* source : sources)
        for (int fd : source->Fds()) {
          watched.push_back({fd, POLLIN, 0});
          owners.push_back(source);
        }
      if (::poll(watched.data(), watched.size(), intervals.Timeout()) < 0) {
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
      for (std::size_t i = 1; i < watched.size(); ++i)
        if (watched[i].revents) owners[i]->Dispatch(watched[i].fd);
      intervals.DispatchDue();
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
