// Reading sysfs as the Linux backends all do: a node's number from its
// name, and an attribute whole.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vantor {

// N of a node named <prefix>N ("event5", "hidraw3"), or nothing.
std::optional<unsigned long> NodeNumber(std::string_view prefix, const std::string& name);

// An attribute whole, with one plain read: sysfs hands out a whole
// attribute of up to a page in the first read, and no stream is set up per
// file. At most limit bytes; nothing when it cannot be opened.
std::optional<std::string> ReadSysfsFile(const std::filesystem::path& file, std::size_t limit);

}  // namespace vantor
