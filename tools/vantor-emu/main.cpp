// vantor-emu: an adapter for machines without one. It appears to the kernel
// as the real adapter through /dev/uhid and stays until Ctrl-C, SIGTERM or
// "quit"; commands on stdin or in a script press its buttons.
#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/vantor-emu/adapter_nodes.h"
#include "tools/vantor-emu/emu_script.h"
#include "tools/vantor-emu/uhid_adapter.h"

namespace {

using namespace vantor::emu;

// Exit code 2 stands for a bad command line or an unreadable or malformed script, and 1 for no
// access to uhid, a refused device, or a failed state-file write.
constexpr int kExitOk = 0, kExitFailure = 1, kExitUsage = 2;
// How long main waits for the kernel's hidraw and event nodes; when none appear this is only
// reported, and the session goes on.
constexpr auto kNodeWait = std::chrono::seconds(2);

// Refuse holds kRefuseGet and kRefuseSet bits; an empty Script means stdin is read, and an empty
// Phys keeps EmulatorOptions' default.
struct Options {
  std::filesystem::path StateFile;
  std::filesystem::path Script;
  int Refuse = 0;
  std::string Phys;
  bool Pointer = false;
};

void PrintUsage(std::ostream& err) {
  err << "usage: vantor-emu [--state FILE] [--refuse get|set|all] [--script FILE]\n"
         "                 [--phys PORT] [--pointer]\n"
         "Plugs in an emulated Vantor adapter through /dev/uhid. Commands come from\n"
         "the script or, without one, from stdin; afterwards the adapter stays\n"
         "plugged in until Ctrl-C, SIGTERM or \"quit\". --state keeps its settings\n"
         "in FILE across runs. --phys gives it a USB port path with its interface\n"
         "(usb-0000:00:14.0-2/input0), --pointer describes its mouse as a Pointer\n"
         "collection. Commands:\n";
  PrintEmuCommands(err);
}

// Each option that takes a value checks that another argument follows before consuming it, and
// falls through to the "needs a value" branch otherwise; a repeated option overrides the earlier
// one.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (arg == "--state" && value) {
      options.StateFile = argv[++i];
    } else if (arg == "--script" && value) {
      options.Script = argv[++i];
    } else if (arg == "--refuse" && value) {
      std::string parseError;
      // Reusing the script parser with a "refuse " prefix makes the option accept the same words
      // as the command; A carries the refusal bits that main later splits into RefuseGet and
      // RefuseSet.
      const auto command = ParseEmuCommand(std::string("refuse ") + argv[++i], parseError);
      if (!command) return error = "--refuse takes get, set or all", false;
      options.Refuse = command->A;
    } else if (arg == "--phys" && value) {
      options.Phys = argv[++i];
    } else if (arg == "--pointer") {
      options.Pointer = true;
    } else if (arg == "--state" || arg == "--script" || arg == "--refuse" || arg == "--phys") {
      return error = std::string(arg) + " needs a value", false;
    } else {
      return error = "unknown argument " + std::string(arg), false;
    }
  }
  return true;
}

// SIGINT and SIGTERM arrive on a descriptor, so every wait can watch them.
int SignalDescriptor() {
  // Blocking the signals makes them queue for the signalfd instead of killing the process; because
  // this runs before Plug starts the server thread, that thread inherits the blocked mask as well.
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  sigprocmask(SIG_BLOCK, &set, nullptr);
  return signalfd(-1, &set, SFD_CLOEXEC);
}

// False when a signal came before the time was up.
bool WaitUnlessSignalled(int signals, int milliseconds) {
  // poll returns 0 only on timeout, so a readable signalfd or a poll error both count as
  // interrupted; -1 waits until a signal. The signal is never read off the descriptor, so every
  // later wait returns false at once.
  pollfd fd{signals, POLLIN, 0};
  return ::poll(&fd, 1, milliseconds) == 0;
}

// Runs a whole script, checked before anything is sent. False ends the
// session; exitCode tells why.
bool RunScript(const std::filesystem::path& file, EmuSession& session, int& exitCode) {
  std::ifstream in(file);
  if (!in) {
    std::cerr << "vantor-emu: cannot read " << file.string() << '\n';
    return exitCode = kExitUsage, false;
  }
  std::vector<EmuCommand> commands;
  std::string line, error;
  // The whole file is parsed before anything runs, so a bad line stops the run before the device
  // sees any command; number counts from 1, as editors do.
  for (int number = 1; std::getline(in, line); ++number) {
    if (auto command = ParseEmuCommand(line, error))
      commands.push_back(*command);
    else if (!error.empty()) {
      std::cerr << "vantor-emu: " << file.string() << ':' << number << ": " << error << '\n';
      return exitCode = kExitUsage, false;
    }
  }
  // A false from Run means quit or an interrupted wait; exitCode is then left as main set it.
  for (const EmuCommand& command : commands)
    if (!session.Run(command)) return false;
  return true;
}

// Commands typed on stdin until its end; a bad line is reported and skipped.
bool RunStdin(int signals, EmuSession& session) {
  // pending keeps the bytes after the last newline, since read may return part of a line.
  std::string pending;
  auto runLine = [&](const std::string& line) {
    std::string error;
    if (auto command = ParseEmuCommand(line, error)) return session.Run(*command);
    if (!error.empty()) std::cerr << "vantor-emu: " << error << '\n';
    return true;
  };
  for (;;) {
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {signals, POLLIN, 0}};
    // A failed poll, such as one interrupted by a signal, is simply retried.
    if (::poll(fds, 2, -1) < 0) continue;
    // The signal descriptor is checked before stdin, so Ctrl-C ends the session even while input
    // is waiting.
    if (fds[1].revents) return false;
    char chunk[512];
    const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
    // At end of input or on a read error, a last line without a newline still runs; with "wait
    // 10\nquit", the wait runs in the loop below and "quit" runs here, returning false.
    if (n <= 0) return pending.empty() || runLine(pending);
    pending.append(chunk, static_cast<std::size_t>(n));
    // Complete lines run in order; a quit ends the session at once, and whatever follows it goes
    // unread.
    for (std::size_t eol; (eol = pending.find('\n')) != std::string::npos;) {
      const std::string line = pending.substr(0, eol);
      pending.erase(0, eol + 1);
      if (!runLine(line)) return false;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::string error;
  // Help is only recognised as the sole argument; among other arguments ParseOptions reports it as
  // unknown.
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    PrintUsage(std::cout);
    return kExitOk;
  }
  if (!ParseOptions(argc, argv, options, error)) {
    std::cerr << "vantor-emu: " << error << '\n';
    PrintUsage(std::cerr);
    return kExitUsage;
  }
  // Made before the adapter exists so that the server thread, started in Plug, has the signals
  // blocked too.
  const int signals = SignalDescriptor();

  const int fd = OpenUhid(error);
  if (fd < 0) {
    std::cerr << "vantor-emu: " << error
              << " (it needs root or access to /dev/uhid, and the uhid module: modprobe uhid)\n";
    return kExitFailure;
  }
  EmulatorOptions emulated;
  emulated.StateFile = options.StateFile;
  if (!options.Phys.empty()) emulated.Phys = options.Phys;
  emulated.Pointer = options.Pointer;
  UhidAdapter adapter(fd, emulated);
  Faults faults;
  faults.RefuseGet = (options.Refuse & kRefuseGet) != 0;
  faults.RefuseSet = (options.Refuse & kRefuseSet) != 0;
  // The faults are set before Plug, so the first request after a driver binds already sees them.
  adapter.SetFaults(faults);
  if (!adapter.Plug(error)) {
    std::cerr << "vantor-emu: " << error << '\n';
    return kExitFailure;
  }
  if (const auto nodes = WaitForAdapterNodes(adapter.Uniq(), kNodeWait))
    std::cout << "vantor-emu: plugged in, settings at " << nodes->Hidraw << ", buttons at "
              << nodes->Event << std::endl;
  else
    std::cout << "vantor-emu: plugged in, but the kernel made no hidraw and input node "
                 "(is hid-generic loaded?)"
              << std::endl;

  // The wait narrows milliseconds to int for poll.
  EmuSession session(adapter, std::cout, std::cerr, [&](std::chrono::milliseconds ms) {
    return WaitUnlessSignalled(signals, static_cast<int>(ms.count()));
  });
  int exitCode = kExitOk;
  // Unless the session ended by quit, signal or a script error, the adapter stays plugged until a
  // signal arrives.
  const bool goOn = options.Script.empty() ? RunStdin(signals, session)
                                           : RunScript(options.Script, session, exitCode);
  if (goOn) WaitUnlessSignalled(signals, -1);

  // A state-file write failure during serving turns the exit code into 1, even after a clean
  // session.
  const std::string stateError = adapter.StateError();
  if (!stateError.empty()) {
    std::cerr << "vantor-emu: " << stateError << '\n';
    exitCode = kExitFailure;
  }
  return exitCode;
}
