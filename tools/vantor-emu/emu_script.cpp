/*
 * Parses one text line of the emulator script into an EmuCommand and runs it against a
 * UhidAdapter. ParseEmuCommand looks up the first word in kSpecs and checks the argument count and
 * ranges from that table, the same one PrintEmuCommands uses for its usage lines, then stores up
 * to two numbers in A and B. EmuSession::Run turns a command into mouse reports, fault settings, a
 * wait or a dump of the adapter's stored bytes. Between calls it keeps the held buttons in
 * m_buttons, and it returns false on quit or when the wait function does.
 */
#include "tools/vantor-emu/emu_script.h"

#include <charconv>
#include <cstddef>
#include <cstdio>
#include <ostream>
#include <sstream>
#include <vector>

namespace vantor::emu {
namespace {

struct CommandSpec {
  std::string_view Name;
  CommandKind Kind;
  std::string_view Args;  // as shown in the usage text
  std::size_t ArgCount;
  // Min and Max bound every numeric argument of a command alike; refuse takes a word instead, so
  // its range is unused.
  int Min, Max;  // for every numeric argument
};

// 600000 ms caps a single wait at ten minutes.
constexpr int kMaxWaitMs = 600'000;

// The order of this table is also the order of the usage lines that PrintEmuCommands writes.
constexpr CommandSpec kSpecs[] = {
    {"press", CommandKind::Press, "N", 1, 1, kMouseButtonCount},
    {"release", CommandKind::Release, "N", 1, 1, kMouseButtonCount},
    {"click", CommandKind::Click, "N", 1, 1, kMouseButtonCount},
    {"wheel", CommandKind::Wheel, "D", 1, -127, 127},
    {"move", CommandKind::Move, "DX DY", 2, -127, 127},
    {"refuse", CommandKind::Refuse, "get|set|all|none", 1, 0, 0},
    {"wait", CommandKind::Wait, "MS", 1, 0, kMaxWaitMs},
    {"unplug", CommandKind::Unplug, "", 0, 0, 0},
    {"plug", CommandKind::Plug, "", 0, 0, 0},
    {"show", CommandKind::Show, "", 0, 0, 0},
    {"quit", CommandKind::Quit, "", 0, 0, 0},
};

// Maps the word to a bit mask of refusals: "all" sets both bits and "none" sets neither.
std::optional<int> RefusalOf(std::string_view word) {
  if (word == "none") return 0;
  if (word == "get") return kRefuseGet;
  if (word == "set") return kRefuseSet;
  if (word == "all") return kRefuseGet | kRefuseSet;
  return std::nullopt;
}

std::optional<int> NumberIn(std::string_view word, int min, int max) {
  int value = 0;
  const char* end = word.data() + word.size();
  // std::from_chars rejects a leading '+', so the sign is skipped; ptr != end rejects trailing
  // text such as "3x", and an overflow sets ec.
  const auto [ptr, ec] = std::from_chars(word.data() + (word.starts_with('+') ? 1 : 0), end, value);
  if (ec != std::errc() || ptr != end || value < min || value > max) return std::nullopt;
  return value;
}

}  // namespace

std::optional<EmuCommand> ParseEmuCommand(std::string_view line, std::string& error) {
  error.clear();
  // Everything from '#' on is a comment; a blank or comment-only line returns nullopt with error
  // left empty, which tells it apart from a bad line.
  if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
  std::istringstream words{std::string(line)};
  std::vector<std::string> w;
  for (std::string word; words >> word;) w.push_back(word);
  if (w.empty()) return std::nullopt;

  for (const CommandSpec& spec : kSpecs) {
    if (spec.Name != w[0]) continue;
    const std::string usage =
        std::string(spec.Name) + (spec.Args.empty() ? "" : " ") + std::string(spec.Args);
    // For example, "move 3" fails here with "usage: move DX DY".
    if (w.size() - 1 != spec.ArgCount) {
      error = "usage: " + usage;
      return std::nullopt;
    }
    EmuCommand command{spec.Kind};
    if (spec.Kind == CommandKind::Refuse) {
      const auto bits = RefusalOf(w[1]);
      // The comma expression sets error and then returns nullopt.
      if (!bits) return error = "usage: " + usage, std::nullopt;
      command.A = *bits;
      return command;
    }
    // ArgCount is at most 2 for every spec, so two targets are enough.
    int* targets[] = {&command.A, &command.B};
    for (std::size_t i = 0; i < spec.ArgCount; ++i) {
      const auto value = NumberIn(w[i + 1], spec.Min, spec.Max);
      if (!value) {
        // For example, "wait -1" gives "wait takes numbers from 0 to 600000: wait MS".
        error = std::string(spec.Name) + " takes numbers from " + std::to_string(spec.Min) +
                " to " + std::to_string(spec.Max) + ": " + usage;
        return std::nullopt;
      }
      *targets[i] = *value;
    }
    return command;
  }
  error = "unknown command \"" + w[0] + "\"";
  return std::nullopt;
}

void PrintEmuCommands(std::ostream& out) {
  for (const CommandSpec& spec : kSpecs)
    out << "  " << spec.Name << (spec.Args.empty() ? "" : " ") << spec.Args << '\n';
}

EmuSession::EmuSession(UhidAdapter& adapter, std::ostream& out, std::ostream& err,
                       WaitFunction wait)
    : m_adapter(adapter), m_out(out), m_err(err), m_wait(std::move(wait)) {}

// Plugged tells the two failures apart: a report refused while plugged in, or no adapter to send
// to.
bool EmuSession::Send(const MouseInputReport& report) {
  if (m_adapter.SendMouse(report)) return true;
  m_err << (m_adapter.Plugged() ? "the kernel refused the input report\n"
                                : "the adapter is unplugged\n");
  return false;
}

bool EmuSession::Run(const EmuCommand& c) {
  // Computed for every command but used only by press, release and click; the mask keeps the shift
  // in 0..7, so button 1 is 0x01 and button 3 is 0x04.
  const auto bit = static_cast<std::uint8_t>(1u << ((c.A - 1) & 7));
  switch (c.Kind) {
    // The held buttons change only with a report the kernel took.
    case CommandKind::Press:
      // m_buttons changes only after the report is accepted, so a failed press leaves the state
      // the kernel last took.
      if (Send({static_cast<std::uint8_t>(m_buttons | bit)})) m_buttons |= bit;
      break;
    case CommandKind::Release:
      if (Send({static_cast<std::uint8_t>(m_buttons & ~bit)}))
        m_buttons &= static_cast<std::uint8_t>(~bit);
      break;
    case CommandKind::Click:
      // The second report carries the unchanged held buttons, which releases the clicked one; it
      // is sent only if the press was taken.
      if (Send({static_cast<std::uint8_t>(m_buttons | bit)})) Send({m_buttons});
      break;
    case CommandKind::Wheel:
      // Both movement fields stay zero, so a wheel step does not also move the pointer.
      Send({m_buttons, 0, 0, static_cast<std::int8_t>(c.A)});
      break;
    case CommandKind::Move:
      Send({m_buttons, static_cast<std::int8_t>(c.A), static_cast<std::int8_t>(c.B)});
      break;
    case CommandKind::Refuse: {
      Faults faults;
      faults.RefuseGet = (c.A & kRefuseGet) != 0;
      faults.RefuseSet = (c.A & kRefuseSet) != 0;
      m_adapter.SetFaults(faults);
      break;
    }
    case CommandKind::Wait:
      // The wait function's result becomes Run's, so a false from it returns false just as quit
      // does.
      return m_wait(std::chrono::milliseconds(c.A));
    case CommandKind::Unplug:
      if (!m_adapter.Unplug()) m_err << "the adapter is already unplugged\n";
      // Cleared even when the adapter was already unplugged, so a later plug starts with no held
      // buttons.
      m_buttons = 0;
      break;
    case CommandKind::Plug: {
      std::string error;
      if (m_adapter.Plugged())
        m_err << "the adapter is already plugged in\n";
      else if (!m_adapter.Plug(error))
        m_err << error << '\n';
      break;
    }
    case CommandKind::Show: {
      // Room for two hex digits, a space and the NUL, as in "0a ".
      char hex[4];
      for (std::uint8_t b : m_adapter.Stored()) {
        std::snprintf(hex, sizeof hex, "%02x ", b);
        m_out << hex;
      }
      // Flushed so that a reader of the output sees the bytes before the next command runs.
      m_out << '\n' << std::flush;
      break;
    }
    case CommandKind::Quit:
      return false;
  }
  return true;
}

}  // namespace vantor::emu
