/*
 * Lists the hidraw nodes under the sysfs root, takes each node's vendor and product, USB port path
 * and report descriptor from sysfs files, and gives one HidCollectionInfo per application
 * collection the descriptor holds. The text parsers for uevent lines and device folder names serve
 * that listing. Open hands back the node's file descriptor itself as the handle; GetFeature,
 * SetFeature and Close cast it back to an int, so a handle means something only to this bus and
 * only until Close.
 */
#include "device/linux/hidraw_bus.h"

#include <fcntl.h>
#include <linux/hidraw.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <optional>
#include <system_error>

#include "device/linux/node_remedy.h"
#include "device/linux/sysfs_files.h"
#include "device/report_descriptor.h"

namespace vantor {
namespace {

// The kernel never hands out a longer descriptor.
constexpr std::size_t kMaxDescriptorSize = 4096;

// The kernel's uevent of a HID device is a few lines.
constexpr std::size_t kMaxUeventSize = 4096;

// The kernel answers an unanswered request after 5 s; a failure that late
// is the time-out, whatever error number comes with it.
constexpr auto kKernelRequestWait = std::chrono::milliseconds(4500);

}  // namespace

// Only the first HID_PHYS line is taken; a uevent with none gives an empty string.
std::string ParsePortPath(const std::string& uevent) {
  std::istringstream lines(uevent);
  std::string line;
  constexpr std::string_view kKey = "HID_PHYS=";
  while (std::getline(lines, line)) {
    if (line.rfind(kKey, 0) != 0) continue;
    std::string phys = line.substr(kKey.size());
    // usbhid appends the interface ("/input0") to the port's path.
    const std::size_t slash = phys.rfind('/');
    // Only a last segment of "input" followed by at least one digit is cut: ".../input0" loses
    // "/input0", while ".../inputs" or a bare ".../input" stays whole.
    if (slash != std::string::npos) {
      const std::string_view tail = std::string_view(phys).substr(slash + 1);
      constexpr std::string_view kInput = "input";
      if (tail.size() > kInput.size() && tail.substr(0, kInput.size()) == kInput &&
          std::all_of(tail.begin() + kInput.size(), tail.end(),
                      [](char c) { return c >= '0' && c <= '9'; }))
        phys.resize(slash);
    }
    return phys;
  }
  return {};
}

// Every line is tried, and the first well-formed HID_ID wins; on false, vendor and product keep
// whatever they held before.
bool ParseHidId(const std::string& uevent, std::uint16_t& vendor, std::uint16_t& product) {
  std::istringstream lines(uevent);
  std::string line;
  while (std::getline(lines, line)) {
    // sscanf returns 3 only when nothing follows the product, since a trailing character would
    // fill tail and give 4; so "HID_ID=0003:00000B9A:0000016A" is taken and the same line with
    // anything after it is not. A vendor or product above 0xFFFF rejects the line rather than
    // being cut.
    unsigned bus = 0, v = 0, p = 0;
    char tail = 0;
    // Bus, vendor and product in 4, 8 and 8 hex digits.
    if (line.rfind("HID_ID=", 0) == 0 &&
        std::sscanf(line.c_str(), "HID_ID=%4x:%8x:%8x%c", &bus, &v, &p, &tail) == 3 &&
        v <= 0xFFFF && p <= 0xFFFF) {
      vendor = static_cast<std::uint16_t>(v);
      product = static_cast<std::uint16_t>(p);
      return true;
    }
  }
  return false;
}

// The fixed positions demand exactly four hex digits each for bus, vendor and product; the number
// after the dot may have any length of one or more, and it is read only to check its digits, into
// the same scratch value as the bus.
bool ParseHidDeviceName(std::string_view name, std::uint16_t& vendor, std::uint16_t& product) {
  // BBBB:VVVV:PPPP.NNNN, each part hexadecimal.
  if (name.size() < 16 || name[4] != ':' || name[9] != ':' || name[14] != '.') return false;
  auto hex = [](std::string_view digits, std::uint16_t& value) {
    value = 0;
    for (char c : digits) {
      int digit = 0;
      if (c >= '0' && c <= '9')
        digit = c - '0';
      else if (c >= 'A' && c <= 'F')
        digit = c - 'A' + 10;
      else if (c >= 'a' && c <= 'f')
        digit = c - 'a' + 10;
      else
        return false;
      value = static_cast<std::uint16_t>(value * 16 + digit);
    }
    return true;
  };
  std::uint16_t bus = 0;
  return hex(name.substr(0, 4), bus) && hex(name.substr(5, 4), vendor) &&
         hex(name.substr(10, 4), product) && hex(name.substr(15), bus);
}

HidrawBus::HidrawBus(std::filesystem::path sysfsRoot, std::filesystem::path devRoot)
    : m_sysfsRoot(std::move(sysfsRoot)), m_devRoot(std::move(devRoot)) {}

bool HidrawBus::Enumerate(std::vector<HidCollectionInfo>& collections) {
  collections.clear();
  const std::filesystem::path classDir = m_sysfsRoot / "class" / "hidraw";
  std::error_code ec;
  // A sysfs with no hidraw class gives true and an empty list; only an error while checking for it
  // gives false.
  if (!std::filesystem::exists(classDir, ec)) return !ec;

  std::vector<std::pair<unsigned long, std::string>> nodes;
  // Stepped with increment(ec): a range-for's ++ throws when the listing
  // fails half-way.
  for (std::filesystem::directory_iterator it(classDir, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (auto number = NodeNumber("hidraw", name)) nodes.emplace_back(*number, name);
  }
  // A listing that fails part-way gives false with the list still empty, never a partial one.
  if (ec) return false;
  // Sorting the (number, name) pairs orders by number first, so hidraw2 comes before hidraw10,
  // which sorting by name would reverse.
  std::sort(nodes.begin(), nodes.end());

  for (const auto& [number, name] : nodes) {
    const std::filesystem::path device = classDir / name / "device";
    const std::optional<std::string> uevent = ReadSysfsFile(device / "uevent", kMaxUeventSize);
    std::uint16_t vendor = 0, product = 0;
    // The IDs from the name of the folder the device link leads to, which
    // costs no file read; from the uevent where there is no such link.
    char target[PATH_MAX];
    // readlink writes no terminating NUL, so only the first length bytes of target are used.
    const ssize_t length = ::readlink(device.c_str(), target, sizeof target);
    const bool named =
        length > 0 && ParseHidDeviceName(std::filesystem::path(
                                             std::string(target, static_cast<std::size_t>(length)))
                                             .filename()
                                             .string(),
                                         vendor, product);
    // A node whose IDs come from neither the link's folder name nor the uevent is left out of the
    // list entirely.
    if (!named && (!uevent || !ParseHidId(*uevent, vendor, product))) continue;
    const std::optional<std::string> descriptorBytes =
        ReadSysfsFile(device / "report_descriptor", kMaxDescriptorSize);
    // A descriptor that cannot be read is handed to the parser as empty bytes.
    const std::vector<std::uint8_t> descriptor =
        descriptorBytes
            ? std::vector<std::uint8_t>(descriptorBytes->begin(), descriptorBytes->end())
            : std::vector<std::uint8_t>{};
    const std::string path = (m_devRoot / name).string();
    const std::string port = uevent ? ParsePortPath(*uevent) : std::string();
    for (const ApplicationCollection& c : ParseApplicationCollections(descriptor))
      collections.push_back({path, vendor, product, c.UsagePage, c.Usage, port});
  }
  return true;
}

HidHandle HidrawBus::Open(const std::string& path, int* error) {
  // Opened non-blocking and closed on exec; the error number is written only when the caller
  // passes somewhere to put it.
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (error) *error = errno;
    return kInvalidHandle;
  }
  return fd;
}

std::string HidrawBus::DescribeOpenError(int error) const {
  // The error's text and a full stop, then a space and the remedy when one is known for this
  // error.
  std::string text = std::string(std::strerror(error)) + ".";
  const std::string_view remedy = OpenRemedy(NodeKind::AdapterSettings, error);
  if (!remedy.empty()) text.append(" ").append(remedy);
  return text;
}

int HidrawBus::GetFeature(HidHandle handle, std::span<std::uint8_t> report) {
  const auto start = std::chrono::steady_clock::now();
  const int got = ::ioctl(static_cast<int>(handle), HIDIOCGFEATURE(report.size()), report.data());
  if (got >= 0) return got;
  // For example, a failure with EPIPE after 4.6 s is past the 4.5 s mark and counts as no answer,
  // while the same error after 10 ms gives -1.
  if (errno == ETIMEDOUT || std::chrono::steady_clock::now() - start >= kKernelRequestWait)
    return kFeatureNoAnswer;
  return -1;
}

bool HidrawBus::SetFeature(HidHandle handle, std::span<const std::uint8_t> report) {
  // The ioctl's buffer is not const, though the kernel only reads it.
  std::vector<std::uint8_t> copy(report.begin(), report.end());
  const int sent = ::ioctl(static_cast<int>(handle), HIDIOCSFEATURE(copy.size()), copy.data());
  // Only a send of the whole report counts; a shorter count is false, the same as an error.
  return sent == static_cast<int>(copy.size());
}

void HidrawBus::Close(HidHandle handle) { ::close(static_cast<int>(handle)); }

}  // namespace vantor
