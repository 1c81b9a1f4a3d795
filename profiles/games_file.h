// The games file: which profile each adapter uses while a program is in
// front. A small initialisation file in the Profiles folder, meant to be
// read and edited by hand as well:
//
//   ; Light-gun games
//   [hotd.exe]
//   usb-0000:00:14.0-2=hotd
//   2=arcade
//
// One section per program (its executable file's name), one line per
// adapter: the key names the adapter by its port path where it has one, so
// that the line survives renumbering, else by its number; the value is a
// profile's name as the Profiles folder lists it, without ".ini". Names of
// sections and keys compare ASCII case-insensitively, as in profiles; of one
// section name or one key in a section the first counts. Comments (";" or
// "#"), blank lines and lines this file does not understand are kept, byte
// for byte, by every change.
//
// Its extension is not ".ini", so the panel does not list it as a profile
// and Save Profile As cannot overwrite it.
//
// The panel and vantorctl may change it at the same time: every change
// reads the file as it is then, under a lock all writers take
// (UpdateGamesFile), so that no change is made from an old copy. A file that
// is no text, or holds a section header without its "]", is refused with
// its line and never written over until it is mended by hand.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_lock.h"

namespace vantor {

inline constexpr std::string_view kGamesFileName = "Games.cfg";
// A hand-kept list of games is a few kilobytes; more is no games file.
inline constexpr std::size_t kMaxGamesFileSize = 256 * 1024;
inline constexpr std::string_view kGamesFileTooLarge =
    "File too large for a games file (over 256 KB)";

struct GameAssignment {
  std::string Program;  // "hotd.exe"
  std::string Adapter;  // a port path, or a number ("1")
  std::string Profile;  // "hotd"
  bool operator==(const GameAssignment&) const = default;
};

// True when name can head a section: not empty, no "]", no line break or
// other control character, no blanks at its ends, not starting with a
// comment's ";" or "#".
bool IsValidGameProgram(std::string_view name);
// True when name can be a key or a value: as above, and no "=" or "[".
bool IsValidGameName(std::string_view name);

// The first character of name that no profile's name holds: one that no
// file name holds on Windows (< > : " / \ | ? *, a control character), or
// one that means something in this file (";" starts a comment, "="
// divides a line). Nothing when every character may be in a profile's name.
std::optional<char> CharNoProfileHolds(std::string_view name);
// True when name, with or without ".ini", can name a profile of an
// assignment: not empty, no blanks at its ends, no character above.
bool IsProfileName(std::string_view name);
// Why name is no profile's name, for the user: "'fast ; by hand' is no
// profile's name: it holds ';'".
std::string NotAProfileName(std::string_view name);

// Two of the file's names (programs, adapters' keys, port paths) the same by
// its rule (ASCII case-insensitive); programs alone compare as SameProgramName.
bool SameName(std::string_view a, std::string_view b);

class GamesFile {
 public:
  GamesFile() = default;
  // Any text is accepted; what is not understood is kept as it is.
  explicit GamesFile(std::string_view text);

  // Every assignment, in the order of the file.
  std::vector<GameAssignment> Assignments() const;

  // The adapter uses profile while program is in front: the adapter's line
  // in the program's section is replaced in place (its key's spelling
  // kept), or added after the section's last line, or a section is added at
  // the end. Names are checked by the caller (IsValidGameProgram, ...).
  void Set(std::string_view program, std::string_view adapter, std::string_view profile);

  // The adapter's line of the program, or with an empty adapter all the
  // program's lines, go; a section left with nothing but blank lines goes
  // too. The number of assignments removed.
  std::size_t Remove(std::string_view program, std::string_view adapter = {});

  const std::string& Text() const { return m_text; }

 private:
  std::string m_text;
};

// The programs of the assignments, each once, in the file's order.
std::vector<std::string> GamePrograms(const std::vector<GameAssignment>& assignments);

// The games file of a Profiles folder.
std::filesystem::path GamesFilePath(const std::filesystem::path& profilesFolder);

// The file of a profile named in an assignment ("hotd" is hotd.ini of the
// folder; "hotd.ini" is taken as well); nothing for a name that would lead
// out of the folder.
std::optional<std::filesystem::path> GameProfilePath(const std::filesystem::path& profilesFolder,
                                                     std::string_view profile);

// The profile's name as an assignment keeps it: without ".ini".
std::string GameProfileName(std::string_view profile);

// Why text cannot be a games file, with the line ("line 3: the section
// '[hotd' has no ']'", "line 4: 'fast ; by hand' is no profile's name: it
// holds ';'"); nothing when it reads cleanly. Only damage and values that
// can name no profile are refused: comments, blank lines and lines not
// understood are text a user may write.
std::optional<std::string> GamesTextProblem(std::string_view text);

// The file at path; a missing file is an empty one. False, with the reason
// (the system's words, or GamesTextProblem's), when it cannot be read.
bool LoadGamesFile(const std::filesystem::path& path, GamesFile& games,
                   std::string* reason = nullptr);

// Writes the file in one step, as profiles are saved: the old file stays
// whole until the new one takes its place. False, with the reason. Only
// UpdateGamesFile calls it where another program may change the file too.
bool SaveGamesFile(const std::filesystem::path& path, const GamesFile& games,
                   std::string* reason = nullptr);

// The lock file every writer of the games file at path takes.
std::filesystem::path GamesLockPath(const std::filesystem::path& gamesFile);

struct GamesFileUpdate {
  enum class Outcome {
    Written,    // the change was made and is in the file
    Unchanged,  // the change asked for nothing to be written
    NotRead,    // the file cannot be read (Reason): it was left as it is
    NotSaved,   // the change could not be written (Reason); the file is as before
  };
  Outcome Result = Outcome::Unchanged;
  std::string Reason;
  // The file as it is now: with the change when written, else as read
  // (empty when it could not be read).
  GamesFile Games;
};

// The one read-modify-write of the games file: under the lock of
// GamesLockPath, reads the file as it is now, lets change apply one change
// (true: write it), and writes the result in one step. What other programs
// wrote before is kept; one that writes meanwhile waits, up to lockWait.
GamesFileUpdate UpdateGamesFile(const std::filesystem::path& path,
                                const std::function<bool(GamesFile&)>& change,
                                std::chrono::milliseconds lockWait = kFileLockWait);

// The sentences of the games file, the same in the panel and in vantorctl.
std::string GamesFileNotRead(const std::filesystem::path& file, std::string_view reason);
std::string GamesFileNotSaved(const std::filesystem::path& file, std::string_view reason);

}  // namespace vantor
