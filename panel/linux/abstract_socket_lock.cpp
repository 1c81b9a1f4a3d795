// The instance name is a unix socket in the abstract namespace: visible to
// every user of the machine (of its network namespace), never a file that
// could be left behind, and released by the kernel with the last descriptor.
// It listens, so a later start asks the holder by connecting to it: the
// connection alone is the ask, nothing is sent.
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <optional>
#include <thread>
#include <utility>

#include "device/linux/unique_fd.h"
#include "panel/instance_lock.h"

namespace vantor {
namespace {

struct SocketAddress {
  sockaddr_un Address{};
  socklen_t Length = 0;
};

std::optional<SocketAddress> AbstractAddress(std::string_view name) {
  SocketAddress result;
  result.Address.sun_family = AF_UNIX;
  // sun_path[0] stays NUL: that makes the name abstract.
  if (name.empty() || name.size() > sizeof(result.Address.sun_path) - 1) return std::nullopt;
  std::memcpy(result.Address.sun_path + 1, name.data(), name.size());
  result.Length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  return result;
}

// Asks that come while the holder is busy wait in the queue; more than this
// many at once say nothing new.
constexpr int kWaitingAsks = 8;

class AbstractSocketLock final : public InstanceLock {
 public:
  explicit AbstractSocketLock(UniqueFd socket) : m_socket(std::move(socket)) {}
  ~AbstractSocketLock() override {
    if (!m_listener.joinable()) return;
    ::eventfd_write(m_stop.Get(), 1);
    m_listener.join();
  }
  AbstractSocketLock(const AbstractSocketLock&) = delete;
  AbstractSocketLock& operator=(const AbstractSocketLock&) = delete;

  void ListenForAsks(std::function<void()> onAsked) override {
    if (m_listener.joinable()) return;
    m_stop = UniqueFd(::eventfd(0, EFD_CLOEXEC));
    if (!m_stop.IsOpen()) return;
    m_listener = std::thread([this, onAsked = std::move(onAsked)] { Listen(onAsked); });
  }

 private:
  void Listen(const std::function<void()>& onAsked) {
    pollfd watched[] = {{m_socket.Get(), POLLIN, 0}, {m_stop.Get(), POLLIN, 0}};
    for (;;) {
      if (::poll(watched, 2, -1) < 0) {
        if (errno == EINTR) continue;
        return;
      }
      if (watched[1].revents != 0) return;
      // A listening socket in error would wake the loop for ever.
      if ((watched[0].revents & POLLIN) == 0) return;
      // Non-blocking: an ask whose caller is gone again leaves nothing to take.
      const UniqueFd caller(::accept4(m_socket.Get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
      if (caller.IsOpen()) onAsked();
    }
  }

  UniqueFd m_socket;
  UniqueFd m_stop;  // readable when the lock goes
  std::thread m_listener;
};

}  // namespace

std::unique_ptr<InstanceLock> AcquireInstanceLock(std::string_view name) {
  const auto address = AbstractAddress(name);
  if (!address) return nullptr;
  UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (!socket.IsOpen()) return nullptr;
  // EADDRINUSE: another panel runs.
  if (::bind(socket.Get(), reinterpret_cast<const sockaddr*>(&address->Address), address->Length) != 0)
    return nullptr;
  // Listening from the start: a later start that comes before the panel
  // listens for asks waits in the queue. Without it the name still counts.
  ::listen(socket.Get(), kWaitingAsks);
  return std::make_unique<AbstractSocketLock>(std::move(socket));
}

bool AskInstanceHolder(std::string_view name) {
  const auto address = AbstractAddress(name);
  if (!address) return false;
  // Non-blocking: a holder whose queue is full is asked already.
  const UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (!socket.IsOpen()) return false;
  return ::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address->Address),
                   address->Length) == 0;
}

}  // namespace vantor
