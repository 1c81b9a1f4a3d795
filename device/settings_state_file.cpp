/*
 * Keeps each simulated adapter's report-2 bytes in a text file, one line of lower-case hex per
 * adapter in adapter order. Writing encodes every report with HexLine and replaces the file in one
 * step. Reading first checks the file's type and size, then parses it line by line. Each bad line
 * leaves a nullopt in its place, so later lines keep their positions, and one notice sentence
 * counts the bad lines.
 */
#include "device/settings_state_file.h"

#include <cstdio>
#include <string_view>
#include <system_error>

#include "files/file_store.h"

namespace vantor {
namespace {

std::string HexLine(const SettingsReport& report) {
  std::string line;
  char byte[4];
  for (std::uint8_t b : report) {
    // The 4-byte buffer holds two hex digits and the terminating NUL.
    std::snprintf(byte, sizeof byte, "%02x", b);
    line += byte;
  }
  return line;
}

// The value of a digit as the writer's "%02x" writes it.
std::optional<std::uint8_t> HexDigit(char c) {
  if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<std::uint8_t>(c - 'a' + 10);
  return std::nullopt;
}

std::optional<SettingsReport> ParseStateLine(std::string_view line) {
  SettingsReport report{};
  // The length must be exact, so a CR before the LF or trailing spaces make the line bad.
  if (line.size() != 2 * report.size()) return std::nullopt;
  for (std::size_t i = 0; i < report.size(); ++i) {
    const auto high = HexDigit(line[2 * i]), low = HexDigit(line[2 * i + 1]);
    if (!high || !low) return std::nullopt;
    report[i] = static_cast<std::uint8_t>(*high << 4 | *low);
  }
  // Well-formed hex whose first byte is not the settings report's ID still counts as damage.
  if (report[0] != kSettingsReportId) return std::nullopt;
  return report;
}

// The sentence the user is told; what says what is wrong with the file.
std::string Damaged(const std::filesystem::path& file, const std::string& what) {
  return "The state file " + file.string() + " is damaged (" + what +
         "); the simulated adapters it gives no settings start with the defaults.";
}

// The first line that is no adapter's, and how many more there are.
std::string DamagedLines(std::size_t first, std::size_t count) {
  std::string text = "line " + std::to_string(first);
  if (count > 1)
    text += " and " + std::to_string(count - 1) + (count == 2 ? " other line" : " other lines");
  return text + (count == 1 ? " is" : " are") + " no adapter's settings";
}

}  // namespace

std::vector<std::optional<SettingsReport>> ReadSettingsStateFile(const std::filesystem::path& file,
                                                                 std::string* notice) {
  std::string ignored;
  // A null notice writes into a local string, so the code below can assign to said
  // unconditionally.
  std::string& said = notice ? *notice : ignored;
  std::error_code ec;
  // With an error code, status reports a missing file as not_found and other failures as a type
  // that is not regular; that case then takes the error's message.
  const auto status = std::filesystem::status(file, ec);
  if (status.type() == std::filesystem::file_type::not_found) return {};
  // A FIFO or a device would block or never end; neither is a state file.
  if (status.type() != std::filesystem::file_type::regular) {
    said = Damaged(file, ec ? ec.message() : "not a regular file");
    return {};
  }
  std::string bytes, reason;
  switch (ReadBoundedFile(file, kMaxStateFileSize, bytes, &reason)) {
    case FileRead::Ok:
      break;
    case FileRead::Missing:  // gone since it was looked at
      return {};
    case FileRead::TooLarge:
      said = Damaged(file, "over " + std::to_string(kMaxStateFileSize) + " bytes");
      return {};
    case FileRead::Failed:
      said = Damaged(file, "cannot be read: " + reason);
      return {};
  }

  std::vector<std::optional<SettingsReport>> reports;
  std::size_t firstDamaged = 0, damaged = 0;
  // A final LF ends the loop with nothing left, so it adds no empty entry; an empty line elsewhere
  // parses as damage.
  for (std::string_view rest = bytes; !rest.empty();) {
    const std::size_t lf = rest.find('\n');
    reports.push_back(ParseStateLine(rest.substr(0, lf)));
    // Line numbers count from 1, since the entry is pushed before the size is taken.
    if (!reports.back() && damaged++ == 0) firstDamaged = reports.size();
    rest.remove_prefix(lf == std::string_view::npos ? rest.size() : lf + 1);
  }
  if (damaged > 0) said = Damaged(file, DamagedLines(firstDamaged, damaged));
  return reports;
}

bool WriteSettingsStateFile(const std::filesystem::path& file,
                            std::span<const SettingsReport> reports, std::string& error) {
  if (reports.size() > kMaxEntries) {
    error =
        "cannot keep more than " + std::to_string(kMaxEntries) + " adapters in " + file.string();
    return false;
  }
  std::string text;
  for (const SettingsReport& report : reports) text += HexLine(report) + '\n';
  std::string reason;
  if (!ReplaceFileAtomically(file, text, &reason)) {
    error = "cannot write " + file.string() + ": " + reason;
    return false;
  }
  return true;
}

}  // namespace vantor
