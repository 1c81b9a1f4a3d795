/*
 * Helpers for tests on a real kernel: plugging an emulated uhid adapter and waiting for its nodes,
 * polling until a condition holds, running code in a forked child as nobody with its text sent
 * back through a pipe, and reading key state, key events and open descriptors.
 */
#include "tests/vm/real_kernel.h"

#include <gtest/gtest.h>
#include <linux/input.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <thread>

namespace vantor::vm {
namespace fs = std::filesystem;

// On any failure the test fails without stopping, and the result keeps a null Adapter, which
// callers check; the adapter is moved in only once its nodes exist.
PluggedAdapter PlugAdapter(const emu::EmulatorOptions& options) {
  PluggedAdapter plugged;
  std::string error;
  const int fd = emu::OpenUhid(error);
  if (fd < 0) {
    ADD_FAILURE() << error;
    return plugged;
  }
  auto adapter = std::make_unique<emu::UhidAdapter>(fd, options);
  if (!adapter->Plug(error)) {
    ADD_FAILURE() << error;
    return plugged;
  }
  const auto nodes = emu::WaitForAdapterNodes(adapter->Uniq(), kKernelWait);
  if (!nodes) {
    ADD_FAILURE() << "the kernel made no hidraw and event node for " << adapter->Uniq();
    return plugged;
  }
  plugged.Adapter = std::move(adapter);
  plugged.Nodes = *nodes;
  return plugged;
}

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    // done() is asked once more at the deadline, so a condition met during the last sleep still
    // counts.
    if (std::chrono::steady_clock::now() >= deadline) return done();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

bool NoHidrawNodes() {
  std::error_code ec;
  // An unreadable or missing directory also counts as no nodes.
  return fs::is_empty("/sys/class/hidraw", ec) || ec;
}

std::optional<std::string> RunAsNobody(const std::function<std::string()>& body) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return std::nullopt;
  const pid_t child = ::fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    ::close(pipeFds[0]);
    constexpr uid_t kNobody = 65534;
    // The group goes first, since after setuid the process can no longer change its group.
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(1);
    const std::string text = body();
    const bool written = ::write(pipeFds[1], text.data(), text.size()) == ssize_t(text.size());
    ::_exit(written ? 0 : 1);
  }
  ::close(pipeFds[1]);
  std::string text;
  char chunk[256];
  // The parent closed its write end first, so read returns 0 once the child exits instead of
  // blocking forever.
  for (ssize_t n; (n = ::read(pipeFds[0], chunk, sizeof chunk)) > 0;)
    text.append(chunk, static_cast<std::size_t>(n));
  ::close(pipeFds[0]);
  int status = 0;
  // The text counts only when the child exited with status 0.
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return std::nullopt;
  return text;
}

std::vector<int> KeysHeldOn(int eventNode) {
  // One bit per key code, so code 30 is bit 6 of byte 3.
  std::uint8_t bits[KEY_MAX / 8 + 1] = {};
  std::vector<int> held;
  // {-1} tells failure apart from no key held, which is {}.
  if (::ioctl(eventNode, EVIOCGKEY(sizeof bits), bits) < 0) return {-1};
  for (int code = 0; code <= KEY_MAX; ++code)
    if (bits[code / 8] & (1 << (code % 8))) held.push_back(code);
  return held;
}

std::vector<Key> KeysTyped(int eventNode, std::size_t count,
                           std::chrono::steady_clock::duration wait) {
  std::vector<Key> keys;
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (keys.size() < count && std::chrono::steady_clock::now() < deadline) {
    pollfd fd{eventNode, POLLIN, 0};
    // The 20 ms poll lets the deadline be checked; the inner loop drains the non-blocking node and
    // skips non-key events, so more than count keys may come back.
    if (::poll(&fd, 1, 20) <= 0) continue;
    input_event e;
    while (::read(eventNode, &e, sizeof e) == static_cast<ssize_t>(sizeof e))
      if (e.type == EV_KEY) keys.push_back({e.code, e.value});
  }
  return keys;
}

int OpenDescriptorCount() {
  std::error_code ec;
  int count = 0;
  // A read error ends the count early.
  for (auto it = fs::directory_iterator("/proc/self/fd", ec); !ec && it != fs::directory_iterator();
       it.increment(ec))
    ++count;
  return count;
}

}  // namespace vantor::vm
