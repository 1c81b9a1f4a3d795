// "games list|set|remove": which profile an adapter uses while a program is
// in front, kept in the games file of the Profiles folder. An adapter is
// kept by its port path where it has one, so that the line survives
// renumbering, else by its number.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <system_error>

#include "device/argument_parser.h"
#include "device/listed_adapters.h"
#include "profiles/games_file.h"
#include "profiles/profile_folder.h"
#include "tools/vantorctl/adapter_option.h"
#include "tools/vantorctl/cli.h"

namespace vantor::cli {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSayWhat = "games: say list, set or remove";
constexpr std::string_view kListTakesNothing = "games list takes no arguments";
constexpr std::string_view kSetNeeds = "games set needs PROGRAM PROFILE [--adapter ADAPTER]";
constexpr std::string_view kRemoveNeeds = "games remove needs PROGRAM [--adapter ADAPTER]";

std::string BadProgram(const std::string& program) {
  return "games: " + program +
         " is no program's file name (no ']', no line break, no blank at its ends).";
}
std::string NoSuchProfile(const std::string& profile, const fs::path& folder) {
  return "There is no profile " + profile + " in " + folder.string() + " (profile list).";
}
std::string Assigned(const std::string& adapter, const std::string& profile,
                     const std::string& program) {
  return adapter + " uses the profile '" + profile + "' while " + program + " is in front.";
}
std::string NothingToRemove(const std::string& program) {
  return "The games file has no assignment of " + program + " to remove.";
}
std::string Removed(const std::string& program, std::size_t count) {
  return "Removed " + std::to_string(count) + (count == 1 ? " assignment" : " assignments") +
         " of " + program + ".";
}

struct GamesArgs {
  std::vector<std::string> Words;  // PROGRAM, PROFILE
  std::optional<std::string> Adapter;
};

std::optional<GamesArgs> ParseGamesArgs(std::span<const std::string> args, std::size_t words,
                                        std::string_view usage, std::ostream& err) {
  GamesArgs parsed;
  std::optional<std::string> program, profile;
  ArgumentParser parser([](const std::string& arg) { return "games: unexpected argument " + arg; });
  parser.AddWord("PROGRAM", program);
  if (words == 2) parser.AddWord("PROFILE", profile);
  AddAdapterOption(parser, "games", parsed.Adapter);
  if (const auto refused = parser.Parse(args)) {
    err << *refused << '\n';
    return std::nullopt;
  }
  for (const auto& word : {program, profile})
    if (word) parsed.Words.push_back(*word);
  if (parsed.Words.size() != words) {
    err << usage << '\n';
    return std::nullopt;
  }
  return parsed;
}

// The key an adapter is kept under.
std::string AdapterKey(const GunDevice& adapter, std::size_t number) {
  return adapter.PortPath.empty() ? std::to_string(number) : adapter.PortPath;
}

// "Zel Vantor 1" of the listed adapter the key names, or nothing.
std::optional<std::string> ListedName(Session& session, const std::string& key) {
  const auto found = FindListedAdapter(session.Adapters(), key);
  if (!found) return std::nullopt;
  return AdapterDisplayName(*found + 1);
}

// The games file, or false with the reason on err.
bool LoadGamesOrSay(const fs::path& file, GamesFile& games, std::ostream& err) {
  std::string reason;
  if (LoadGamesFile(file, games, &reason)) return true;
  err << GamesFileNotRead(file, reason) << '\n';
  return false;
}

// The change made on the file as it is now, under the lock the panel takes
// too; false, with the sentence on err, when the file cannot be read or
// the change not kept. Unchanged counts as done: the caller knows why.
bool UpdateOrSay(const fs::path& file, const std::function<bool(GamesFile&)>& change,
                 std::ostream& err) {
  const GamesFileUpdate update = UpdateGamesFile(file, change);
  switch (update.Result) {
    case GamesFileUpdate::Outcome::Written:
    case GamesFileUpdate::Outcome::Unchanged:
      return true;
    case GamesFileUpdate::Outcome::NotRead:
      err << GamesFileNotRead(file, update.Reason) << '\n';
      return false;
    case GamesFileUpdate::Outcome::NotSaved:
      err << GamesFileNotSaved(file, update.Reason) << '\n';
      return false;
  }
  return false;
}

int RunGamesList(Session& session, std::ostream& out, std::ostream& err) {
  const auto folder = RequireProfilesFolder(err);
  if (!folder) return kExitFailure;
  const fs::path file = GamesFilePath(*folder);
  GamesFile games;
  if (!LoadGamesOrSay(file, games, err)) return kExitFailure;
  const auto assignments = games.Assignments();
  out << "Games in " << file.string() << ":" << (assignments.empty() ? " none" : "") << '\n';
  for (const GameAssignment& a : assignments) {
    const auto name = ListedName(session, a.Adapter);
    out << "  " << a.Program << ": " << a.Adapter << " (" << name.value_or("not plugged in")
        << ") uses the profile '" << a.Profile << "'\n";
  }
  return kExitOk;
}

int RunGamesSet(Session& session, const GamesArgs& args, std::ostream& out, std::ostream& err) {
  const std::string& program = args.Words[0];
  const std::string profile = GameProfileName(args.Words[1]);
  if (!IsValidGameProgram(program)) {
    err << BadProgram(program) << '\n';
    return kExitUsage;
  }
  if (!IsProfileName(args.Words[1])) {
    err << "games: " << NotAProfileName(args.Words[1]) << ".\n";
    return kExitUsage;
  }
  const auto folder = RequireProfilesFolder(err);
  if (!folder) return kExitFailure;
  const auto profileFile = GameProfilePath(*folder, profile);
  std::error_code ec;
  if (!profileFile || !IsValidGameName(profile) || !fs::is_regular_file(*profileFile, ec)) {
    err << NoSuchProfile(args.Words[1], *folder) << '\n';
    return kExitFailure;
  }
  if (!session.RequireAdapters(err)) return kExitFailure;
  GunDevice* adapter = session.AdapterByName(args.Adapter.value_or("1"), err);
  if (!adapter) return kExitFailure;
  const std::size_t number = AdapterNumber(session.Adapters(), adapter);

  const auto change = [&](GamesFile& games) {
    games.Set(program, AdapterKey(*adapter, number), profile);
    // A line by the adapter's number goes: the port path says it now.
    // (After the set, so that the program's section stays where it is.)
    if (!adapter->PortPath.empty()) games.Remove(program, std::to_string(number));
    return true;
  };
  // The profile is in the folder, so the folder is there for the file.
  if (!UpdateOrSay(GamesFilePath(*folder), change, err)) return kExitFailure;
  out << Assigned(AdapterDisplayName(number), profile, program) << '\n';
  return kExitOk;
}

int RunGamesRemove(Session& session, const GamesArgs& args, std::ostream& out, std::ostream& err) {
  const std::string& program = args.Words[0];
  const auto folder = RequireProfilesFolder(err);
  if (!folder) return kExitFailure;
  // The adapter as the file may keep it: as typed (one not plugged in),
  // and by the port path and the number of the one so named.
  std::vector<std::string> keys;
  if (args.Adapter) {
    keys.push_back(*args.Adapter);
    const auto& listed = session.Adapters();
    if (const auto found = FindListedAdapter(listed, *args.Adapter)) {
      keys.push_back(std::to_string(*found + 1));
      if (!listed[*found]->PortPath.empty()) keys.push_back(listed[*found]->PortPath);
    }
  }
  std::size_t removed = 0;
  const auto change = [&](GamesFile& games) {
    if (!args.Adapter) removed = games.Remove(program);
    for (const std::string& key : keys)
      if (IsValidGameName(key)) removed += games.Remove(program, key);
    return removed > 0;
  };
  if (!UpdateOrSay(GamesFilePath(*folder), change, err)) return kExitFailure;
  if (removed == 0) {
    err << NothingToRemove(program) << '\n';
    return kExitFailure;
  }
  out << Removed(program, removed) << '\n';
  return kExitOk;
}

}  // namespace

int RunGames(Session& session, std::span<const std::string> args, std::ostream& out,
             std::ostream& err) {
  const std::string_view action = args.empty() ? "" : std::string_view(args[0]);
  const auto rest = args.empty() ? args : args.subspan(1);
  if (action == "list") {
    if (!rest.empty()) {
      err << kListTakesNothing << '\n';
      return kExitUsage;
    }
    return RunGamesList(session, out, err);
  }
  if (action == "set") {
    const auto parsed = ParseGamesArgs(rest, 2, kSetNeeds, err);
    return parsed ? RunGamesSet(session, *parsed, out, err) : kExitUsage;
  }
  if (action == "remove") {
    const auto parsed = ParseGamesArgs(rest, 1, kRemoveNeeds, err);
    return parsed ? RunGamesRemove(session, *parsed, out, err) : kExitUsage;
  }
  err << kSayWhat << '\n';
  return kExitUsage;
}

}  // namespace vantor::cli
