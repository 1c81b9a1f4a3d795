// The Linux checks read everything under a root folder (SystemCheckInputs::
// Root), so that a test can hand a tree of its own: the nodes in dev/,
// sysfs in sys/, the processes in proc/, udev's records in run/udev/data/,
// the rules in etc/, lib/ and usr/lib/, the users in etc/passwd.
#include "diagnostics/system_checks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>

#include "device/discovery.h"
#include "device/linux/hidraw_bus.h"
#include "device/linux/node_remedy.h"
#include "device/linux/sysfs_files.h"
#include "diagnostics/collect_report.h"
#include "diagnostics/linux/window_manager.h"
#include "input/linux/input_messages.h"
#include "input/linux/sysfs_input_nodes.h"
#include "input/mouse_report_layout.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;

// The uinput node, written as an absolute path; Under rebases it under Root before anything
// touches it.
constexpr std::string_view kUinput = "/dev/uinput";
// Looked for in each of kRuleFolders. The folders carry no leading slash so they join under Root,
// and RuleCheck puts the slash back when it names the one found.
constexpr std::string_view kRuleName = "70-vantorpanel.rules";
constexpr std::array<std::string_view, 3> kRuleFolders = {"etc/udev/rules.d", "lib/udev/rules.d",
                                                          "usr/lib/udev/rules.d"};

// relative_path drops the leading "/", so "/dev/uinput" becomes Root/dev/uinput; joining an
// absolute path with / would discard Root altogether.
fs::path Under(const SystemCheckInputs& in, std::string_view node) {
  return in.Root / fs::path(node).relative_path();
}

// A name from etc/passwd or etc/group by its number, else the number.
std::string NameOf(const SystemCheckInputs& in, const char* file, unsigned id) {
  // passwd and group lines both keep the number between the second and third colons, e.g.
  // "root:x:0:0:..." gives "root" for 0. Lines with fewer than three colons are skipped, and the
  // file is read afresh on each call.
  std::ifstream lines(in.Root / "etc" / file);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t first = line.find(':');
    const std::size_t second = line.find(':', first + 1);
    const std::size_t third = line.find(':', second + 1);
    if (third == std::string::npos) continue;
    if (line.substr(second + 1, third - second - 1) == std::to_string(id))
      return line.substr(0, first);
  }
  // No matching line, or no readable file, gives the number itself, e.g. "1000".
  return std::to_string(id);
}

// The sysfs folder of a node by its name: hidrawN, eventN or uinput.
fs::path SysfsClassOf(const SystemCheckInputs& in, const std::string& name) {
  const fs::path sys = in.Root / "sys" / "class";
  // rfind at position 0 is a prefix test: hidraw3 maps to sys/class/hidraw/hidraw3, event5 to
  // sys/class/input/event5, and any other name (uinput) falls to sys/class/misc.
  if (name.rfind("hidraw", 0) == 0) return sys / "hidraw" / name;
  if (name.rfind("event", 0) == 0) return sys / "input" / name;
  return sys / "misc" / name;
}

// What udev recorded of a node: its tags, in run/udev/data/c<major>:<minor>
// (G: every tag, Q: the current ones). Nothing when there is no record.
std::optional<bool> HasUaccessTag(const SystemCheckInputs& in, const fs::path& file,
                                  const std::string& name) {
  std::string number;
  struct stat st {};
  // A character device's st_rdev gives major:minor directly, e.g. "241:3". When stat fails or the
  // path is no character device (a plain file in a test tree), sysfs's dev file is read instead
  // and its trailing newline and blanks are trimmed.
  if (::stat(file.c_str(), &st) == 0 && S_ISCHR(st.st_mode)) {
    number = std::to_string(major(st.st_rdev)) + ":" + std::to_string(minor(st.st_rdev));
  } else {
    number = ReadSysfsFile(SysfsClassOf(in, name) / "dev", 64).value_or("");
    while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
  }
  // Without a device number no record can be named.
  if (number.empty()) return std::nullopt;
  std::ifstream record(in.Root / "run" / "udev" / "data" / ("c" + number));
  // A missing record also gives nullopt, which NodeFacts writes as "no udev record", apart from
  // false ("no uaccess tag").
  if (!record) return std::nullopt;
  for (std::string line; std::getline(record, line);)
    if (line == "G:uaccess" || line == "Q:uaccess") return true;
  return false;
}

// Owner, mode, ACL and the uaccess tag: why this user may or may not open
// the node.
std::string NodeFacts(const SystemCheckInputs& in, std::string_view node) {
  const fs::path file = Under(in, node);
  struct stat st {};
  // A node that stat cannot reach reports only "missing", with no owner or mode.
  if (::stat(file.c_str(), &st) != 0) return "missing";
  char mode[8];
  // 07777 keeps the permission, set-id and sticky bits as four octal digits, e.g. "0660"; eight
  // bytes hold them and the terminator.
  std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
  std::string facts = "owner " + NameOf(in, "passwd", st.st_uid) + ":" +
                      NameOf(in, "group", st.st_gid) + ", mode " + mode;
  // A presence test only: with a null buffer getxattr returns the attribute's size, or -1 on any
  // failure, so an unreadable attribute also reads as "no ACL".
  const bool acl = ::getxattr(file.c_str(), "system.posix_acl_access", nullptr, 0) >= 0;
  facts += acl ? ", ACL" : ", no ACL";
  // The node's last name (hidraw3) lets HasUaccessTag find its sysfs folder when stat yields no
  // device number.
  const auto tag = HasUaccessTag(in, file, fs::path(node).filename().string());
  // E.g. "owner root:input, mode 0660, no ACL, uaccess tag".
  facts += !tag ? ", no udev record" : *tag ? ", uaccess tag" : ", no uaccess tag";
  return facts;
}

// 0 when this user can open the node as the program does, else errno.
int OpenError(const SystemCheckInputs& in, std::string_view node, int flags) {
  // A test's OpenNode takes the place of the real open and receives the rebased path with the
  // caller's flags unchanged.
  if (in.OpenNode) return in.OpenNode(Under(in, node), flags);
  // O_NONBLOCK keeps the open from waiting on the device. errno is taken before close so that
  // close cannot overwrite it, and the descriptor is closed at once because only the error
  // matters.
  const int fd = ::open(Under(in, node).c_str(), flags | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno;
  ::close(fd);
  return 0;
}

// A process found holding the node: its comm name and its pid.
struct Holder {
  std::string Program;
  long Pid = 0;
};

// The other processes with the node open, as far as this user may look.
std::vector<Holder> HoldersOf(const SystemCheckInputs& in, std::string_view node) {
  // Compared as text with each fd link's target, so under a test root the links must point into
  // the test tree.
  const std::string target = Under(in, node).string();
  // SelfPid lets a test say which pid counts as this program; 0 means getpid(). This program is
  // skipped so its own open is not reported.
  const long self = in.SelfPid ? in.SelfPid : static_cast<long>(::getpid());
  std::vector<Holder> holders;
  std::error_code ec;
  // Any error ends the walk quietly, and a process whose fd folder cannot be listed is passed over
  // by the inner loop; that is the "as far as this user may look".
  for (fs::directory_iterator it(in.Root / "proc", ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    char* rest = nullptr;
    const long pid = std::strtol(name.c_str(), &rest, 10);
    // strtol must consume the whole name, so only all-digit entries count as processes; "self" or
    // "sys" are skipped.
    if (name.empty() || *rest != '\0' || pid == self) continue;
    std::error_code fdError;
    for (fs::directory_iterator fd(it->path() / "fd", fdError), fdEnd; !fdError && fd != fdEnd;
         fd.increment(fdError)) {
      std::error_code linkError;
      // A link that cannot be read yields an empty path, which never equals the target.
      if (fs::read_symlink(fd->path(), linkError).string() != target) continue;
      std::string program = ReadSysfsFile(it->path() / "comm", 64).value_or("");
      while (!program.empty() && program.back() == '\n') program.pop_back();
      holders.push_back({program.empty() ? "unknown" : program, pid});
      // One entry per process, however many descriptors it holds on the node.
      break;
    }
  }
  return holders;
}

// E.g. "a (pid 812), b (pid 900)"; empty when there are none, which callers read as "no holders".
std::string HoldersText(const std::vector<Holder>& holders) {
  std::string text;
  for (const Holder& h : holders)
    text += (text.empty() ? "" : ", ") + h.Program + " (pid " + std::to_string(h.Pid) + ")";
  return text;
}

// Whether this user can open a node as the program does, and why not, in
// the sentence the program shows for it.
DiagnosticCheck AccessCheck(const SystemCheckInputs& in, std::string_view node, NodeKind kind,
                            std::string_view adapterNode) {
  DiagnosticCheck check;
  check.What = std::string(node) + " readable and writable";
  check.Facts = NodeFacts(in, node);
  // The uinput node is tried write-only and every other node read-write.
  const int error = OpenError(in, node, kind == NodeKind::KeyboardMaker ? O_WRONLY : O_RDWR);
  // An ok check keeps Sentence and Remedy empty, so Ok() is true; Facts are filled either way.
  if (error == 0) return check;
  check.Remedy = std::string(OpenRemedy(kind, error));
  switch (kind) {
    case NodeKind::AdapterSettings: {
      // Constructed once on first use and only consulted when the inputs give no Bus.
      static const HidrawBus kHidraw;
      const HidBus& bus = in.Bus ? *in.Bus : kHidraw;
      // The settings node gets the very sentence DescribeProblem gives a CannotOpen problem at
      // discovery, with the bus's own words for the error.
      check.Sentence = DescribeProblem(
          {std::string(node), error, ProblemKind::CannotOpen, bus.DescribeOpenError(error)});
      break;
    }
    case NodeKind::AdapterButtons:
      // The buttons sentence names both the adapter's settings node and the event node.
      check.Sentence = ButtonsCannotOpenMessage(adapterNode, node, error);
      break;
    case NodeKind::KeyboardMaker:
      check.Sentence = KeyboardCannotOpenMessage(node, error);
      break;
  }
  return check;
}

// A second program on the settings node may change the settings or read
// them in between; the gun's buttons then seem to do nothing or the wrong
// thing.
DiagnosticCheck HoldersCheck(const SystemCheckInputs& in, std::string_view node) {
  DiagnosticCheck check;
  check.What = std::string(node) + " open in no other program";
  const std::vector<Holder> holders = HoldersOf(in, node);
  if (holders.empty()) return check;
  check.Facts = HoldersText(holders);
  // The remedy is the one given for EBUSY on a settings node; Facts are set only when someone
  // holds it.
  check.Remedy = std::string(OpenRemedy(NodeKind::AdapterSettings, EBUSY));
  check.Sentence =
      std::string(node) + " is open in another program too: " + check.Facts + ". " + check.Remedy;
  return check;
}

// The first of etc, lib and usr/lib holding the file wins. Only existence is tested and the
// contents are not read; with the error_code form an unreadable folder counts as absent. When the
// rule is absent, the remedy is the one for EACCES on a settings node.
DiagnosticCheck RuleCheck(const SystemCheckInputs& in) {
  DiagnosticCheck check;
  check.What = "udev rule " + std::string(kRuleName) + " installed";
  for (const std::string_view folder : kRuleFolders) {
    std::error_code ec;
    if (fs::exists(in.Root / folder / kRuleName, ec)) {
      check.Facts = "/" + std::string(folder) + "/" + std::string(kRuleName);
      return check;
    }
  }
  check.Facts = "in none of /etc/udev/rules.d, /lib/udev/rules.d, /usr/lib/udev/rules.d";
  check.Remedy = std::string(OpenRemedy(NodeKind::AdapterSettings, EACCES));
  check.Sentence = "The udev rule " + std::string(kRuleName) + " is not installed. " + check.Remedy;
  return check;
}

// One check, or two when the node exists. Whether the module folder is present is only reported; a
// missing /dev/uinput alone fails, as ENOENT, and then no access check follows since there is
// nothing to open.
std::vector<DiagnosticCheck> UinputChecks(const SystemCheckInputs& in) {
  DiagnosticCheck loaded;
  loaded.What = "uinput loaded";
  std::error_code ec;
  const bool module = fs::exists(in.Root / "sys" / "module" / "uinput", ec);
  const bool node = fs::exists(Under(in, kUinput), ec);
  loaded.Facts = std::string(module ? "module present" : "no module") +
                 (node ? ", /dev/uinput present" : ", no /dev/uinput");
  if (!node) {
    loaded.Remedy = std::string(OpenRemedy(NodeKind::KeyboardMaker, ENOENT));
    loaded.Sentence = KeyboardCannotOpenMessage(kUinput, ENOENT);
    return {loaded};
  }
  // The empty adapter node is not used for KeyboardMaker, since uinput belongs to no adapter.
  return {loaded, AccessCheck(in, kUinput, NodeKind::KeyboardMaker, {})};
}

}  // namespace

// Reads the real environment, not Root. WAYLAND_DISPLAY wins; with DISPLAY set as well the session
// is Wayland with Xwayland.
SessionSection DescribeSession() {
  SessionSection session;
  const auto env = [](const char* name) {
    const char* value = std::getenv(name);
    return std::string(value ? value : "");
  };
  if (!env("WAYLAND_DISPLAY").empty())
    session.Kind = env("DISPLAY").empty() ? "Wayland" : "Wayland (with Xwayland)";
  else if (!env("DISPLAY").empty())
    session.Kind = "X11";
  else
    session.Kind = "none";
  std::string desktop = env("XDG_CURRENT_DESKTOP");
  if (desktop.empty()) desktop = env("XDG_SESSION_DESKTOP");
  if (desktop.empty()) desktop = env("DESKTOP_SESSION");
  // Desktop "X" with window manager "Y" gives "X, window manager Y"; the same name is not
  // repeated, and an empty desktop gives "window manager Y".
  const std::string wm = X11WindowManagerName();
  if (!wm.empty() && wm != desktop)
    desktop += (desktop.empty() ? "" : ", ") + std::string("window manager ") + wm;
  session.Desktop = desktop;
  return session;
}

// Lists the adapter's mouse event nodes, then takes the first of its hidraw nodes whose report
// descriptor parses as a mouse. That yields e.g. "report 1: buttons 1-5, wheel 8 bits on
// /dev/hidraw4" and stops; with none, MouseFound stays false and the layout empty.
void AddSystemFacts(AdapterSection& adapter, const SystemCheckInputs& inputs) {
  const fs::path sysfs = inputs.Root / "sys";
  for (const std::string& event : MouseEventNodesOfAdapter(sysfs, adapter.Node))
    adapter.EventNodes.push_back("/dev/input/" + event);
  for (const std::string& hidraw : HidrawNodesOfAdapter(sysfs, adapter.Node)) {
    const std::vector<std::uint8_t> descriptor = ReportDescriptorOfHidraw(sysfs, hidraw);
    if (const auto layout = ParseMouseReportLayout(descriptor)) {
      adapter.MouseFound = true;
      adapter.MouseLayout = MouseLayoutText(*layout) + " on /dev/" + hidraw;
      return;
    }
  }
}

// Checks come in this order: for each adapter, access and holders for every hidraw node, then
// access for each mouse event node; after that the mouse notice, the udev rule, uinput and
// hot-plug.
std::vector<DiagnosticCheck> RunSystemChecks(const std::vector<std::string>& adapterNodes,
                                             const SystemCheckInputs& inputs) {
  std::vector<DiagnosticCheck> checks;
  const fs::path sysfs = inputs.Root / "sys";
  for (const std::string& node : adapterNodes) {
    std::vector<std::string> hidraws;
    for (const std::string& name : HidrawNodesOfAdapter(sysfs, node))
      hidraws.push_back("/dev/" + name);
    // When sysfs lists no hidraw for the node, the node itself is checked.
    if (hidraws.empty()) hidraws.push_back(node);
    for (const std::string& hidraw : hidraws) {
      checks.push_back(AccessCheck(inputs, hidraw, NodeKind::AdapterSettings, node));
      checks.push_back(HoldersCheck(inputs, hidraw));
    }
    for (const std::string& event : MouseEventNodesOfAdapter(sysfs, node)) {
      const std::string eventNode = "/dev/input/" + event;
      DiagnosticCheck check = AccessCheck(inputs, eventNode, NodeKind::AdapterButtons, node);
      // The desktop's own input stack holds every mouse's event node: a
      // fact, not a fault.
      const std::string holders = HoldersText(HoldersOf(inputs, eventNode));
      // Holders of an event node only add to Facts; the sentence is untouched, so the check stays
      // ok when the node opens.
      if (!holders.empty()) check.Facts += ", open in " + holders;
      checks.push_back(std::move(check));
    }
  }
  // A non-empty notice makes a failing check whose sentence is the notice, with no remedy.
  if (!inputs.MouseNotice.empty()) {
    DiagnosticCheck mice;
    mice.What = "the guns' buttons read";
    mice.Sentence = inputs.MouseNotice;
    checks.push_back(std::move(mice));
  }
  checks.push_back(RuleCheck(inputs));
  for (DiagnosticCheck& check : UinputChecks(inputs)) checks.push_back(std::move(check));
  // Added only when a source or a notice is given. A source without a notice is ok, and a notice
  // without a source shows Facts "none".
  if (!inputs.HotplugSource.empty() || !inputs.HotplugNotice.empty()) {
    DiagnosticCheck hotplug;
    hotplug.What = "hot-plug source";
    hotplug.Facts = inputs.HotplugSource.empty() ? "none" : inputs.HotplugSource;
    hotplug.Sentence = inputs.HotplugNotice;
    checks.push_back(std::move(hotplug));
  }
  return checks;
}

}  // namespace vantor
