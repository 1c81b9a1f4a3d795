/*
 * Keeps the table of vantorctl's commands, each with its name, its usage text and the function
 * that runs it. Commands hands that table to main, which runs the first entry whose name equals
 * the command word. PrintUsage builds the help text from the same table, so an entry added here
 * shows up in both the dispatch and the help.
 */
#include <ostream>

#include "tools/vantorctl/cli.h"

namespace vantor::cli {

namespace {
// The order here is the order of the usage listing. Names must differ, since only the first
// matching entry is ever run.
constexpr Command kCommands[] = {
    {"list", "[--json]", RunList},
    {"show", "ADAPTER [--json]", RunShow},
    {"profile",
     "save FILE [--adapter ADAPTER] | load FILE [--adapter ADAPTER] [--submit] | "
     "diff FILE [--adapter ADAPTER] | list",
     RunProfile},
    {"games", "list | set PROGRAM PROFILE [--adapter ADAPTER] | remove PROGRAM [--adapter ADAPTER]",
     RunGames},
    {"remap", "[--games]", RunRemap},
    {"players", "", RunPlayers},
    {"keys", "ADAPTER --player N [--submit]", RunKeys},
    {"diagnose", "[--json]", RunDiagnose},
};
}  // namespace

// The span covers the static array, so it stays valid for the whole run.
std::span<const Command> Commands() { return kCommands; }

void PrintUsage(std::ostream& out) {
  out << "usage: vantorctl [--simulate N [--state FILE]] COMMAND [ARGS]\n"
         "       vantorctl --help | -h | --version\n"
         "commands:\n";
  // An empty Usage, as for "players", prints the bare name with no trailing blank.
  for (const Command& command : kCommands)
    out << "  " << command.Name << (command.Usage.empty() ? "" : " ") << command.Usage << '\n';
  // The notes after the command list are fixed text. They do not come from the table.
  out << "ADAPTER is a number as list shows it (1 upwards), a node (/dev/hidraw3) or a USB\n"
         "port path (usb-0000:00:14.0-2), which stays the same when the numbers change;\n"
         "a FILE to load that is not there is looked for in the Profiles folder (profile list);\n"
         "--json prints one JSON document: every setting under its profile key;\n"
         "profile diff prints each setting that differs, and exits 0 only when none does;\n"
         "games set makes ADAPTER (1 unless said) use PROFILE while PROGRAM, its\n"
         "executable file's name, is in front; games remove without --adapter removes\n"
         "the program for every adapter; remap --games switches the profiles as they say;\n"
         "players prints each adapter's port path, the mouse node an emulator names it\n"
         "by and the keys it types; keys gives ADAPTER the keys of player N (1 to 4) on\n"
         "the buttons Start and Select are mapped to, sent with --submit;\n"
         "diagnose prints what to paste when asking for help: the adapters, their nodes\n"
         "and each check of the system with its remedy; it exits 0 only when all are ok;\n"
         "--simulate N uses N simulated adapters instead of the real ones;\n"
         "--state FILE keeps their settings across runs.\n";
}

void PrintVersion(std::ostream& out) { out << "vantorctl " << VANTOR_VERSION << '\n'; }

}  // namespace vantor::cli
