// "list" and "show N": the adapters and their settings.
#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "device/argument_parser.h"
#include "device/listed_adapters.h"
#include "device/settings_fields.h"
#include "input/key_table.h"
#include "tools/vantorctl/cli.h"
#include "tools/vantorctl/settings_json.h"

namespace vantor::cli {
namespace {

constexpr std::string_view kListArguments = "list takes no arguments but --json";
constexpr std::string_view kShowArguments =
    "show takes one adapter: its number, node or port path; and --json";

bool IsKeyRemap(const SettingsField& field) {
  return std::ranges::find(kButtonRemapFields, field.Byte) != kButtonRemapFields.end();
}

// A field's value in the summary: a key by the key table's name, as Keys
// Mapping shows it ("Space", "nil"), any other as its number.
std::string SummaryValue(const SettingsField& field, const GunSettings& s) {
  if (IsKeyRemap(field))
    return std::string(KeyNameFromCode(static_cast<std::uint8_t>(field.Get(s))));
  return std::to_string(field.Get(s));
}

// All 36 fields on a few lines, grouped as the pages group them.
void PrintSettingsSummary(const GunSettings& s, std::ostream& out) {
  std::string_view group;
  for (const SettingsField& field : kSettingsFields) {
    // Fields numbered 1..N share a line under their common stem; key names
    // hold blanks ("Up arrow"), so they are apart by ", ".
    const std::string_view name = field.Name;
    const std::size_t digits = name.find_first_of("0123456789");
    const std::string_view stem = name.substr(0, digits);
    if (digits != std::string_view::npos && stem == group) {
      out << (IsKeyRemap(field) ? ", " : ",") << SummaryValue(field, s);
      continue;
    }
    out << (group.empty() ? "  " : "\n  ") << stem << ": " << SummaryValue(field, s);
    group = digits != std::string_view::npos ? stem : std::string_view("-");
  }
  out << '\n';
}

}  // namespace

std::string ShownValue(const SettingsField& field, unsigned value) {
  std::string shown = std::to_string(value);
  const auto code = static_cast<std::uint8_t>(ValueWithinLimits(field, value));
  std::optional<std::string_view> name;
  if (std::ranges::find(kButtonMapFields, field.Byte) != kButtonMapFields.end())
    name = NameOfCode(MouseAction::kList, code);
  else if (field.Byte == &GunSettings::SetOffScreenAs)
    name = NameOfCode(OffScreenButton::kList, code);
  else if (IsKeyRemap(field))
    name = KeyNameFromCode(code);
  return name ? shown + " (" + std::string(*name) + ")" : shown;
}

void PrintSettings(const GunSettings& settings, std::ostream& out) {
  for (const SettingsField& field : kSettingsFields)
    out << field.Name << " = " << ShownValue(field, field.Get(settings)) << '\n';
}

int RunList(Session& session, std::span<const std::string> args, std::ostream& out,
            std::ostream& err) {
  bool json = false;
  ArgumentParser parser([](const std::string&) { return std::string(kListArguments); });
  parser.AddOnceFlag("--json", json);
  if (const auto refused = parser.Parse(args)) {
    err << *refused << '\n';
    return kExitUsage;
  }
  const bool found = session.RequireAdapters(err);
  const auto& adapters = session.Adapters();
  // A script reads the document whatever it holds: an empty list too.
  if (json) out << AdapterListJson(adapters, session.Simulated()) << '\n';
  if (!found) return kExitFailure;
  if (json) return kExitOk;
  for (std::size_t i = 0; i < adapters.size(); ++i) {
    const std::string& port = adapters[i]->PortPath;
    out << AdapterDisplayName(i + 1) << "  (" << adapters[i]->DevicePath << ", "
        << (port.empty() ? "port unknown" : port) << (session.Simulated() ? ", simulated" : "")
        << ")\n";
    PrintSettingsSummary(adapters[i]->Settings, out);
  }
  return kExitOk;
}

int RunShow(Session& session, std::span<const std::string> args, std::ostream& out,
            std::ostream& err) {
  std::optional<std::string> name;
  bool json = false;
  ArgumentParser parser([](const std::string&) { return std::string(kShowArguments); });
  parser.AddWord("ADAPTER", name);
  parser.AddFlag("--json", json);
  if (parser.Parse(args) || !name) {
    err << kShowArguments << '\n';
    return kExitUsage;
  }
  if (!session.RequireAdapters(err)) return kExitFailure;
  GunDevice* adapter = session.AdapterByName(*name, err);
  if (!adapter) return kExitFailure;
  if (json) {
    out << AdapterJson(AdapterNumber(session.Adapters(), adapter), *adapter, session.Simulated())
        << '\n';
  } else {
    PrintSettings(adapter->Settings, out);
  }
  return kExitOk;
}

}  // namespace vantor::cli
