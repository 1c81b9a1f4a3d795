// The Linux checks against a tree of the test's own: nodes in dev/, sysfs
// in sys/, processes in proc/, udev's records in run/, the rules in etc/ and
// usr/lib/. Opening is the test's too, so that the errors an ordinary user
// meets come as they would, whoever runs the test.
#include "diagnostics/system_checks.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <map>
#include <string>

#include "device/adapter_facts.h"
#include "diagnostics/collect_report.h"
#include "tests/input/linux/fake_sysfs.h"
#include "tests/support/temp_folder.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing_support::TempFolder;
using testing_support::WriteFile;

// The pid passed as SelfPid, and the one the constructor registers as holding dev/hidraw3. The
// "open in no other program" check passes in the base system, so a holder whose pid equals SelfPid
// is not counted; a holder with pid 4242 is.
constexpr int kSelf = 100;

// A system whose adapter at /dev/hidraw3 (its mouse on event5) has every
// check ok: the rule installed, udev's uaccess tag, uinput loaded.
class FakeSystem {
 public:
  FakeSystem() {
    const fs::path root = m_root.Path();
    // root/sys is a symlink to the FakeSysfs tree, not a copy, so anything a case adds through
    // m_sysfs after construction is still seen under root/sys.
    fs::create_symlink(m_sysfs.Root(), root / "sys");
    const fs::path hid = m_sysfs.AddHidDevice("0003:0B9A:016A.0001");
    m_sysfs.AddHidraw(hid, "hidraw3");
    m_sysfs.AddEventNode(hid, "input7", "event5");
    // AddSystemFacts reads this descriptor to find the mouse collection. The last test expects
    // "report 1: buttons 1,2,3,4,5, wheel 8 bits" from it.
    WriteFile(hid / "report_descriptor",
              std::string(kAdapterReportDescriptor.begin(), kAdapterReportDescriptor.end()));
    // The udev records written below are named "c" plus these same major:minor pairs (c243:3,
    // c13:69, c10:223). The "no udev record" case deletes c243:3 to take hidraw3's record away.
    WriteFile(m_sysfs.Root() / "class/hidraw/hidraw3/dev", "243:3\n");
    WriteFile(m_sysfs.Root() / "class/input/event5/dev", "13:69\n");
    // uinput is present both as a misc device and as a module folder, which gives "module present,
    // /dev/uinput present". The "no uinput" case removes the module folder and the node.
    fs::create_directories(m_sysfs.Root() / "class/misc/uinput");
    WriteFile(m_sysfs.Root() / "class/misc/uinput/dev", "10:223\n");
    fs::create_directories(m_sysfs.Root() / "module/uinput");
    fs::create_directories(root / "dev/input");
    // Each node is an empty regular file created by this process. Its mode only shows up in the
    // facts ("mode 0660"); whether an open succeeds is decided by OpenNode, not by the file.
    for (const char* node : {"dev/hidraw3", "dev/input/event5", "dev/uinput"}) Node(node, 0660);
    fs::create_directories(root / "etc/udev/rules.d");
    // passwd and group map the running uid and gid to gunner and gamers. Nodes created by this
    // process are then reported as "owner gunner:gamers", whoever runs the test.
    WriteFile(root / "etc/passwd",
              "gunner:x:" + std::to_string(::getuid()) + ":100::/home/g:/bin/sh\n");
    WriteFile(root / "etc/group", "gamers:x:" + std::to_string(::getgid()) + ":\n");
    fs::create_directories(root / "run/udev/data");
    for (const char* record : {"c243:3", "c13:69", "c10:223"})
      WriteFile(root / "run/udev/data" / record, "E:ID_SEAT=seat0\nG:seat\nG:uaccess\n");
    fs::create_directories(root / "usr/lib/udev/rules.d");
    // Only the usr/lib copy exists: etc/udev/rules.d is created empty and lib/udev/rules.d not at
    // all. The facts name the folder the rule was found in.
    WriteFile(root / "usr/lib/udev/rules.d/70-vantorpanel.rules", "# the rule\n");
    // This process holds its own node open: never counted as another.
    Holder(kSelf, "vantorctl", "dev/hidraw3");
    // Because the lambda captures this, a FakeSystem must stay where it was built: a copy's
    // OpenNode would still read the original's m_refused.
    m_inputs.Root = root;
    m_inputs.SelfPid = kSelf;
    // Replaces the real open. The path is made relative to the root and looked up in m_refused; an
    // errno found there is returned, otherwise 0 (the open succeeds). The int argument is ignored.
    // Example: m_refused["dev/hidraw3"] = EACCES makes the hidraw check report "Permission
    // denied".
    m_inputs.OpenNode = [this](const fs::path& file, int) {
      const auto refused = m_refused.find(fs::relative(file, m_root.Path()).string());
      return refused == m_refused.end() ? 0 : refused->second;
    };
  }

  // Calling this again on an existing node rewrites it and changes its mode. The "root's nodes"
  // case does this with 0600 to get "mode 0600" in the facts.
  void Node(const std::string& node, fs::perms mode) {
    WriteFile(m_root.Path() / node, "");
    fs::permissions(m_root.Path() / node, mode);
  }
  // Lets callers pass octal literals such as 0660. The cast holds because std::filesystem::perms
  // uses the POSIX permission bit values.
  void Node(const std::string& node, int mode) { Node(node, static_cast<fs::perms>(mode)); }
  // Lays out proc/<pid> as the check reads it: comm holds the program name plus a newline, and
  // fd/7 links to the node. A second call for the same pid throws, because create_symlink refuses
  // an existing fd/7.
  void Holder(int pid, const std::string& program, const std::string& node) {
    const fs::path process = m_root.Path() / "proc" / std::to_string(pid);
    fs::create_directories(process / "fd");
    WriteFile(process / "comm", program + "\n");
    fs::create_symlink(m_root.Path() / node, process / "fd" / "7");
  }

  // Runs the checks for the one adapter node and keys them by What. A second check with the same
  // What would overwrite the first in the map.
  std::map<std::string, DiagnosticCheck> Checks() {
    std::map<std::string, DiagnosticCheck> byWhat;
    for (DiagnosticCheck& check : RunSystemChecks({"/dev/hidraw3"}, m_inputs))
      byWhat[check.What] = std::move(check);
    return byWhat;
  }
  // Sentences come in the map's order, alphabetical by What, not in the order the checks ran.
  std::vector<std::string> NotOk() {
    std::vector<std::string> sentences;
    for (const auto& [what, check] : Checks())
      if (!check.Ok()) sentences.push_back(check.Sentence);
    return sentences;
  }

  FakeSysfs m_sysfs;
  TempFolder m_root;
  SystemCheckInputs m_inputs;
  std::map<std::string, int> m_refused;  // node under the root -> errno
};

// The owner names come from the etc/passwd and etc/group written by the constructor. The rule's
// path is reported from the system root, without the temp folder in front.
TEST(SystemChecksTest, AllOkWithTheRuleAppliedAndTellsWhereAndWhy) {
  FakeSystem t;
  const auto checks = t.Checks();
  EXPECT_THAT(t.NotOk(), ElementsAre());
  EXPECT_EQ(checks.at("/dev/hidraw3 readable and writable").Facts,
            "owner gunner:gamers, mode 0660, no ACL, uaccess tag");
  EXPECT_EQ(checks.at("udev rule 70-vantorpanel.rules installed").Facts,
            "/usr/lib/udev/rules.d/70-vantorpanel.rules");
  // Only the presence of these checks is pinned, not their facts.
  EXPECT_TRUE(checks.contains("/dev/input/event5 readable and writable"));
  EXPECT_TRUE(checks.contains("/dev/hidraw3 open in no other program"));
  EXPECT_EQ(checks.at("uinput loaded").Facts, "module present, /dev/uinput present");
  EXPECT_TRUE(checks.contains("/dev/uinput readable and writable"));
}

// Each fault with the sentence the program shows for it, its remedy at the
// end, and the facts that say why.
TEST(SystemChecksTest, EachFaultNamesItsSentenceAndRemedy) {
  // Fault changes a freshly built FakeSystem. What picks the check to compare, and Sentence must
  // be the only sentence NotOk returns.
  struct Case {
    std::string Name;
    std::function<void(FakeSystem&)> Fault;
    std::string What, Sentence, Remedy, Facts;
  };
  // In every case below, Sentence ends with Remedy.
  const std::string rule = "Install the udev rule (see README).";
  const std::vector<Case> cases = {
      {"root's nodes",
       [](FakeSystem& t) {
         // The EACCES is what fails the check: the event node case shows that a refusal with mode
         // 0660 and the uaccess tag fails too. The mode and the record only change the facts.
         t.Node("dev/hidraw3", 0600);
         t.m_refused["dev/hidraw3"] = EACCES;
         WriteFile(t.m_root.Path() / "run/udev/data/c243:3", "G:seat\n");
       },
       "/dev/hidraw3 readable and writable",
       "Adapter at /dev/hidraw3 cannot be opened: Permission denied. " + rule, rule,
       "owner gunner:gamers, mode 0600, no ACL, no uaccess tag"},
      {"root's event node", [](FakeSystem& t) { t.m_refused["dev/input/event5"] = EACCES; },
       "/dev/input/event5 readable and writable",
       "The buttons of the adapter at /dev/hidraw3 cannot be read: /dev/input/event5 cannot be "
       "opened: Permission denied. " +
           rule,
       rule, "owner gunner:gamers, mode 0660, no ACL, uaccess tag"},
      {"no udev record",
       [](FakeSystem& t) {
         // With the record gone, the facts say "no udev record" where the tag would be.
         t.m_refused["dev/hidraw3"] = EACCES;
         fs::remove(t.m_root.Path() / "run/udev/data/c243:3");
       },
       "/dev/hidraw3 readable and writable",
       "Adapter at /dev/hidraw3 cannot be opened: Permission denied. " + rule, rule,
       "owner gunner:gamers, mode 0660, no ACL, no udev record"},
      {"no uinput",
       [](FakeSystem& t) {
         // No refusal is set, so OpenNode would return 0, yet the sentence gives "No such file or
         // directory". The missing node is found apart from OpenNode. The one-sentence assertion
         // also means "/dev/uinput readable and writable" does not fail alongside it.
         fs::remove(t.m_root.Path() / "dev/uinput");
         fs::remove(t.m_sysfs.Root() / "module/uinput");
       },
       "uinput loaded",
       "Key presses are off: /dev/uinput cannot be opened: No such file or directory. Load the "
       "uinput module: sudo modprobe uinput.",
       "Load the uinput module: sudo modprobe uinput.", "no module, no /dev/uinput"},
      {"root's uinput", [](FakeSystem& t) { t.m_refused["dev/uinput"] = EACCES; },
       "/dev/uinput readable and writable",
       "Key presses are off: /dev/uinput cannot be opened: Permission denied. " + rule, rule,
       "owner gunner:gamers, mode 0660, no ACL, uaccess tag"},
      {"a second program", [](FakeSystem& t) { t.Holder(4242, "retroarch", "dev/hidraw3"); },
       "/dev/hidraw3 open in no other program",
       "/dev/hidraw3 is open in another program too: retroarch (pid 4242). Another program holds "
       "it (sudo fuser -v shows which): close it and press Refresh.",
       "Another program holds it (sudo fuser -v shows which): close it and press Refresh.",
       "retroarch (pid 4242)"},
      {"no rule",
       [](FakeSystem& t) {
         // The facts list the three folders searched, in this order.
         fs::remove(t.m_root.Path() / "usr/lib/udev/rules.d/70-vantorpanel.rules");
       },
       "udev rule 70-vantorpanel.rules installed",
       "The udev rule 70-vantorpanel.rules is not installed. " + rule, rule,
       "in none of /etc/udev/rules.d, /lib/udev/rules.d, /usr/lib/udev/rules.d"},
  };
  // Each case gets its own FakeSystem, so no fault carries over into the next case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    FakeSystem t;
    c.Fault(t);
    const auto checks = t.Checks();
    // ASSERT returns from the whole test body, so a missing check also skips every later case. It
    // also keeps at() below from throwing.
    ASSERT_TRUE(checks.contains(c.What));
    const DiagnosticCheck& check = checks.at(c.What);
    EXPECT_EQ(check.Sentence, c.Sentence);
    EXPECT_EQ(check.Remedy, c.Remedy);
    EXPECT_EQ(check.Facts, c.Facts);
    EXPECT_THAT(t.NotOk(), ElementsAre(c.Sentence)) << "one fault, one check not ok";
  }
}

// What sysfs tells of the adapter: its mouse's event node, and its mouse
// collection's buttons and wheel from the report descriptor.
TEST(SystemChecksTest, SysfsGivesTheMouseAndItsEventNodes) {
  // Only Node is set. AddSystemFacts fills EventNodes, MouseFound and MouseLayout from the tree,
  // and the layout ends with the node whose descriptor it read.
  FakeSystem t;
  AdapterSection adapter;
  adapter.Node = "/dev/hidraw3";
  AddSystemFacts(adapter, t.m_inputs);
  EXPECT_THAT(adapter.EventNodes, ElementsAre("/dev/input/event5"));
  EXPECT_TRUE(adapter.MouseFound);
  EXPECT_EQ(adapter.MouseLayout, "report 1: buttons 1,2,3,4,5, wheel 8 bits on /dev/hidraw3");
}

}  // namespace
}  // namespace vantor
