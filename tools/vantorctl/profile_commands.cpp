// "profile save|load|diff|list": an adapter's settings to and from profile
// files.
// Loading changes the settings in memory only; they reach the adapter with
// --submit, as with the panel's Submit Settings.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <system_error>
#include <vector>

#include "device/argument_parser.h"
#include "device/checked_submit.h"
#include "device/listed_adapters.h"
#include "files/program_folder.h"
#include "pages/submit_sentence.h"
#include "profiles/games_file.h"
#include "profiles/profile_file.h"
#include "profiles/profile_folder.h"
#include "tools/vantorctl/adapter_option.h"
#include "tools/vantorctl/cli.h"

namespace vantor::cli {
namespace {

// A value of the profile that load did not use as it stands: what the file
// says, why it was not used, and what is used instead.
std::string LimitedSentence(const LimitedValue& value) {
  std::string why;
  switch (value.Reason) {
    case LimitReason::OutOfRange:
      why = "is out of its range";
      break;
    case LimitReason::NoNumber:
      why = "is no number";
      break;
    case LimitReason::NotPlain:
      why = "is no plain number: it reads as " + std::to_string(value.ReadAs);
      break;
  }
  return std::string(value.Field->Name) + " = " + value.InFile + " in the file " + why + "; " +
         ShownValue(*value.Field, value.Used) + " is used.";
}

struct ProfileArgs {
  std::string File;
  std::string Adapter = "1";
  bool Submit = false;
};

// FILE and the options of "save" and "load", in any order; nothing, with the
// reason on err, when they do not parse.
std::optional<ProfileArgs> ParseProfileArgs(std::span<const std::string> args, bool submitAllowed,
                                            std::ostream& err) {
  ProfileArgs parsed;
  std::optional<std::string> file, adapter;
  ArgumentParser parser(
      [](const std::string& arg) { return "profile: unexpected argument " + arg; });
  parser.AddWord("FILE", file);
  AddAdapterOption(parser, "profile", adapter);
  if (submitAllowed) parser.AddFlag("--submit", parsed.Submit);
  if (const auto refused = parser.Parse(args)) {
    err << *refused << '\n';
    return std::nullopt;
  }
  if (!file) {
    err << "profile: a FILE is needed\n";
    return std::nullopt;
  }
  parsed.File = *file;
  parsed.Adapter = adapter.value_or(parsed.Adapter);
  return parsed;
}

// "Zel Vantor N" of a listed adapter.
std::string NameOf(const Session& session, const GunDevice* adapter) {
  return AdapterDisplayName(AdapterNumber(session.Adapters(), adapter));
}

int RunProfileSave(Session& session, const ProfileArgs& args, std::ostream& out,
                   std::ostream& err) {
  if (!session.RequireAdapters(err)) return kExitFailure;
  GunDevice* adapter = session.AdapterByName(args.Adapter, err);
  if (!adapter) return kExitFailure;
  std::string reason;
  if (!SaveProfile(args.File, adapter->Settings, &reason)) {
    err << "Profile " << args.File << " could not be saved: " << reason << ".\n";
    return kExitFailure;
  }
  out << "Saved the settings of " << NameOf(session, adapter) << " to " << args.File << ".\n";
  return kExitOk;
}

// The file a load reads: FILE itself when it is there, else the profile of
// that name in the Profiles folder, with ".ini" or without it as games set
// and the panel name it; else FILE, so that the refusal names what the
// user typed.
std::filesystem::path ProfileToLoad(const std::string& file) {
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) return file;
  if (const auto folder = GetProfilesFolder()) {
    const auto listed = GameProfilePath(*folder, file);
    if (listed && std::filesystem::is_regular_file(*listed, ec)) return *listed;
  }
  return file;
}

int RunProfileLoad(Session& session, const ProfileArgs& args, std::ostream& out,
                   std::ostream& err) {
  if (!session.RequireAdapters(err)) return kExitFailure;
  GunDevice* adapter = session.AdapterByName(args.Adapter, err);
  if (!adapter) return kExitFailure;
  // A file that is no profile would load as all defaults; on the command
  // line a mistyped name must not reach the adapter as factory settings.
  const std::filesystem::path file = ProfileToLoad(args.File);
  GunSettings loaded;
  std::vector<LimitedValue> limited;
  std::string reason;
  if (!LoadProfileWithinLimits(file, loaded, limited, &reason)) {
    err << "Profile " << file.string() << " could not be read: " << reason << ".\n";
    return kExitFailure;
  }
  // The values the panel would have made of the file, said one by one.
  for (const LimitedValue& value : limited) err << LimitedSentence(value) << '\n';
  adapter->Settings = loaded;
  PrintSettings(adapter->Settings, out);
  const std::string name = NameOf(session, adapter);
  if (!args.Submit) {
    out << "Not sent to " << name << "; add --submit to send.\n";
    return kExitOk;
  }
  const CheckedSubmit submit = SubmitAndReadBack(session.Bus(), *adapter);
  // A script must not take settings the adapter does not hold for done.
  const bool kept = submit.Outcome == SubmitOutcome::Kept;
  (kept ? out : err) << SubmitSentence(name, submit) << '\n';
  return kept ? kExitOk : kExitFailure;
}

// The settings where the profile, as load would make of it, and the adapter
// differ, one line each; nothing when they agree, as diff says nothing.
int RunProfileDiff(Session& session, const ProfileArgs& args, std::ostream& out,
                   std::ostream& err) {
  if (!session.RequireAdapters(err)) return kExitFailure;
  const GunDevice* adapter = session.AdapterByName(args.Adapter, err);
  if (!adapter) return kExitFailure;
  const std::filesystem::path file = ProfileToLoad(args.File);
  GunSettings profile;
  std::vector<LimitedValue> limited;
  std::string reason;
  if (!LoadProfileWithinLimits(file, profile, limited, &reason)) {
    err << "Profile " << file.string() << " could not be read: " << reason << ".\n";
    return kExitFailure;
  }
  for (const LimitedValue& value : limited) err << LimitedSentence(value) << '\n';
  const auto differing = DifferingFields(profile, adapter->Settings);
  for (const SettingsField* field : differing)
    out << field->Name << ": profile " << field->Get(profile) << ", adapter "
        << field->Get(adapter->Settings) << '\n';
  return differing.empty() ? kExitOk : kExitFailure;
}

int RunProfileList(std::ostream& out, std::ostream& err) {
  const auto folder = RequireProfilesFolder(err);
  if (!folder) return kExitFailure;
  if (!ProfilesFolderExists(*folder)) {
    out << "Profiles folder " << folder->string() << " does not exist yet.\n";
    return kExitOk;
  }
  const std::vector<std::string> names = ListProfiles(*folder);
  out << "Profiles in " << folder->string() << ":" << (names.empty() ? " none" : "") << '\n';
  for (const std::string& name : names) out << "  " << name << '\n';
  return kExitOk;
}

}  // namespace

std::optional<std::filesystem::path> RequireProfilesFolder(std::ostream& err) {
  const auto folder = GetProfilesFolder();
  if (!folder)
    err << (ProfilesOnlyBesideProgram()
                ? "There is no Profiles folder: the program's own folder is not known.\n"
                : "There is no Profiles folder: neither VANTOR_PROFILES_DIR nor HOME is set.\n");
  return folder;
}

int RunProfile(Session& session, std::span<const std::string> args, std::ostream& out,
               std::ostream& err) {
  const std::string_view action = args.empty() ? "" : std::string_view(args[0]);
  const auto rest = args.empty() ? args : args.subspan(1);
  if (action == "list") {
    if (!rest.empty()) {
      err << "profile list takes no arguments\n";
      return kExitUsage;
    }
    return RunProfileList(out, err);
  }
  if (action != "save" && action != "load" && action != "diff") {
    err << "profile: say save, load, diff or list\n";
    return kExitUsage;
  }
  const auto parsed = ParseProfileArgs(rest, action == "load", err);
  if (!parsed) return kExitUsage;
  if (action == "save") return RunProfileSave(session, *parsed, out, err);
  if (action == "diff") return RunProfileDiff(session, *parsed, out, err);
  return RunProfileLoad(session, *parsed, out, err);
}

}  // namespace vantor::cli
