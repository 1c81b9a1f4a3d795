/*
 * Keeps the record of settings from before: a text file of one line per adapter, with the owning
 * process, the settings report in hex and the adapter key. FormatRestoreRecord and
 * ParseRestoreRecord turn entries into that text and back. RestoreRecord reads it through
 * ReadEntries, and changes it only after ReadToChange has taken a lock file and read it again; it
 * then writes it whole by atomic replacement. Keep adds an entry owned by m_self for an adapter
 * not yet recorded, and Forget removes one that MayPutBack allows. A line that does not parse
 * makes the whole record damaged: nothing in it is used, and nothing is written over it.
 */
#include "profiles/restore_record.h"

#include <algorithm>
#include <cstdint>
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
    "# changed them: the process that keeps them (id:start), the settings, the\n"
    "# adapter. VantorPanel and vantorctl put them back once that process ended.\n";
// Two hex digits for each byte of the report.
constexpr std::size_t kHexSize = 2 * kSettingsReportSize;

std::optional<std::uint8_t> HexDigit(char c) {
  if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<std::uint8_t>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<std::uint8_t>(c - 'A' + 10);
  return std::nullopt;
}

// The same characters ProcessOwner::Started allows. A space would split the line's words.
bool IsStartedChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '@' ||
         c == '-';
}

std::optional<ProcessOwner> ParseOwner(std::string_view word) {
  const std::size_t colon = word.find(':');
  const std::string_view id = word.substr(0, colon), started = word.substr(colon + 1);
  if (id.empty() || id.size() > 10 || started.empty() ||
      id.find_first_not_of("0123456789") != std::string_view::npos ||
      !std::all_of(started.begin(), started.end(), IsStartedChar))
    return std::nullopt;
  const std::uint64_t number = std::stoull(std::string(id));
  if (number > UINT32_MAX) return std::nullopt;
  return ProcessOwner{static_cast<std::uint32_t>(number), std::string(started)};
}

std::optional<RestoreEntry> ParseLine(std::string_view line) {
  // The owner's word has a ":", the settings' hex digits have none.
  std::optional<ProcessOwner> owner;
  const std::size_t firstSpace = line.find(' ');
  // The owner's word is optional. A line without it is an entry with no owner, which MayPutBack
  // always allows.
  if (line.substr(0, firstSpace).find(':') != std::string_view::npos) {
    // "12:abc" with nothing after it has no settings, so the line is damaged.
    if (firstSpace == std::string_view::npos) return std::nullopt;
    owner = ParseOwner(line.substr(0, firstSpace));
    if (!owner) return std::nullopt;
    line.remove_prefix(firstSpace + 1);
  }
  // The line needs kHexSize hex digits, a space and at least one byte of adapter, so an empty
  // adapter is refused.
  if (line.size() < kHexSize + 2 || line[kHexSize] != ' ') return std::nullopt;
  SettingsReport report{};
  for (std::size_t i = 0; i < report.size(); ++i) {
    const auto high = HexDigit(line[2 * i]), low = HexDigit(line[2 * i + 1]);
    if (!high || !low) return std::nullopt;
    report[i] = static_cast<std::uint8_t>(*high << 4 | *low);
  }
  // A report whose id byte is wrong is taken as damage, not as settings.
  if (report[kReportIdByte] != kSettingsReportId) return std::nullopt;
  RestoreEntry entry;
  entry.Adapter = std::string(line.substr(kHexSize + 1));
  // '\r' was already removed by the caller, so any control byte left here is damage.
  if (std::any_of(entry.Adapter.begin(), entry.Adapter.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
    return std::nullopt;
  DecodeSettingsReport(report, entry.Before);
  entry.Owner = std::move(owner);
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
    // An owner is written only when present, as "id:started ".
    if (entry.Owner) text += std::to_string(entry.Owner->Id) + ':' + entry.Owner->Started + ' ';
    char byte[3];
    for (std::uint8_t b : EncodeSettingsReport(entry.Before)) {
      // "%02x" gives two lower-case digits; with the NUL they fill the three bytes.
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
    // A last line without '\n' is still read.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Empty and '#' lines are skipped but counted, so DamagedLine numbers the file's lines from 1.
    if (line.empty() || line.front() == '#') continue;
    const auto entry = ParseLine(line);
    if (!entry) {
      // One bad line discards every entry, so no partial record is ever acted on.
      parsed.Entries.clear();
      parsed.DamagedLine = number;
      return parsed;
    }
    // The first line for an adapter wins; later lines for it are dropped.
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
  // GetRestoreRecordFile may give nothing. The record then has no file: reads give no entries, and
  // Keep fails.
  if (!options.Simulate) return std::make_unique<RestoreRecord>(GetRestoreRecordFile());
  // A simulation without a state file keeps no record at all.
  if (options.StateFile.empty()) return nullptr;
  fs::path file = options.StateFile;
  // "sim.state" gives "sim.state.before".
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
  // A missing file is no problem; it means no record yet, so no entries.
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
  // DamagedLine stays 0 for an undamaged record.
  if (parsed.DamagedLine) problem = restore_text::Damaged(*m_file, parsed.DamagedLine);
  return std::move(parsed.Entries);
}

std::optional<GunSettings> RestoreRecord::Find(const std::string& adapter,
                                               std::string& problem) const {
  // Find returns the entry whatever its owner; FindToPutBack also asks MayPutBack.
  for (const RestoreEntry& entry : Read(problem))
    if (entry.Adapter == adapter) return entry.Before;
  return std::nullopt;
}

std::optional<GunSettings> RestoreRecord::FindToPutBack(const std::string& adapter,
                                                        std::string& problem) const {
  for (const RestoreEntry& entry : Read(problem))
    if (entry.Adapter == adapter && MayPutBack(entry)) return entry.Before;
  return std::nullopt;
}

bool RestoreRecord::MayPutBack(const RestoreEntry& entry) const {
  // Allowed when the entry has no owner, is this process's own, or its owner has ended. A process
  // that later took the same id has another start, so it does not count as the owner.
  return !entry.Owner || *entry.Owner == m_self || !OwnerRuns(*entry.Owner);
}

bool RestoreRecord::ReadToChange(FileLock& lock, std::vector<RestoreEntry>& entries,
                                 std::string& reason) const {
  // Callers see that m_file is set before calling.
  fs::path lockPath = *m_file;
  lockPath += ".lock";
  std::string why;
  // The lock object is the caller's, so it is still held after this read when the caller writes.
  if (!lock.Take(lockPath, &why)) {
    reason = restore_text::NotWritten(*m_file, why);
    return false;
  }
  entries = ReadEntries(reason);
  // A damaged or unreadable record fills reason, so the change is refused.
  return reason.empty();
}

RestoreRecord::Kept RestoreRecord::Keep(const std::string& adapter, const GunSettings& before,
                                        std::string& reason) {
  if (!m_file) {
    reason = restore_text::NoStateFolder();
    return Kept::Failed;
  }
  std::error_code ec;
  // An error here is not checked; it shows up when the lock is taken or the file is written.
  fs::create_directories(m_file->parent_path(), ec);
  FileLock lock;
  std::string problem;
  std::vector<RestoreEntry> entries;
  if (!ReadToChange(lock, entries, problem)) {
    // What cannot be read is not written over: it may hold another
    // adapter's settings from before.
    reason = restore_text::NotKept(problem);
    return Kept::Failed;
  }
  // An entry already there is left as it is, so it keeps the settings first kept, not ones a
  // profile has since changed.
  if (std::any_of(entries.begin(), entries.end(),
                  [&](const RestoreEntry& e) { return e.Adapter == adapter; }))
    return Kept::AlreadyThere;
  entries.push_back({adapter, before, m_self});
  if (!Write(entries, problem)) {
    reason = restore_text::NotKept(problem);
    return Kept::Failed;
  }
  // m_ours notes the adapters this object added; Forget drops the adapter from it first of all.
  m_ours.insert(adapter);
  return Kept::Added;
}

bool RestoreRecord::Forget(const std::string& adapter, std::string& problem) {
  m_ours.erase(adapter);
  std::error_code ec;
  // Nothing to take out, and no lock file to make in a folder not there.
  if (!m_file || !fs::exists(*m_file, ec)) return true;
  FileLock lock;
  std::string reason;
  std::vector<RestoreEntry> entries;
  if (!ReadToChange(lock, entries, reason)) {
    problem = restore_text::Problem(reason);
    return false;
  }
  const auto gone = std::erase_if(
      entries, [&](const RestoreEntry& e) { return e.Adapter == adapter && MayPutBack(e); });
  if (gone == 0) return true;
  if (entries.empty()) {
    // remove gives false with no error when the file is already gone; that counts as done.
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
