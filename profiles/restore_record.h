// The record of settings from before: while a game's profile or the aim
// check holds an adapter, the settings it replaced are on disk, by the
// adapter's port path, so that they come back however the program ends. A
// normal end puts them back and takes the entry out (the file goes when it
// is empty); a start that finds an entry of an adapter present puts those
// settings back then, unless the entry's owner still runs: the panel and
// "vantorctl remap" may run side by side, and each puts back only its own
// entries and those of a program that has ended.
//
// The file holds one line per adapter: its owner, as the process id, ":"
// and when that process started (process_owner.h); after one space the hex
// digits of its settings as report 2; and after one more the adapter: its
// port path, or "#N" for adapter N where the platform gives no port path.
// A line of the older form, without the owner, is an ended program's.
// Lines that start with "#" are comments. A file that holds anything else
// is damaged: it is said in one sentence and left as it is, never written
// over. Each change is made under a FileLock of the file's name and
// ".lock", beside it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "device/gun_settings.h"
#include "device/simulation_options.h"
#include "files/file_lock.h"
#include "profiles/process_owner.h"

namespace vantor {

// The record's file in the state folder.
inline constexpr std::string_view kRestoreRecordName = "settings-from-before";
// One line per adapter of a full device table, with long port paths: a
// larger file is not a record.
inline constexpr std::size_t kMaxRestoreRecordSize = 64 * 1024;

struct RestoreEntry {
  std::string Adapter;  // its port path, or "#N"
  GunSettings Before;
  std::optional<ProcessOwner> Owner;  // nothing on a line of the older form
};

// The name an adapter has in the record: its port path; where the platform
// gives none (Windows lists adapters by number only), "#" and its number,
// which holds only while the adapters are listed in the same order.
std::string RestoreRecordKey(std::string_view portPath, std::size_t number);

// The file's text for entries, with a comment that says what it is.
std::string FormatRestoreRecord(std::span<const RestoreEntry> entries);

struct ParsedRestoreRecord {
  std::vector<RestoreEntry> Entries;
  std::size_t DamagedLine = 0;  // the first line that is no entry, from 1; 0 when none
};
// The entries of the text; of two entries of one adapter the first counts.
ParsedRestoreRecord ParseRestoreRecord(std::string_view text);

// The record's file in the state folder (files/program_folder.h), or nothing.
std::optional<std::filesystem::path> GetRestoreRecordFile();

// The record's file, read and changed afresh on each call, since the panel
// and "vantorctl remap" may both hold entries.
class RestoreRecord {
 public:
  // Without a file (the platform gives no state folder) nothing is kept,
  // and Keep says so. The entries it keeps are self's.
  explicit RestoreRecord(std::optional<std::filesystem::path> file,
                         ProcessOwner self = ThisProcessOwner())
      : m_file(std::move(file)), m_self(std::move(self)) {}

  const std::optional<std::filesystem::path>& File() const { return m_file; }

  // The entries; a damaged file gives none, and problem gets the sentence.
  std::vector<RestoreEntry> Read(std::string& problem) const;
  // The entry of adapter, if there is one, whoever holds it.
  std::optional<GunSettings> Find(const std::string& adapter, std::string& problem) const;
  // The entry of adapter, if this process may put it back: its own, or one
  // whose owner has ended. A running program's entry is that program's.
  std::optional<GunSettings> FindToPutBack(const std::string& adapter, std::string& problem) const;

  enum class Kept { Added, AlreadyThere, Failed };
  // Puts before on disk as the adapter's settings from before, unless an
  // entry of it is there already: the earliest settings are those to come
  // back. Failed, with the reason, when it could not be written (a damaged
  // record is not written over).
  Kept Keep(const std::string& adapter, const GunSettings& before, std::string& reason);
  // Takes the adapter's entry out, unless a running program other than this
  // one holds it; the file goes when none is left. False, with the
  // sentence, when the file could not be changed.
  bool Forget(const std::string& adapter, std::string& problem);

  // The entries this process added and has not taken out: what a hard end
  // puts back.
  const std::set<std::string>& Ours() const { return m_ours; }

 private:
  std::vector<RestoreEntry> ReadEntries(std::string& reason) const;
  // The entries, read under lock for a change; false, with the reason,
  // when the lock cannot be had or the file not be read.
  bool ReadToChange(FileLock& lock, std::vector<RestoreEntry>& entries, std::string& reason) const;
  bool MayPutBack(const RestoreEntry& entry) const;
  bool Write(const std::vector<RestoreEntry>& entries, std::string& reason);

  std::optional<std::filesystem::path> m_file;
  ProcessOwner m_self;
  std::set<std::string> m_ours;
};

// The record of the adapters the options name: for real adapters in the
// state folder; for simulated adapters beside their state file, as
// "FILE.before" (their settings live in that file, and "sim-port-1" of one
// state file is not that of another); none for simulated adapters without
// a state file, whose settings end with the program anyway.
std::unique_ptr<RestoreRecord> MakeRestoreRecord(const SimulationOptions& options);

// What is wrong with the record: the reasons ("FILE is damaged at line 3"),
// the sentence a user reads of one, and the reason a switch or the aim
// check is refused.
namespace restore_text {
std::string Damaged(const std::filesystem::path& file, std::size_t line);
std::string TooLarge(const std::filesystem::path& file);
std::string NotRead(const std::filesystem::path& file, std::string_view reason);
std::string NotWritten(const std::filesystem::path& file, std::string_view reason);
std::string Problem(std::string_view reason);
std::string NotKept(std::string_view reason);
std::string NoStateFolder();
}  // namespace restore_text

}  // namespace vantor
