// vantorctl as a user runs it, in a child process of a test on a real
// kernel: its output read as it comes, its descriptors looked at from
// outside.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace vantor::vm {

// Time for vantorctl to say what it saw; a silent adapter's read alone
// takes the kernel's 5 s.
inline constexpr auto kLineWait = std::chrono::seconds(10);

// vantorctl run as a child, its output read line by line as it comes.
class Vantorctl {
 public:
  using Clock = std::chrono::steady_clock;

  // program: as it is named on the PATH.
  explicit Vantorctl(std::vector<std::string> args, const char* program = "vantorctl") {
    int out[2], err[2];
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) return;
    m_pid = ::fork();
    if (m_pid == 0) {
      ::dup2(out[1], 1);
      ::dup2(err[1], 2);
      std::vector<char*> argv{const_cast<char*>(program)};
      for (std::string& arg : args) argv.push_back(arg.data());
      argv.push_back(nullptr);
      ::execvp(program, argv.data());
      ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    m_out = out[0];
    m_err = err[0];
  }
  ~Vantorctl() {
    if (m_pid > 0 && !m_exited) {
      ::kill(m_pid, SIGKILL);
      Wait();
    }
    if (m_out >= 0) ::close(m_out);
    if (m_err >= 0) ::close(m_err);
  }

  pid_t Pid() const { return m_pid; }

  // The next whole line of its standard output that starts with prefix;
  // the lines before it are skipped. Empty when none comes in time.
  std::string LineStartingWith(const std::string& prefix, Clock::duration wait = kLineWait) {
    const auto deadline = Clock::now() + wait;
    for (;;) {
      for (std::size_t end; (end = m_outText.find('\n')) != std::string::npos;) {
        const std::string line = m_outText.substr(0, end);
        m_outText.erase(0, end + 1);
        if (line.rfind(prefix, 0) == 0) return line;
      }
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      if (left.count() <= 0 || !ReadSome(static_cast<int>(left.count()))) return {};
    }
  }

  // Whether its standard error has said text within wait.
  bool ErrorsSay(const std::string& text, Clock::duration wait = kLineWait) {
    const auto deadline = Clock::now() + wait;
    while (m_errText.find(text) == std::string::npos) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      if (left.count() <= 0 || !ReadSome(static_cast<int>(left.count()))) return false;
    }
    return true;
  }

  // Until it ends: its exit code, and all it wrote on stderr.
  int Wait() {
    while (ReadSome(100)) {
    }
    int status = 0;
    if (::waitpid(m_pid, &status, 0) == m_pid) m_exited = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  void Stop() { ::kill(m_pid, SIGTERM); }
  const std::string& Errors() const { return m_errText; }

  // Where its open descriptors lead ("/dev/hidraw0", "/dev/input/event3 (deleted)").
  std::vector<std::string> OpenFiles() const {
    std::vector<std::string> targets;
    std::error_code ec;
    for (const auto& fd :
         std::filesystem::directory_iterator("/proc/" + std::to_string(m_pid) + "/fd", ec))
      targets.push_back(std::filesystem::read_symlink(fd.path(), ec).string());
    return targets;
  }
  // The node itself, or what is left of it once it is gone.
  bool HasOpen(const std::string& node) const { return OpenCount(node) > 0; }
  std::size_t OpenCount(const std::string& node) const {
    std::size_t count = 0;
    for (const std::string& target : OpenFiles())
      if (target == node || target == node + " (deleted)") ++count;
    return count;
  }
  std::string OpenFilesText() const {
    std::string text;
    for (const std::string& target : OpenFiles()) text += target + " ";
    return text;
  }

 private:
  // Reads what either pipe has within ms; false once both are closed.
  bool ReadSome(int ms) {
    pollfd fds[2] = {{m_out, POLLIN, 0}, {m_err, POLLIN, 0}};
    if (m_out < 0 && m_err < 0) return false;
    if (::poll(fds, 2, ms) <= 0) return m_out >= 0 || m_err >= 0;
    char chunk[512];
    for (int i = 0; i < 2; ++i) {
      int& fd = i == 0 ? m_out : m_err;
      if (fd < 0 || !fds[i].revents) continue;
      const ssize_t n = ::read(fd, chunk, sizeof chunk);
      if (n <= 0) {
        ::close(fd);
        fd = -1;
        continue;
      }
      (i == 0 ? m_outText : m_errText).append(chunk, static_cast<std::size_t>(n));
    }
    return true;
  }

  pid_t m_pid = -1;
  bool m_exited = false;
  int m_out = -1, m_err = -1;
  std::string m_outText, m_errText;
};

}  // namespace vantor::vm
