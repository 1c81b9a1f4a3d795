// The instance name is a unix socket file in a folder that is the user's
// alone ($XDG_RUNTIME_DIR, else one of the user's own under /tmp: see
// instance_place.h), so neither another user
// nor any program of another user can hold it: the abstract namespace would
// let anyone bind any name. The name carries the display, so that each
// display of one user has its panel: bringing a panel to the front on a
// display the user is not looking at helps nobody.
//
// Who holds the name is decided by an flock on a lock file beside the
// socket, held for the panel's life and let go by the kernel when the
// holder dies. A socket file found by the one who got the lock is therefore
// stale (a killed panel's): it is removed and bound anew, and two starts at
// once cannot both bind. A panel that ends removes both files. The socket
// listens, so a later start asks the holder by connecting to it: the
// connection alone is the ask, nothing is sent.
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <thread>
#include <utility>

#include "files/linux/unique_fd.h"
#include "panel/instance_lock.h"
#include "panel/linux/instance_place.h"

namespace vantor {
namespace {

struct SocketAddress {
  sockaddr_un Address{};
  socklen_t Length = 0;
};

std::optional<SocketAddress> FileAddress(const std::filesystem::path& path) {
  SocketAddress result;
  result.Address.sun_family = AF_UNIX;
  const std::string& text = path.native();
  if (text.empty() || text.size() > sizeof(result.Address.sun_path) - 1) return std::nullopt;
  std::memcpy(result.Address.sun_path, text.data(), text.size());
  result.Length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + text.size() + 1);
  return result;
}

struct InstancePlace {
  std::filesystem::path Lock;
  std::filesystem::path Socket;
  std::string Problem;
};

// This user's and this display's.
InstancePlace PlaceOf(std::string_view name) {
  if (name.empty()) return {{}, {}, "the instance has no name"};
  const InstanceFolder folder = ChooseInstanceFolder(std::getenv("XDG_RUNTIME_DIR"), ::geteuid());
  if (folder.Path.empty()) return {{}, {}, folder.Problem};
  const std::string base = std::string(name) + "." +
                           DisplayNamePart(std::getenv("WAYLAND_DISPLAY"), std::getenv("DISPLAY"));
  return {folder.Path / (base + ".lock"), folder.Path / (base + ".socket"), {}};
}

std::string Failed(std::string_view what, const std::filesystem::path& path) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

// Asks that come while the holder is busy wait in the queue; more than this
// many at once say nothing new.
constexpr int kWaitingAsks = 8;

class RuntimeSocketLock final : public InstanceLock {
 public:
  RuntimeSocketLock(UniqueFd lock, UniqueFd socket, InstancePlace place)
      : m_lock(std::move(lock)), m_socket(std::move(socket)), m_place(std::move(place)) {}
  // The files go while the lock is still held: a panel started meanwhile
  // must not lose its own to this one (it finds the lock file gone and
  // makes its own, TakeLockFile).
  ~RuntimeSocketLock() override {
    if (m_listener.joinable()) {
      ::eventfd_write(m_stop.Get(), 1);
      m_listener.join();
    }
    ::unlink(m_place.Socket.c_str());
    ::unlink(m_place.Lock.c_str());
    m_socket.Reset();
    m_lock.Reset();
  }
  RuntimeSocketLock(const RuntimeSocketLock&) = delete;
  RuntimeSocketLock& operator=(const RuntimeSocketLock&) = delete;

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
      const UniqueFd caller(
          ::accept4(m_socket.Get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
      if (caller.IsOpen()) onAsked();
    }
  }

  UniqueFd m_lock;  // flock'd: the name is this panel's while it is open
  UniqueFd m_socket;
  InstancePlace m_place;
  UniqueFd m_stop;  // readable when the lock goes
  std::thread m_listener;
};

// The lock file, opened and flock'd; not open when another panel holds
// it (why stays empty) or it cannot be had (why says so). A lock taken on a
// file its holder removed as it ended locks nothing: the file is opened
// anew until the lock is on the one the path names.
UniqueFd TakeLockFile(const std::filesystem::path& path, std::string& why) {
  for (int tries = 0; tries < 100; ++tries) {
    UniqueFd lock(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!lock.IsOpen()) {
      why = Failed("cannot open", path);
      return {};
    }
    if (::flock(lock.Get(), LOCK_EX | LOCK_NB) != 0) {
      if (errno != EWOULDBLOCK) why = Failed("cannot lock", path);
      return {};
    }
    struct stat locked {
    }, named{};
    if (::fstat(lock.Get(), &locked) == 0 && ::stat(path.c_str(), &named) == 0 &&
        locked.st_dev == named.st_dev && locked.st_ino == named.st_ino)
      return lock;
  }
  why = "the lock file " + path.string() + " keeps being replaced";
  return {};
}

}  // namespace

std::unique_ptr<InstanceLock> AcquireInstanceLock(std::string_view name, std::string* problem) {
  std::string ignored;
  std::string& why = problem ? *problem : ignored;
  why.clear();
  const InstancePlace place = PlaceOf(name);
  if (!place.Problem.empty()) {
    why = place.Problem;
    return nullptr;
  }
  const auto address = FileAddress(place.Socket);
  if (!address) {
    why = "the path " + place.Socket.string() + " is too long for a socket";
    return nullptr;
  }
  UniqueFd lock = TakeLockFile(place.Lock, why);
  if (!lock.IsOpen()) return nullptr;  // without a problem: another panel runs
  UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (!socket.IsOpen()) {
    why = std::string("cannot make a socket: ") + std::strerror(errno);
    return nullptr;
  }
  if (::unlink(place.Socket.c_str()) != 0 && errno != ENOENT) {
    why = Failed("cannot remove the stale", place.Socket);
    return nullptr;
  }
  if (::bind(socket.Get(), reinterpret_cast<const sockaddr*>(&address->Address), address->Length) !=
      0) {
    why = Failed("cannot bind", place.Socket);
    return nullptr;
  }
  // Listening from the start: a later start that comes before the panel
  // listens for asks waits in the queue.
  if (::listen(socket.Get(), kWaitingAsks) != 0) {
    why = Failed("cannot listen on", place.Socket);
    ::unlink(place.Socket.c_str());
    return nullptr;
  }
  return std::make_unique<RuntimeSocketLock>(std::move(lock), std::move(socket), place);
}

bool AskInstanceHolder(std::string_view name) {
  const InstancePlace place = PlaceOf(name);
  if (!place.Problem.empty()) return false;
  const auto address = FileAddress(place.Socket);
  if (!address) return false;
  // Non-blocking: a holder whose queue is full is asked already.
  const UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (!socket.IsOpen()) return false;
  return ::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address->Address),
                   address->Length) == 0;
}

}  // namespace vantor
