// LockFileEx on a handle of the lock file: released by the system when the
// process ends however it ends, so a crash leaves no stale lock.
#include "files/file_lock.h"

#include <windows.h>

#include <thread>

#include "files/windows/system_message.h"

namespace vantor {

bool FileLock::Take(const std::filesystem::path& lockPath, std::string* reason,
                    std::chrono::milliseconds wait) {
  Release();
  // Shared for reading, writing and deleting: only the byte range lock
  // excludes, so that no writer is refused the file itself.
  const HANDLE file = ::CreateFileW(lockPath.wstring().c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    if (reason) *reason = SystemMessage(::GetLastError());
    return false;
  }
  // Polled rather than blocking, so that a holder that hangs cannot hang
  // this program.
  const auto giveUp = std::chrono::steady_clock::now() + wait;
  for (;;) {
    OVERLAPPED at{};
    if (::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
      m_handle = reinterpret_cast<std::intptr_t>(file);
      return true;
    }
    const DWORD error = ::GetLastError();
    if (error != ERROR_LOCK_VIOLATION && error != ERROR_IO_PENDING) {
      ::CloseHandle(file);
      if (reason) *reason = SystemMessage(error);
      return false;
    }
    if (std::chrono::steady_clock::now() >= giveUp) {
      ::CloseHandle(file);
      if (reason) *reason = kFileLockTimedOut;
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

void FileLock::Release() {
  if (m_handle == kNone) return;
  const HANDLE file = reinterpret_cast<HANDLE>(m_handle);
  OVERLAPPED at{};
  ::UnlockFileEx(file, 0, 1, 0, &at);
  ::CloseHandle(file);
  m_handle = kNone;
}

}  // namespace vantor
