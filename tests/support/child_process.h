// A process of the test's own that waits, doing nothing, until the test
// ends it: another program that runs, and then one that has ended.
#pragma once

#include <cstdint>

#ifdef _WIN32
#include <windows.h>

#include <string>
#else
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace testing_support {

class ChildProcess {
 public:
#ifdef _WIN32
  // The test program itself, never let run: a suspended process runs as
  // far as the system is asked.
  ChildProcess() {
    wchar_t self[MAX_PATH];
    const DWORD length = ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring commandLine = L"\"" + std::wstring(self, length) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED,
                         nullptr, nullptr, &startup, &process)) {
      ::CloseHandle(process.hThread);
      m_process = process.hProcess;
      m_id = process.dwProcessId;
    }
  }
  ~ChildProcess() {
    End();
    if (m_process) ::CloseHandle(m_process);
  }
  // Ends it; the test still holds its handle, so the ended process stays
  // known to the system.
  void End() {
    if (!m_process) return;
    ::TerminateProcess(m_process, 0);
    ::WaitForSingleObject(m_process, 10000);
  }
#else
  ChildProcess() {
    const pid_t child = ::fork();
    if (child == 0) {
      for (;;) ::pause();
    }
    if (child > 0) m_id = static_cast<std::uint32_t>(child);
  }
  ~ChildProcess() {
    End();
    if (m_id) ::waitpid(static_cast<pid_t>(m_id), nullptr, 0);
  }
  // Ends it and waits until it has ended, but leaves it in the process
  // table, a zombie, until the destructor.
  void End() {
    if (!m_id || m_ended) return;
    ::kill(static_cast<pid_t>(m_id), SIGKILL);
    siginfo_t info{};
    ::waitid(P_PID, m_id, &info, WEXITED | WNOWAIT);
    m_ended = true;
  }
#endif
  // 0 when it could not be started.
  std::uint32_t Id() const { return m_id; }

  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

 private:
  std::uint32_t m_id = 0;
#ifdef _WIN32
  HANDLE m_process = nullptr;
#else
  bool m_ended = false;
#endif
};

}  // namespace testing_support
