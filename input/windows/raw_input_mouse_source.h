// The adapters' mice through Raw Input: a window of the program is
// registered for the raw reports of every mouse, also while another program
// has the focus, and the sender of each WM_INPUT is matched with a listed
// adapter by the device-name rule (input/raw_device_name.h). The source only
// listens: the mouse input itself reaches the applications unchanged.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "input/mouse_source.h"
#include "input/raw_device_name.h"

namespace vantor {

// The messages the source takes from its window.
inline constexpr std::uint32_t kRawInputMessage = 0x00FF;         // WM_INPUT
inline constexpr std::uint32_t kRawDeviceChangeMessage = 0x00FE;  // WM_INPUT_DEVICE_CHANGE
inline constexpr std::uintptr_t kRawDeviceArrived = 1;            // GIDC_ARRIVAL
inline constexpr std::uintptr_t kRawDeviceRemoved = 2;            // GIDC_REMOVAL

// What Raw Input tells of its mice: the system's answers, or recorded ones
// in tests. A device is named by its raw-input handle (a HANDLE).
class RawInputDevices {
 public:
  virtual ~RawInputDevices() = default;

  // The handles of the mice the system knows now.
  virtual std::vector<void*> Mice() const = 0;
  // The device name of the mouse with that handle, copied into buffer (the
  // name query, RIDI_DEVICENAME); empty when the query fails.
  virtual std::string_view NameOf(void* device,
                                  std::array<char, kDeviceNameBufferSize>& buffer) const = 0;
};

// GetRawInputDeviceList and GetRawInputDeviceInfoA.
class SystemRawInputDevices final : public RawInputDevices {
 public:
  std::vector<void*> Mice() const override;
  std::string_view NameOf(void* device,
                          std::array<char, kDeviceNameBufferSize>& buffer) const override;
};

// One mouse report as a raw-input record carries it.
struct RawMouseInput {
  void* Device = nullptr;   // the sender's raw-input handle; null for synthetic input
  std::uint16_t Flags = 0;  // ButtonFlags; the other bits of usButtonFlags are dropped
};

// The report in a record as GetRawInputData copied it (a RAWINPUT: header,
// then the mouse part). Nothing for the record of another kind of device,
// or for one too short to hold a mouse report.
std::optional<RawMouseInput> DecodeRawInput(std::span<const std::byte> record);

class RawInputMouseSource final : public MouseSource {
 public:
  // The system's devices.
  RawInputMouseSource();
  // Devices that must outlive the source.
  explicit RawInputMouseSource(const RawInputDevices& devices);
  // The window's registration goes with the source.
  ~RawInputMouseSource() override;
  RawInputMouseSource(const RawInputMouseSource&) = delete;
  RawInputMouseSource& operator=(const RawInputMouseSource&) = delete;

  // Matches the known mice with these adapters afresh; an adapter that no
  // mouse matches is among Notices().
  void WatchAdapters(std::span<GunDevice* const> listed) override;
  // An adapter plugged in: its mouse is matched among the known mice, and a
  // mouse that comes later is matched at its first report.
  bool AlsoWatch(const GunDevice& adapter, std::string& notice) override;
  // The adapter went: the buttons its mouse held go up, then its reports end.
  void StopWatching(std::string_view source, MouseReportHandler& handler) override;
  const std::vector<std::string>& Notices() const override { return m_notices; }

  // Registers window for all mice (usage page 1, usage 2), with reports
  // while in the background and word of mice that come and go; a refusal is
  // among Notices(), and returned.
  std::string ListenOn(void* window) override;
  // WM_INPUT: fetches the record and goes on as OnRecord. WM_INPUT_DEVICE_CHANGE:
  // a watched mouse that went away lets go of its buttons and ends its
  // reports.
  bool ReadWindowMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam,
                         MouseReportHandler& handler) override;

  // One fetched record: its report goes to handler, named after the
  // adapter whose mouse sent it (an empty name for any other mouse).
  void OnRecord(std::span<const std::byte> record, MouseReportHandler& handler);

 private:
  struct Watched {
    std::string Path;  // the adapter's DevicePath, which reports are named by
    std::optional<ReducedName> Reduced;
  };
  // A mouse whose name has been read: names do not change while a handle
  // lives, so each is read once.
  struct KnownMouse {
    void* Device = nullptr;
    const Watched* Adapter = nullptr;  // null for a mouse of no listed adapter
    std::uint16_t Held = 0;            // down flags of the buttons now down
  };

  KnownMouse* Find(void* device);
  // Null when the name cannot be read.
  KnownMouse* Learn(void* device);
  void Forget(void* device);
  void ComposeNotices();

  const RawInputDevices& m_devices;
  std::list<Watched> m_watched;  // a list: the known mice point into it
  std::vector<KnownMouse> m_known;
  std::vector<std::byte> m_record;  // reused from message to message
  void* m_window = nullptr;         // registered, when not null
  std::vector<std::string> m_adapterNotices;
  std::string m_listenNotice;
  std::vector<std::string> m_notices;
};

}  // namespace vantor
