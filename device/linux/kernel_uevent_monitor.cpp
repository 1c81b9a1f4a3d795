#include "device/linux/kernel_uevent_monitor.h"

#include <linux/netlink.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

#include "device/linux/uevent_messages.h"

namespace vantor {
namespace {

// The multicast group of the kernel's uevents (udev's rebroadcast is 2).
constexpr unsigned kKernelGroup = 1;
// A uevent's text is at most a few kilobytes (UEVENT_BUFFER_SIZE is 2048).
constexpr std::size_t kDatagramSize = 8192;

std::string CannotReceive(int error) {
  return std::string(
             "Adapters plugged in or pulled out go unnoticed: the kernel's device events "
             "cannot be received: ") +
         std::strerror(error) + ".";
}

}  // namespace

KernelUeventMonitor::KernelUeventMonitor() {
  m_fd.Reset(
      ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_KOBJECT_UEVENT));
  if (!m_fd.IsOpen()) {
    m_notice = CannotReceive(errno);
    return;
  }
  sockaddr_nl address{};
  address.nl_family = AF_NETLINK;
  address.nl_groups = kKernelGroup;
  if (::bind(m_fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    m_notice = CannotReceive(errno);
    m_fd.Reset();
  }
}

std::vector<NodeChange> KernelUeventMonitor::ReadChanges() {
  std::vector<NodeChange> changes;
  if (!m_fd.IsOpen()) return changes;
  char buffer[kDatagramSize];
  for (;;) {
    sockaddr_nl sender{};
    iovec part{buffer, sizeof buffer};
    msghdr message{};
    message.msg_name = &sender;
    message.msg_namelen = sizeof sender;
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    const ssize_t n = ::recvmsg(m_fd.Get(), &message, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      // EAGAIN: all read. ENOBUFS: events were lost to an overrun; the
      // owner compares the bus with what it holds, and what follows counts.
      if (errno == ENOBUFS) {
        if (changes.empty() || changes.back().What != NodeChange::Action::Rescan)
          changes.push_back({NodeChange::Action::Rescan, NodeChange::Kind::Settings, {}});
        continue;
      }
      break;
    }
    // The kernel sends as port 0; a truncated datagram is no whole event.
    if (sender.nl_pid != 0 || (message.msg_flags & MSG_TRUNC)) continue;
    if (auto change = ParseKernelUevent({buffer, static_cast<std::size_t>(n)}))
      changes.push_back(std::move(*change));
  }
  return changes;
}

}  // namespace vantor
