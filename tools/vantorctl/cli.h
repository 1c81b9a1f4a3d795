// The command line of vantorctl: global options, the adapter session every
// command works on, and the table of commands.
#pragma once

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "device/discovery.h"
#include "device/gun_device.h"
#include "device/hid_bus.h"
#include "device/owned_device_table.h"
#include "device/settings_fields.h"
#include "device/simulation_options.h"
#include "profiles/restore_record.h"

namespace vantor {
class InputRouter;
class MouseReportHandler;
class MouseSource;
class SimulatedHidBus;
}  // namespace vantor

namespace vantor::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // no adapter, a refused transfer, ...
inline constexpr int kExitUsage = 2;

struct GlobalOptions : SimulationOptions {
  bool Help = false;                 // --help or -h: the usage, and nothing else
  bool Version = false;              // --version: the version, and nothing else
  std::vector<std::string> Command;  // the command word and its arguments
};

// Parses the options before the command word; nothing on error, with the
// reason in error. --help, -h and --version end the parsing: whatever
// follows them is not looked at.
std::optional<GlobalOptions> ParseGlobalOptions(std::span<char*> args, std::string& error);

// The bus the options ask for, the table discovery built on it, and the
// adapters as listed for the user.
class Session {
 public:
  explicit Session(const GlobalOptions& options);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  HidBus& Bus() { return *m_bus; }
  // The table stays the session's: it is freed when the session goes.
  DeviceTable& Table() { return *m_table; }
  const std::vector<DeviceProblem>& Problems() const { return m_problems; }
  const std::vector<GunDevice*>& Adapters() const { return m_adapters; }
  bool Simulated() const { return m_simulated; }
  // The simulated adapters, with --simulate (for tests that inject faults);
  // null otherwise.
  SimulatedHidBus* SimulatedBus() { return m_simulatedBus; }
  // The record of settings from before of these adapters (restore_record.h);
  // null for simulated adapters without a state file.
  RestoreRecord* Record() { return m_record.get(); }

  // The adapter named on the command line by its number (1-based), its node
  // or its port path (FindListedAdapter), or null with a message on err.
  GunDevice* AdapterByName(const std::string& text, std::ostream& err);

  // Prints why adapters cannot be used (a damaged state file's notice among
  // them) and the no-adapter sentence; false when none is listed.
  bool RequireAdapters(std::ostream& err) const;

 private:
  SimulatedHidBus* m_simulatedBus = nullptr;  // m_bus, with --simulate; set as m_bus is made
  std::unique_ptr<HidBus> m_bus;
  OwnedDeviceTable m_table;  // on m_bus, so made after it and freed before it goes
  std::vector<DeviceProblem> m_problems;
  std::vector<GunDevice*> m_adapters;
  bool m_simulated = false;
  std::unique_ptr<RestoreRecord> m_record;
};

struct Command {
  std::string_view Name;
  std::string_view Usage;  // the arguments after the name
  int (*Run)(Session& session, std::span<const std::string> args, std::ostream& out,
             std::ostream& err);
};

std::span<const Command> Commands();
void PrintUsage(std::ostream& out);
// "vantorctl 1.0"
void PrintVersion(std::ostream& out);

// Every setting on a line of its own, "ButtonMap1 = 1 (Button1)": a key
// or an action by its name too, as the pages show it.
void PrintSettings(const GunSettings& settings, std::ostream& out);
// One field's value as PrintSettings shows it: "10 (Space)", "40".
std::string ShownValue(const SettingsField& field, unsigned value);

// The Profiles folder, or nothing, with why there is none on err.
std::optional<std::filesystem::path> RequireProfilesFolder(std::ostream& err);

// Per command: "list", "show N", "profile save|load|diff|list",
// "games list|set|remove", "remap", "players", "keys" and "diagnose".
int RunList(Session&, std::span<const std::string>, std::ostream&, std::ostream&);
int RunShow(Session&, std::span<const std::string>, std::ostream&, std::ostream&);
int RunProfile(Session&, std::span<const std::string>, std::ostream&, std::ostream&);
int RunGames(Session&, std::span<const std::string>, std::ostream&, std::ostream&);
int RunRemap(Session&, std::span<const std::string>, std::ostream&, std::ostream&);
int RunPlayers(Session&, std::span<const std::string>, std::ostream&, std::ostream&);
int RunKeys(Session&, std::span<const std::string>, std::ostream&, std::ostream&);
int RunDiagnose(Session&, std::span<const std::string>, std::ostream&, std::ostream&);

class RemapLoop;
struct LoopSources;

// The heart of "remap": the mice's reports go to router, and the other
// sources' events to their handlers, until the user stops the loop (Ctrl+C,
// SIGTERM); then every key still held goes up.
void TypeUntilStopped(RemapLoop& loop, MouseSource& mice, InputRouter& router, std::ostream& err,
                      const LoopSources& others);
// The same with the reports handed to handler, which hands them to router.
void TypeUntilStopped(RemapLoop& loop, MouseSource& mice, MouseReportHandler& handler,
                      InputRouter& router, std::ostream& err, const LoopSources& others);

}  // namespace vantor::cli
