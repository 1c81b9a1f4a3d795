/*
 * Small sysfs helpers: a node number parsed from its name, and one bounded read of an attribute.
 */
#include "device/linux/sysfs_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace vantor {

std::optional<unsigned long> NodeNumber(std::string_view prefix, const std::string& name) {
  // At most nine digits keeps stoul in range, so "hidraw123456789" parses while a tenth digit
  // gives nothing; "hidraw" alone gives nothing too.
  if (name.size() <= prefix.size() || name.size() > prefix.size() + 9 ||
      name.compare(0, prefix.size(), prefix) != 0)
    return std::nullopt;
  const std::string digits = name.substr(prefix.size());
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  return std::stoul(digits);
}

std::optional<std::string> ReadSysfsFile(const std::filesystem::path& file, std::size_t limit) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string bytes(limit, '\0');
  ssize_t n;
  do {
    n = ::read(fd, bytes.data(), limit);
  } while (n < 0 && errno == EINTR);
  ::close(fd);
  // A failed read still gives a value, an empty string; only a failed open gives nothing.
  bytes.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  return bytes;
}

}  // namespace vantor
