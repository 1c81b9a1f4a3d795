/*
 * Emulates the adapter on /dev/uhid: Plug starts a server thread and then sends UHID_CREATE2 with
 * the adapter's IDs and descriptor, and the kernel's requests come back on the same fd, where
 * Serve reads them and Answer replies to get and set requests for feature report 2 from the stored
 * copy, bending the replies as Faults asks. Create, destroy and input events from the caller's
 * thread and replies from the server thread share one fd, and m_writeLock keeps their writes
 * whole. m_stateLock guards the stored report, faults, submits and state error, which both threads
 * touch. The destructor unplugs, then rings the eventfd to end Serve and joins it.
 */
#include "tools/vantor-emu/uhid_adapter.h"

#include <fcntl.h>
#include <linux/uhid.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "device/adapter_facts.h"
#include "device/settings_state_file.h"

namespace vantor::emu {

// Wraps uhid_event so the header need not include linux/uhid.h; value-initialised, so every field
// left unset, such as a reply's err, goes out as 0.
struct UhidAdapter::Event {
  uhid_event e{};
};

namespace {

constexpr char kDeviceName[] = "Vantor light-gun adapter (emulated)";
constexpr std::uint32_t kVersion = 0x0100;
constexpr std::uint16_t kBusUsb = 0x03;  // BUS_USB

// The pid and a per-process counter keep the uniq distinct across emulator processes and across
// adapters in one process, e.g. pid 4242 gives "vantor-emu-4242-1" and then "vantor-emu-4242-2";
// the counter is atomic because adapters may be made on different threads.
std::string MakeUniq() {
  static std::atomic<unsigned> counter{0};
  return "vantor-emu-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

// Where the descriptor names its first application collection's usage:
// "Usage (Mouse)" right after "Usage Page (Generic Desktop)".
constexpr std::size_t kApplicationUsageAt = 3;
// Plug overwrites the byte at kApplicationUsageAt for --pointer, which is only right if byte 2 is
// the Usage item tag 0x09 and byte 3 is the mouse usage; a changed descriptor fails the build here
// instead of corrupting another item.
static_assert(kAdapterReportDescriptor[kApplicationUsageAt - 1] == 0x09 &&
              kAdapterReportDescriptor[kApplicationUsageAt] == kMouseUsage);

template <std::size_t N>
void CopyText(std::uint8_t (&field)[N], const std::string& text) {
  // Truncates to N - 1 bytes and always terminates, e.g. N = 8 and "abcdefghij" store "abcdefg"
  // followed by 0.
  const std::size_t n = std::min(text.size(), N - 1);
  std::memcpy(field, text.data(), n);
  field[n] = 0;
}

}  // namespace

int OpenUhid(std::string& error) {
  const int fd = ::open("/dev/uhid", O_RDWR | O_CLOEXEC);
  if (fd < 0) error = std::string("cannot open /dev/uhid: ") + std::strerror(errno);
  return fd;
}

UhidAdapter::UhidAdapter(int fd, EmulatorOptions options)
    : m_fd(fd),
      m_stopFd(::eventfd(0, EFD_CLOEXEC)),
      m_uniq(options.Uniq.empty() ? MakeUniq() : options.Uniq),
      m_phys(std::move(options.Phys)),
      m_vendor(options.VendorId),
      m_product(options.ProductId),
      m_pointer(options.Pointer),
      m_stateFile(std::move(options.StateFile)),
      m_stored(options.Initial) {
  // The file replaces Initial only when its first entry holds a report; when it gives no entries,
  // or an empty first one, Initial stays.
  if (!m_stateFile.empty()) {
    const auto lines = ReadSettingsStateFile(m_stateFile);
    if (!lines.empty() && lines.front()) m_stored = *lines.front();
  }
}

UhidAdapter::~UhidAdapter() {
  // Unplug runs first, while the server can still answer; the eventfd then wakes Serve's poll so
  // join returns, and an adapter that was never plugged has no thread to stop.
  Unplug();
  if (m_server.joinable()) {
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto n = ::write(m_stopFd.Get(), &one, sizeof one);
    m_server.join();
  }
}

bool UhidAdapter::Write(const Event& event) {
  // One event per write, under the lock, because the server's replies and the caller's sends can
  // come at once; a short or failed write gives false.
  std::lock_guard lock(m_writeLock);
  const ssize_t n = ::write(m_fd.Get(), &event.e, sizeof event.e);
  return n == static_cast<ssize_t>(sizeof event.e);
}

bool UhidAdapter::Plug(std::string& error) {
  // A second Plug while plugged succeeds without sending anything.
  if (m_plugged) return true;
  if (!m_stopFd.IsOpen()) {
    error = std::string("cannot make an event fd: ") + std::strerror(errno);
    return false;
  }
  Event create;
  create.e.type = UHID_CREATE2;
  uhid_create2_req& req = create.e.u.create2;
  CopyText(req.name, kDeviceName);
  CopyText(req.phys, m_phys);
  CopyText(req.uniq, m_uniq);
  req.rd_size = static_cast<std::uint16_t>(kAdapterReportDescriptor.size());
  std::copy(kAdapterReportDescriptor.begin(), kAdapterReportDescriptor.end(), req.rd_data);
  // The Pointer usage is patched in the copy sent to the kernel, not in the shared descriptor.
  if (m_pointer) req.rd_data[kApplicationUsageAt] = static_cast<std::uint8_t>(kPointerUsage);
  req.bus = kBusUsb;
  req.vendor = m_vendor;
  req.product = m_product;
  req.version = kVersion;
  // The server runs before the device exists: the kernel may ask for a
  // report as soon as a driver binds.
  if (!m_server.joinable()) m_server = std::thread(&UhidAdapter::Serve, this);
  // When the kernel refuses the device the server thread keeps running; it stops only in the
  // destructor.
  if (!Write(create)) {
    error = std::string("the kernel refused the device: ") + std::strerror(errno);
    return false;
  }
  m_plugged = true;
  return true;
}

bool UhidAdapter::Unplug() {
  // exchange sends one DESTROY however many callers race; it also sends none after Answer has
  // pulled the plug for UnplugOnNextRequest, since Answer clears m_plugged itself.
  if (!m_plugged.exchange(false)) return false;
  Event destroy;
  destroy.e.type = UHID_DESTROY;
  return Write(destroy);
}

bool UhidAdapter::SendMouse(const MouseInputReport& report) {
  // Movement and buttons before Plug or after an unplug are dropped and give false.
  if (!m_plugged) return false;
  Event input;
  input.e.type = UHID_INPUT2;
  const auto bytes = EncodeMouseInputReport(report);
  input.e.u.input2.size = static_cast<std::uint16_t>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), input.e.u.input2.data);
  return Write(input);
}

void UhidAdapter::SetFaults(const Faults& faults) {
  std::lock_guard lock(m_stateLock);
  m_faults = faults;
}

SettingsReport UhidAdapter::Stored() const {
  std::lock_guard lock(m_stateLock);
  return m_stored;
}

std::vector<std::vector<std::uint8_t>> UhidAdapter::ReceivedSubmits() const {
  std::lock_guard lock(m_stateLock);
  return m_submits;
}

std::string UhidAdapter::StateError() const {
  std::lock_guard lock(m_stateLock);
  return m_stateError;
}

void UhidAdapter::Serve() {
  // The eventfd sits next to the uhid fd so the destructor can end a poll that would otherwise
  // block forever.
  pollfd fds[2] = {{m_fd.Get(), POLLIN, 0}, {m_stopFd.Get(), POLLIN, 0}};
  for (;;) {
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // The stop request is checked before the uhid fd, so requests still pending at shutdown go
    // unanswered.
    if (fds[1].revents) return;
    if (fds[0].revents & (POLLERR | POLLNVAL)) return;
    Event event;
    const ssize_t n = ::read(m_fd.Get(), &event.e, sizeof event.e);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return;  // the other end is gone
    Answer(event);
  }
}

// START, STOP, OPEN, CLOSE and OUTPUT need no answer.
void UhidAdapter::Answer(const Event& request) {
  const std::uint32_t type = request.e.type;
  // Only get and set requests lead to a reply; every other event type is read and ignored.
  if (type != UHID_GET_REPORT && type != UHID_SET_REPORT) return;

  Event reply;
  {
    std::lock_guard lock(m_stateLock);
    // The fault fires once, on either kind of request, and is cleared, so after the next Plug
    // requests are answered normally.
    if (m_faults.UnplugOnNextRequest) {
      m_faults.UnplugOnNextRequest = false;
      reply.e.type = UHID_DESTROY;
      m_plugged = false;
    } else if (type == UHID_GET_REPORT && m_faults.SilentGet) {
      return;  // no answer at all
    } else if (type == UHID_GET_REPORT) {
      const uhid_get_report_req& req = request.e.u.get_report;
      uhid_get_report_reply_req& ans = reply.e.u.get_report_reply;
      reply.e.type = UHID_GET_REPORT_REPLY;
      ans.id = req.id;
      // Anything but feature report 2, or any read under RefuseGet, is answered with EIO.
      if (m_faults.RefuseGet || req.rtype != UHID_FEATURE_REPORT || req.rnum != kSettingsReportId) {
        ans.err = EIO;
      } else {
        // The answer starts with the report ID: the kernel hands the
        // reader these bytes as they are.
        const std::size_t n = std::min(m_faults.ReplyLength, m_stored.size());
        // The first n stored bytes are sent: ReplyLength 10 gives bytes 0 to 9, and a ReplyLength
        // above the report's size is capped at that size.
        ans.size = static_cast<std::uint16_t>(n);
        std::copy_n(m_stored.begin(), n, ans.data);
      }
    } else {
      const uhid_set_report_req& req = request.e.u.set_report;
      uhid_set_report_reply_req& ans = reply.e.u.set_report_reply;
      reply.e.type = UHID_SET_REPORT_REPLY;
      ans.id = req.id;
      // The size is clamped to UHID_DATA_MAX, so the copy below never reads past the event's data
      // array.
      const std::size_t size = std::min<std::size_t>(req.size, UHID_DATA_MAX);
      const bool isReport2 = req.rtype == UHID_FEATURE_REPORT && req.rnum == kSettingsReportId;
      // The submit is recorded before it is checked, so refused ones show up in ReceivedSubmits
      // too.
      if (isReport2) m_submits.emplace_back(req.data, req.data + size);
      // Accepted only when not refused, for feature report 2, of exactly kSettingsReportSize bytes
      // and starting with the report ID; otherwise EIO, and the stored report stays as it was.
      if (m_faults.RefuseSet || !isReport2 || size != kSettingsReportSize ||
          req.data[0] != kSettingsReportId) {
        ans.err = EIO;
      } else {
        std::copy_n(req.data, kSettingsReportSize, m_stored.begin());
        std::string error;
        // The file is written under m_stateLock, and only the first failure is kept; the stored
        // report changes and the set is answered as a success even when the write fails.
        if (!m_stateFile.empty() &&
            !WriteSettingsStateFile(m_stateFile, std::span(&m_stored, 1), error) &&
            m_stateError.empty())
          m_stateError = error;
      }
    }
  }
  // The reply goes out after the state lock is released; under UnplugOnNextRequest it is the
  // DESTROY event itself.
  Write(reply);
}

}  // namespace vantor::emu
