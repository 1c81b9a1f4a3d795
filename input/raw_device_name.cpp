/*
 * Reduces raw-input device names and stored interface paths to a common form in fixed arrays and
 * compares them ignoring case. Both reductions skip the four-character prefix and cut the tail
 * through KeptPart; the stored path then has two digits rewritten.
 */
#include "input/raw_device_name.h"

#include <algorithm>

namespace vantor {
namespace {

constexpr std::size_t kPrefixLength = 4;      // "\\?\"
constexpr std::size_t kClassIdLength = 38;    // "{...}" after the last '#'
constexpr std::size_t kCollectionDigit = 26;  // units digit of "colNN"
constexpr std::size_t kShortestRewritable = 28;

// Up to count characters of text from the prefix on, cut to the buffer.
ReducedName KeptPart(std::string_view text, std::ptrdiff_t count) {
  ReducedName reduced;
  // A zero or negative count, or text no longer than the prefix, yields an empty name, which
  // IsSameAdapterName never matches.
  if (count <= 0 || text.size() <= kPrefixLength) return reduced;
  const std::size_t length = std::min(
      {static_cast<std::size_t>(count), text.size() - kPrefixLength, kDeviceNameBufferSize - 1});
  std::copy_n(text.begin() + kPrefixLength, length, reduced.Text.begin());
  reduced.Length = length;
  return reduced;
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

ReducedName ReduceRawDeviceName(std::string_view deviceName) {
  if (deviceName.empty() || deviceName.size() >= kDeviceNameBufferSize) return {};
  // The query counts the terminating NUL in what it copied.
  const auto copied = static_cast<std::ptrdiff_t>(deviceName.size() + 1);
  // A 100-character name counts 101 copied, and 101 minus 43 keeps 58 characters after the prefix,
  // ending with the '#' before the braces.
  return KeptPart(deviceName,
                  copied - static_cast<std::ptrdiff_t>(kPrefixLength + kClassIdLength + 1));
}

std::optional<ReducedName> ReduceStoredPath(std::string_view devicePath) {
  ReducedName reduced =
      KeptPart(devicePath, static_cast<std::ptrdiff_t>(devicePath.size()) -
                               static_cast<std::ptrdiff_t>(kPrefixLength + kClassIdLength));
  if (reduced.Length < kShortestRewritable) return std::nullopt;
  // Index 26 and the character before the kept trailing '#' become '1' and '0'.
  reduced.Text[kCollectionDigit] = '1';
  reduced.Text[reduced.Length - 2] = '0';
  return reduced;
}

bool IsSameAdapterName(const ReducedName& rawName, const std::optional<ReducedName>& storedPath) {
  if (rawName.Length == 0 || !storedPath) return false;
  return std::ranges::equal(rawName.View(), storedPath->View(),
                            [](char a, char b) { return LowerAscii(a) == LowerAscii(b); });
}

}  // namespace vantor
