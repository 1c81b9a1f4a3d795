// "players" and "keys ADAPTER --player N": what an emulator's configuration
// needs of each gun (which mouse it is, which keys it types), and the usual
// keys of a player given to a gun.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "device/argument_parser.h"
#include "device/checked_submit.h"
#include "device/listed_adapters.h"
#include "device/settings_fields.h"
#include "input/shared_keys.h"
#include "pages/player_keys.h"
#include "pages/submit_sentence.h"
#include "tools/vantorctl/backends.h"
#include "tools/vantorctl/cli.h"
#include "tools/vantorctl/remap_adapters.h"

namespace vantor::cli {
namespace {

constexpr std::string_view kPlayersArguments = "players takes no arguments";
constexpr std::string_view kKeysArguments =
    "keys takes one adapter (its number, node or port path), --player N and --submit";
constexpr std::string_view kNeedsPlayer = "keys: --player needs a player from 1 to 4";

// "/dev/input/event5, /dev/input/by-path/...", or why there is none.
std::string MouseText(const GunDevice& adapter, bool simulated) {
  if (simulated) return "none (simulated)";
  std::string text;
  for (const std::string& name : MouseNames(adapter)) text += (text.empty() ? "" : ", ") + name;
  return text.empty() ? "none found" : text;
}

// 1 to kPlayerCount, from the whole of the text.
std::optional<int> PlayerNumber(const std::string& text) {
  if (text.size() != 1 || text[0] < '1' || text[0] > '0' + kPlayerCount) return std::nullopt;
  return text[0] - '0';
}

}  // namespace

int RunPlayers(Session& session, std::span<const std::string> args, std::ostream& out,
               std::ostream& err) {
  if (!args.empty()) {
    err << kPlayersArguments << '\n';
    return kExitUsage;
  }
  if (!session.RequireAdapters(err)) return kExitFailure;
  const auto& adapters = session.Adapters();
  std::vector<AdapterKeys> keys;
  for (std::size_t i = 0; i < adapters.size(); ++i) {
    const GunDevice& adapter = *adapters[i];
    const std::string name = AdapterDisplayName(i + 1);
    out << name << "  " << (adapter.PortPath.empty() ? "port unknown" : adapter.PortPath) << '\n'
        << "  mouse: " << MouseText(adapter, session.Simulated()) << '\n'
        << "  keys: " << KeysTypedText(adapter.Settings) << '\n';
    keys.push_back({name, adapter.Settings});
  }
  // In an emulator two guns that type one key are one player.
  for (const std::string& sentence : SharedKeySentences(keys)) err << sentence << '\n';
  return kExitOk;
}

int RunKeys(Session& session, std::span<const std::string> args, std::ostream& out,
            std::ostream& err) {
  std::optional<std::string> name;
  std::optional<int> player;
  bool submit = false;
  ArgumentParser parser([](const std::string&) { return std::string(kKeysArguments); });
  parser.AddWord("ADAPTER", name);
  parser.AddOption("--player", std::string(kNeedsPlayer), [&player](const std::string& value) {
    player = PlayerNumber(value);
    if (!player) throw ArgumentRefused(std::string(kNeedsPlayer));
  });
  parser.AddFlag("--submit", submit);
  if (const auto refused = parser.Parse(args)) {
    err << *refused << '\n';
    return kExitUsage;
  }
  if (!name || !player) {
    err << (name ? kNeedsPlayer : kKeysArguments) << '\n';
    return kExitUsage;
  }
  if (!session.RequireAdapters(err)) return kExitFailure;
  GunDevice* adapter = session.AdapterByName(*name, err);
  if (!adapter) return kExitFailure;
  GunSettings settings = adapter->Settings;
  if (const std::string refused = ApplyPlayerKeys(*player, settings); !refused.empty()) {
    err << refused << '\n';
    return kExitFailure;
  }
  // What changes, as show names it.
  for (const SettingsField* field : DifferingFields(adapter->Settings, settings))
    out << field->Name << " = " << ShownValue(*field, field->Get(settings)) << '\n';
  adapter->Settings = settings;
  const std::string adapterName = AdapterDisplayName(AdapterNumber(session.Adapters(), adapter));
  if (!submit) {
    out << "Not sent to " << adapterName << "; add --submit to send.\n";
    return kExitOk;
  }
  const CheckedSubmit sent = SubmitAndReadBack(session.Bus(), *adapter);
  // A script must not take keys the adapter does not hold for done.
  const bool kept = sent.Outcome == SubmitOutcome::Kept;
  (kept ? out : err) << SubmitSentence(adapterName, sent) << '\n';
  return kept ? kExitOk : kExitFailure;
}

}  // namespace vantor::cli
