// An advisory lock that every writer of a shared file takes around its
// read-modify-write, so that two programs changing the file at once each
// see the other's change. One implementation per platform
// (linux/file_lock.cpp: flock; windows/file_lock.cpp: LockFileEx).
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace vantor {

// How long a writer waits for another to finish: a change takes
// milliseconds, so a lock held longer belongs to a program that hangs, and
// waiting for it would hang this one too.
inline constexpr std::chrono::milliseconds kFileLockWait{5000};
inline constexpr std::string_view kFileLockTimedOut =
    "another program kept it locked for 5 seconds";

// Holds the lock of lockPath while it lives. The lock file is made when
// missing and stays (removing it would let a writer lock a file that is no
// longer the one the next writer opens).
class FileLock {
 public:
  FileLock() = default;
  ~FileLock() { Release(); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Waits up to wait for the lock; false, with the reason in the system's
  // words, when it cannot be had.
  bool Take(const std::filesystem::path& lockPath, std::string* reason,
            std::chrono::milliseconds wait = kFileLockWait);
  void Release();
  bool Held() const { return m_handle != kNone; }

 private:
  static constexpr std::intptr_t kNone = -1;
  std::intptr_t m_handle = kNone;  // a descriptor, or a HANDLE
};

}  // namespace vantor
