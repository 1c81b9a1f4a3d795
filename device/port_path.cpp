#include "device/port_path.h"

#include <cctype>
#include <cstddef>
#include <vector>

namespace vantor {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The digits of a run from at, without leading zeros (at least one digit).
std::string_view DigitRun(std::string_view text, std::size_t at, std::size_t& end) {
  end = at;
  while (end < text.size() && IsDigit(text[end])) ++end;
  std::size_t first = at;
  while (first + 1 < end && text[first] == '0') ++first;
  return text.substr(first, end - first);
}

// One element of a location path, "USB(3)": its name and the text between
// the brackets; false for anything else.
bool SplitElement(std::wstring_view element, std::wstring_view& name, std::wstring_view& value) {
  const std::size_t open = element.find(L'(');
  if (open == std::wstring_view::npos || element.empty() || element.back() != L')') return false;
  name = element.substr(0, open);
  value = element.substr(open + 1, element.size() - open - 2);
  if (value.empty()) return false;
  for (wchar_t c : value)
    if (!std::isxdigit(static_cast<unsigned char>(c < 128 ? c : 0))) return false;
  return true;
}

std::string Lowered(std::wstring_view value) {
  std::string text;
  for (wchar_t c : value) text += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// One location path, as "usb-CONTROLLER-PORTS"; empty where it holds no port.
std::string PortPathOf(std::wstring_view path) {
  std::string controller, ports;
  bool rootSeen = false;
  while (!path.empty()) {
    const std::size_t hash = path.find(L'#');
    const std::wstring_view element = path.substr(0, hash);
    path = hash == std::wstring_view::npos ? std::wstring_view() : path.substr(hash + 1);
    std::wstring_view name, value;
    if (!SplitElement(element, name, value)) return {};
    if (!rootSeen) {
      controller += (controller.empty() ? "" : ":") + Lowered(value);
      rootSeen = name == L"USBROOT";
    } else if (name == L"USB") {
      ports += (ports.empty() ? "" : ".") + Lowered(value);
    } else {
      break;  // an interface of the device (USBMI) and what lies below it
    }
  }
  if (!rootSeen || ports.empty()) return {};
  return "usb-" + controller + "-" + ports;
}

}  // namespace

bool PortPathLess(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      std::size_t endA = 0, endB = 0;
      const std::string_view runA = DigitRun(a, i, endA), runB = DigitRun(b, j, endB);
      if (runA.size() != runB.size()) return runA.size() < runB.size();
      if (runA != runB) return runA < runB;
      i = endA;
      j = endB;
      continue;
    }
    if (a[i] != b[j]) return a[i] < b[j];
    ++i;
    ++j;
  }
  if ((a.size() - i) != (b.size() - j)) return a.size() - i < b.size() - j;
  return a < b;  // "02" and "2": any order, but always the same
}

std::string PortPathFromLocationPaths(std::wstring_view locationPaths) {
  while (!locationPaths.empty()) {
    const std::size_t end = locationPaths.find(L'\0');
    const std::wstring_view path = locationPaths.substr(0, end);
    if (std::string port = PortPathOf(path); !port.empty()) return port;
    if (end == std::wstring_view::npos) break;
    locationPaths.remove_prefix(end + 1);
  }
  return {};
}

}  // namespace vantor
