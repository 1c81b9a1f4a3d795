// Helpers for tests that run on a real kernel (inside the test VM): emulated
// adapters plugged in through uhid, and waits for what the kernel does
// asynchronously.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tools/vantor-emu/adapter_nodes.h"
#include "tools/vantor-emu/uhid_adapter.h"

namespace vantor::vm {

// Generous for a kernel under emulation; nodes usually take ~30 ms.
inline constexpr auto kKernelWait = std::chrono::seconds(3);

struct PluggedAdapter {
  std::unique_ptr<emu::UhidAdapter> Adapter;
  emu::AdapterNodes Nodes;
};

// Plugs in an emulated adapter and waits for its nodes. On failure the
// test fails and the result holds no adapter.
PluggedAdapter PlugAdapter(const emu::EmulatorOptions& options = {});

// Polls until done() holds or the time is up; the last answer of done().
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = kKernelWait);

// No hidraw node is left: a test starts from an empty bus.
bool NoHidrawNodes();

// Runs body in a child process as the unprivileged user "nobody" and gives
// back the text it returned; nothing when the child could not drop root or
// died.
std::optional<std::string> RunAsNobody(const std::function<std::string()>& body);

// The keys the keyboard behind this event node holds down now, as the
// kernel sees them; {-1} when it cannot tell.
std::vector<int> KeysHeldOn(int eventNode);

// A key going down or up, as a keyboard's event node tells it.
struct Key {
  int Code;
  int Value;
  bool operator==(const Key&) const = default;
  friend std::ostream& operator<<(std::ostream& os, const Key& k) {
    return os << k.Code << (k.Value ? " down" : " up");
  }
};

// The keys typed on the keyboard behind this event node (opened without
// blocking) until count have come or wait is over.
std::vector<Key> KeysTyped(int eventNode, std::size_t count,
                           std::chrono::steady_clock::duration wait = kKernelWait);

// Descriptors this process holds, to see that a failure closed all it opened.
int OpenDescriptorCount();

}  // namespace vantor::vm
