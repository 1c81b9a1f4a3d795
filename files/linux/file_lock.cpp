// flock on a descriptor of the lock file: released by the kernel when the
// process ends however it ends, so a crash leaves no stale lock.
#include "files/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

namespace vantor {

bool FileLock::Take(const std::filesystem::path& lockPath, std::string* reason,
                    std::chrono::milliseconds wait) {
  Release();
  const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (reason) *reason = std::strerror(errno);
    return false;
  }
  // Polled rather than blocking, so that a holder that hangs cannot hang
  // this program.
  const auto giveUp = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      m_handle = fd;
      return true;
    }
    const int error = errno;
    if (error != EWOULDBLOCK && error != EINTR) {
      ::close(fd);
      if (reason) *reason = std::strerror(error);
      return false;
    }
    if (std::chrono::steady_clock::now() >= giveUp) {
      ::close(fd);
      if (reason) *reason = kFileLockTimedOut;
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

void FileLock::Release() {
  if (m_handle == kNone) return;
  ::close(static_cast<int>(m_handle));  // the lock goes with the descriptor
  m_handle = kNone;
}

}  // namespace vantor
