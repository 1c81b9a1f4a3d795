/*
 * Linux versions of the tool's backend factories: a hidraw bus, real or simulated mice, a hotplug
 * monitor (none when simulated), a uinput keyboard, the source of the program in front, and an
 * eventfd that wakes a loop. MouseNames maps an adapter's hidraw node through sysfs to its input
 * event nodes, plus the udev links that lead to them.
 */
#include "tools/vantorctl/backends.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "device/linux/hidraw_bus.h"
#include "device/linux/kernel_uevent_monitor.h"
#include "device/linux/make_hotplug_monitor.h"
#include "files/linux/unique_fd.h"
#include "front/make_front_source.h"
#include "input/linux/hidraw_mouse_source.h"
#include "input/linux/sysfs_input_nodes.h"
#include "input/linux/uinput_keyboard.h"
#include "input/simulated_mouse_source.h"

namespace vantor::cli {
namespace {

class EventFdWake final : public LoopWake {
 public:
  // The counter starts at 0. Nonblocking means neither write nor read can stall the loop, and
  // CLOEXEC keeps the descriptor out of child processes.
  EventFdWake() : m_fd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}
  bool IsOpen() const { return m_fd.IsOpen(); }
  std::vector<int> Fds() const override { return {m_fd.Get()}; }
  void Wake() override {
    const std::uint64_t one = 1;
    // Only full: the loop has a wake to take already.
    [[maybe_unused]] const ssize_t written = ::write(m_fd.Get(), &one, sizeof one);
  }
  bool Dispatch(int) override {
    std::uint64_t count = 0;
    // The read returns the summed count and resets it to zero. So three Wake calls before the loop
    // polls give one read of 3 and a single Woken call.
    [[maybe_unused]] const ssize_t read = ::read(m_fd.Get(), &count, sizeof count);
    Woken();
    return true;
  }

 private:
  UniqueFd m_fd;
};

}  // namespace

std::unique_ptr<HidBus> MakeBus() { return std::make_unique<HidrawBus>(); }

std::unique_ptr<MouseSource> MakeMice(bool simulated) {
  if (simulated) return std::make_unique<SimulatedMouseSource>();
  return std::make_unique<HidrawMouseSource>();
}

std::vector<std::string> MouseNames(const GunDevice& adapter) {
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  // Each event node (e.g. event5) gives /dev/input/event5 first, then any by-path or by-id entries
  // naming the same file.
  for (const std::string& event : MouseEventNodesOfAdapter("/sys", adapter.DevicePath)) {
    const fs::path node = fs::path("/dev/input") / event;
    names.push_back(node.string());
    // udev's stable names, where udev runs: they outlast a renumbering.
    for (const char* folder : {"/dev/input/by-path", "/dev/input/by-id"}) {
      std::error_code ec;
      // A folder that is missing, as without udev, sets ec, and the loop never runs. An error
      // while stepping ends that folder's scan.
      for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code same;
        // An error from equivalent stays in same, and the entry is simply not listed.
        if (fs::equivalent(it->path(), node, same)) names.push_back(it->path().string());
      }
    }
  }
  return names;
}

std::unique_ptr<HotplugMonitor> MakeHotplug(bool simulated) {
  // Callers must handle null, as diagnose does before reading the monitor's name and notice.
  if (simulated) return nullptr;
  return MakeHotplugMonitor();
}

std::string HotplugSourceName(const HotplugMonitor& monitor) {
  // The name depends on the monitor's dynamic type: a KernelUeventMonitor is named as the kernel's
  // uevents, and any other type as udev.
  return dynamic_cast<const KernelUeventMonitor*>(&monitor) ? "the kernel's uevents" : "udev";
}

std::unique_ptr<KeySink> MakeKeyboard(std::string& notice) {
  auto keyboard = std::make_unique<UinputKeyboard>();
  // The keyboard is returned even when it cannot press keys; only the notice tells the caller.
  if (!keyboard->KeyPressesOn()) notice = keyboard->Notice();
  return keyboard;
}

std::unique_ptr<FrontSource> MakeFront(std::string&) { return MakeFrontSource(); }

std::unique_ptr<LoopWake> MakeLoopWake() {
  auto wake = std::make_unique<EventFdWake>();
  // Null when eventfd failed, so callers must be ready to run without a wake.
  if (!wake->IsOpen()) return nullptr;
  return wake;
}

}  // namespace vantor::cli
