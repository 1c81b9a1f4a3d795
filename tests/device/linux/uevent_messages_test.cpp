// The kernel's uevent datagrams and udev's device events, as the hot-plug
// monitors reduce them to the node changes of hidraw and event nodes.
#include "device/linux/uevent_messages.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vantor {
namespace {

using Action = NodeChange::Action;
using Kind = NodeChange::Kind;

// Fields separated by NUL, as the kernel sends them ('|' stands for NUL).
std::string Datagram(std::string text) {
  // The cases use '|' because a NUL inside a string literal would end the std::string built from
  // the char pointer.
  for (char& c : text)
    if (c == '|') c = '\0';
  return text;
}

struct UeventCase {
  const char* what;
  const char* datagram;
  // nullopt means the message must be ignored.
  std::optional<NodeChange> change;
};

// Only add and remove count. A hidraw DEVNAME becomes a Settings change and an input/eventN
// DEVNAME a Buttons change, each with /dev/ put in front. Field order does not matter. Other input
// nodes, other subsystems, absolute or malformed names, names with .., a datagram without the
// action@ header, a truncated field and an empty datagram are all ignored.
const UeventCase kUevents[] = {
    {"hidraw added",
     "add@/devices/virtual/misc/uhid/0003:0B9A:016A.0001/hidraw/hidraw2|ACTION=add|DEVPATH=/"
     "devices/"
     "virtual/misc/uhid/0003:0B9A:016A.0001/hidraw/hidraw2|SUBSYSTEM=hidraw|MAJOR=241|MINOR=2|"
     "DEVNAME=hidraw2|SEQNUM=1540",
     NodeChange{Action::Added, Kind::Settings, "/dev/hidraw2"}},
    {"hidraw removed",
     "remove@/devices/x/hidraw/hidraw10|ACTION=remove|SUBSYSTEM=hidraw|DEVNAME=hidraw10|SEQNUM=9",
     NodeChange{Action::Removed, Kind::Settings, "/dev/hidraw10"}},
    {"event node added",
     "add@/devices/x/input/input7/event5|ACTION=add|DEVPATH=/devices/x/input/input7/event5|"
     "SUBSYSTEM=input|MAJOR=13|MINOR=69|DEVNAME=input/event5|SEQNUM=12",
     NodeChange{Action::Added, Kind::Buttons, "/dev/input/event5"}},
    {"event node removed",
     "remove@/devices/x/event5|ACTION=remove|SUBSYSTEM=input|DEVNAME=input/event5",
     NodeChange{Action::Removed, Kind::Buttons, "/dev/input/event5"}},
    {"field order does not matter", "add@/x|DEVNAME=hidraw0|SUBSYSTEM=hidraw|ACTION=add",
     NodeChange{Action::Added, Kind::Settings, "/dev/hidraw0"}},
    {"the input device itself has no node",
     "add@/devices/x/input/input7|ACTION=add|SUBSYSTEM=input|PRODUCT=3/b9a/16a/100|NAME=\"gun\"",
     std::nullopt},
    {"the legacy mouse interface", "add@/x/mouse1|ACTION=add|SUBSYSTEM=input|DEVNAME=input/mouse1",
     std::nullopt},
    {"a joystick node", "add@/x/js0|ACTION=add|SUBSYSTEM=input|DEVNAME=input/js0", std::nullopt},
    {"another subsystem", "add@/x/ttyUSB0|ACTION=add|SUBSYSTEM=tty|DEVNAME=ttyUSB0", std::nullopt},
    {"a HID device, no node",
     "add@/x/0003:0B9A:016A.0001|ACTION=add|SUBSYSTEM=hid|HID_ID=0003:00000B9A:0000016A",
     std::nullopt},
    {"bind is no new node", "bind@/x/hidraw2|ACTION=bind|SUBSYSTEM=hidraw|DEVNAME=hidraw2",
     std::nullopt},
    {"change is no new node", "change@/x/hidraw2|ACTION=change|SUBSYSTEM=hidraw|DEVNAME=hidraw2",
     std::nullopt},
    {"a node outside /dev", "add@/x|ACTION=add|SUBSYSTEM=hidraw|DEVNAME=/tmp/hidraw2",
     std::nullopt},
    {"a name that is no hidraw node", "add@/x|ACTION=add|SUBSYSTEM=hidraw|DEVNAME=hidraw2x",
     std::nullopt},
    {"a climb out of the folder", "add@/x|ACTION=add|SUBSYSTEM=input|DEVNAME=input/../hidraw2",
     std::nullopt},
    {"udev's own datagram",
     "libudev|\xfe\xed\xca\xfe|ACTION=add|SUBSYSTEM=hidraw|DEVNAME=/dev/hidraw2", std::nullopt},
    {"no header", "ACTION=add|SUBSYSTEM=hidraw|DEVNAME=hidraw2", std::nullopt},
    {"cut short before the node", "add@/x|ACTION=add|SUBSYSTEM=hidraw|DEVNA", std::nullopt},
    {"empty", "", std::nullopt},
};

TEST(KernelUeventTest, OnlyHidrawAndEventNodesComeAndGo) {
  for (const UeventCase& c : kUevents) {
    const std::string datagram = Datagram(c.datagram);
    // Comparing the optionals checks both the presence and every member of the change.
    EXPECT_EQ(ParseKernelUevent(datagram), c.change) << c.what;
  }
}

struct UdevCase {
  const char* action;
  const char* subsystem;
  const char* node;
  std::optional<NodeChange> change;
};

// Here the node is already a full /dev path. The subsystem and node must match: hidraw only with
// /dev/hidrawN, input only with /dev/input/eventN. A mouse node, an empty node, a change action or
// a usb device gives nothing.
TEST(UdevEventTest, OnlyHidrawAndEventNodesComeAndGo) {
  const UdevCase cases[] = {
      {"add", "hidraw", "/dev/hidraw2", NodeChange{Action::Added, Kind::Settings, "/dev/hidraw2"}},
      {"remove", "hidraw", "/dev/hidraw2",
       NodeChange{Action::Removed, Kind::Settings, "/dev/hidraw2"}},
      {"add", "input", "/dev/input/event13",
       NodeChange{Action::Added, Kind::Buttons, "/dev/input/event13"}},
      {"remove", "input", "/dev/input/event13",
       NodeChange{Action::Removed, Kind::Buttons, "/dev/input/event13"}},
      {"add", "input", "/dev/input/mouse2", std::nullopt},
      {"add", "input", "", std::nullopt},
      {"change", "hidraw", "/dev/hidraw2", std::nullopt},
      {"add", "usb", "/dev/bus/usb/001/007", std::nullopt},
      {"add", "hidraw", "/dev/input/event3", std::nullopt},  // subsystem and node disagree
      {"add", "input", "/dev/hidraw3", std::nullopt},
  };
  for (const UdevCase& c : cases)
    EXPECT_EQ(NodeChangeOf(c.action, c.subsystem, c.node), c.change)
        << c.action << ' ' << c.subsystem << ' ' << c.node;
}

}  // namespace
}  // namespace vantor
