// Adapters coming and going while the program runs: the system says when a
// node of the kinds the program uses appears or goes, without polling.
// On Linux the nodes are hidraw nodes (settings) and input event nodes (the
// gun's buttons); the device manager tells of them once its rules have run,
// and where none runs the kernel's own uevents do.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "events/event_source.h"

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

// A source of events whose Dispatch hands the changes that wait to the
// handler given in ReportTo.
class HotplugMonitor : public EventSource {
 public:
  using ChangesHandler = std::function<void(const std::vector<NodeChange>&)>;

  // Where Dispatch hands each batch of changes; one that is empty is not
  // handed on.
  void ReportTo(ChangesHandler onChanges) { m_onChanges = std::move(onChanges); }

  // The descriptor that becomes readable when changes wait; -1 when the
  // monitor could not start (Notice says why) or is told by window messages.
  virtual int Fd() const = 0;
  // The changes that wait, in the order they happened, without blocking.
  virtual std::vector<NodeChange> ReadChanges() = 0;
  // Why adapters plugged in or pulled out go unnoticed; empty when watching.
  virtual const std::string& Notice() const = 0;

  std::vector<int> Fds() const final {
    if (Fd() < 0) return {};
    return {Fd()};
  }
  bool Dispatch(int) final {
    const std::vector<NodeChange> changes = ReadChanges();
    if (!changes.empty() && m_onChanges) m_onChanges(changes);
    return true;
  }

 private:
  ChangesHandler m_onChanges;
};

}  // namespace vantor
