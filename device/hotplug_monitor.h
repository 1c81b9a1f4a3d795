// Adapters coming and going while the program runs: the system says when a
// node of the kinds the program uses appears or goes, without polling.
// On Linux the nodes are hidraw nodes (settings) and input event nodes (the
// gun's buttons); the device manager tells of them once its rules have run,
// and where none runs the kernel's own uevents do.
#pragma once

#include <string>
#include <vector>

namespace vantor {

struct NodeChange {
  // Rescan: changes were lost (the system's queue overflowed); what is on
  // the bus now is to be compared with what the program holds
  // (ChangesSince). Its Node and Path mean nothing.
  enum class Action { Added, Removed, Rescan };
  enum class Kind { Settings, Buttons };  // hidraw node, input event node
  Action What = Action::Added;
  Kind Node = Kind::Settings;
  std::string Path;  // "/dev/hidraw2", "/dev/input/event5"
  bool operator==(const NodeChange&) const = default;
};

class HotplugMonitor {
 public:
  virtual ~HotplugMonitor() = default;

  // The descriptor that becomes readable when changes wait; -1 when the
  // monitor could not start (Notice says why) or is told by window messages.
  virtual int Fd() const = 0;
  // The changes that wait, in the order they happened, without blocking.
  virtual std::vector<NodeChange> ReadChanges() = 0;
  // Why adapters plugged in or pulled out go unnoticed; empty when watching.
  virtual const std::string& Notice() const = 0;

  // A monitor told by window messages is given the program's window (its
  // native handle, an HWND) and then every message of it: true when the
  // message told of a change, which ReadChanges hands out afterwards. The
  // caller reads them once the message is answered, not while the system
  // waits for the answer.
  virtual void ListenOn(void* window) { (void)window; }
  virtual bool OnWindowMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    (void)message;
    (void)wParam;
    (void)lParam;
    return false;
  }
};

}  // namespace vantor
