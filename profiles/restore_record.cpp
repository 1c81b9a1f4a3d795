#include "profiles/restore_record.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "device/settings_report.h"
#include "files/file_store.h"
#include "files/program_folder.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kComment =
    "# The settings each adapter held before a game's profile or the aim check\n"
    "# changed them. VantorPanel and vantorctl put them back at their next start.\n";
constexpr std::size_t kHexSize = 2 * kSettingsReportSize;

std::optional<std::uint8_t> HexDigit(char c) {
  if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<std::uint8_t>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<std::uint8_t>(c - 'A' + 10);
  return std::nullopt;
}

std::optional<RestoreEntry> ParseLine(std::string_view line) {
  if (line.size() < kHexSize + 2 || line[kHexSize] != ' ') return std::nullopt;
  SettingsReport report{};
  for (std::size_t i = 0; i < report.size(); ++i) {
    const auto high = HexDigit(line[2 * i]), low = HexDigit(line[2 * i + 1]);
    if (!high || !low) return std::nullopt;
    report[i] = static_cast<std::uint8_t>(*high << 4 | *low);
  }
  if (report[kReportIdByte] != kSettingsReportId) return std::nullopt;
  RestoreEntry entry;
  entry.Adapter = std::string(line.substr(kHexSize + 1));
  if (std::any_of(entry.Adapter.begin(), entry.Adapter.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
    return std::nullopt;
  DecodeSettingsReport(report, entry.Before);
  return entry;
}

}  // namespace

namespace restore_text {
std::string Damaged(const fs::path& file, std::size_t line) {
  return file.string() + " is damaged at line " + std::to_string(line);
}
std::string TooLarge(const fs::path& file) {
  return file.string() + " is larger than a record can be";
}
std::string NotRead(const fs::path& file, std::string_view reason) {
  return file.string() + " could not be read: " + std::string(reason);
}
std::string NotWritten(const fs::path& file, std::string_view reason) {
  return file.string() + " could not be written: " + std::string(reason);
}
std::string Problem(std::string_view reason) {
  return "The record of settings from before " + std::string(reason) +
         "; it is left as it is, and nothing is put back from it.";
}
std::string NotKept(std::string_view reason) { return "the record " + std::string(reason); }
std::string NoStateFolder() { return "there is no folder to keep it in"; }
}  // namespace restore_text

std::string RestoreRecordKey(std::string_view portPath, std::size_t number) {
  if (!portPath.empty()) return std::string(portPath);
  return "#" + std::to_string(number);
}

std::string FormatRestoreRecord(std::span<const RestoreEntry> entries) {
  std::string text(kComment);
  for (const RestoreEntry& entry : entries) {
    char byte[3];
    for (std::uint8_t b : EncodeSettingsReport(entry.Before)) {
      std::snprintf(byte, sizeof byte, "%02x", b);
      text += byte;
    }
    text += ' ' + entry.Adapter + '\n';
  }
  return text;
}

ParsedRestoreRecord ParseRestoreRecord(std::string_view text) {
  ParsedRestoreRecord parsed;
  std::size_t number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    const auto entry = ParseLine(line);
    if (!entry) {
      parsed.Entries.clear();
      parsed.DamagedLine = number;
      return parsed;
    }
    if (std::none_of(parsed.Entries.begin(), parsed.Entries.end(),
                     [&](const RestoreEntry& e) { return e.Adapter == entry->Adapter; }))
      parsed.Entries.push_back(*entry);
  }
  return parsed;
}

std::optional<fs::path> GetRestoreRecordFile() {
  const auto folder = GetStateFolder();
  if (!folder) return std::nullopt;
  return *folder / kRestoreRecordName;
}

std::unique_ptr<RestoreRecord> MakeRestoreRecord(const SimulationOptions& options) {
  if (!options.Simulate) return std::make_unique<RestoreRecord>(GetRestoreRecordFile());
  if (options.StateFile.empty()) return nullptr;
  fs::path file = options.StateFile;
  file += ".before";
  return std::make_unique<RestoreRecord>(file);
}

std::vector<RestoreEntry> RestoreRecord::Read(std::string& problem) const {
  std::string reason;
  std::vector<RestoreEntry> entries = ReadEntries(reason);
  if (!reason.empty()) problem = restore_text::Problem(reason);
  return entries;
}

std::vector<RestoreEntry> RestoreRecord::ReadEntries(std::string& problem) const {
  if (!m_file) return {};
  std::string bytes, reason;
  switch (ReadBoundedFile(*m_file, kMaxRestoreRecordSize, bytes, &reason)) {
    case FileRead::Missing:
      return {};
    case FileRead::TooLarge:
      problem = restore_text::TooLarge(*m_file);
      return {};
    case FileRead::Failed:
      problem = restore_text::NotRead(*m_file, reason);
      return {};
    case FileRead::Ok:
      break;
  }
  ParsedRestoreRecord parsed = ParseRestoreRecord(bytes);
  if (parsed.DamagedLine) problem = restore_text::Damaged(*m_file, parsed.DamagedLine);
  return std::move(parsed.Entries);
}

std::optional<GunSettings> RestoreRecord::Find(const std::string& adapter,
                                               std::string& problem) const {
  for (const RestoreEntry& entry : Read(problem))
    if (entry.Adapter == adapter) return entry.Before;
  return std::nullopt;
}

RestoreRecord::Kept RestoreRecord::Keep(const std::string& adapter, const GunSettings& before,
                                        std::string& reason) {
  if (!m_file) {
    reason = restore_text::NoStateFolder();
    return Kept::Failed;
  }
  std::string problem;
  std::vector<RestoreEntry> entries = ReadEntries(problem);
  if (!problem.empty()) {
    // What cannot be read is not written over: it may hold another
    // adapter's settings from before.
    reason = restore_text::NotKept(problem);
    return Kept::Failed;
  }
  if (std::any_of(entries.begin(), entries.end(),
                  [&](const RestoreEntry& e) { return e.Adapter == adapter; }))
    return Kept::AlreadyThere;
  entries.push_back({adapter, before});
  std::error_code ec;
  fs::create_directories(m_file->parent_path(), ec);
  if (!Write(entries, problem)) {
    reason = restore_text::NotKept(problem);
    return Kept::Failed;
  }
  m_ours.insert(adapter);
  return Kept::Added;
}

bool RestoreRecord::Forget(const std::string& adapter, std::string& problem) {
  m_ours.erase(adapter);
  if (!m_file) return true;
  std::string reason;
  std::vector<RestoreEntry> entries = ReadEntries(reason);
  if (!reason.empty()) {
    problem = restore_text::Problem(reason);
    return false;
  }
  const auto gone =
      std::erase_if(entries, [&](const RestoreEntry& e) { return e.Adapter == adapter; });
  if (gone == 0) return true;
  if (entries.empty()) {
    std::error_code ec;
    if (fs::remove(*m_file, ec) || !ec) return true;
    reason = restore_text::NotWritten(*m_file, ec.message());
  } else if (Write(entries, reason)) {
    return true;
  }
  problem = restore_text::Problem(reason);
  return false;
}

bool RestoreRecord::Write(const std::vector<RestoreEntry>& entries, std::string& reason) {
  std::string why;
  if (ReplaceFileAtomically(*m_file, FormatRestoreRecord(entries), &why)) return true;
  reason = restore_text::NotWritten(*m_file, why);
  return false;
}

}  // namespace vantor
