// The small interface through which the device layer reaches HID
// collections. One backend per platform (hidraw on Linux, the HID library on
// Windows) and a simulated one implement it, each in its own file.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vantor {

// An open collection; the bus decides what the value means (a file
// descriptor on Linux, a HANDLE on Windows, an index in simulation).
using HidHandle = std::intptr_t;
inline constexpr HidHandle kInvalidHandle = -1;

// One top-level collection of a HID device, learned without opening it.
struct HidCollectionInfo {
  std::string Path;  // what Open takes; several collections may share one
  std::uint16_t VendorId = 0;
  std::uint16_t ProductId = 0;
  std::uint16_t UsagePage = 0;
  std::uint16_t Usage = 0;
  // Where the device is plugged in, the same after a replug into the same
  // port and whatever number the system gives its node: the USB port path
  // ("usb-0000:00:14.0-2"). Empty where the bus cannot tell.
  std::string PortPath = {};  // NSDMI: brace lists without it stay complete
};

// GetFeature's answer when the device let the request time out.
inline constexpr int kFeatureNoAnswer = -2;

class HidBus {
 public:
  virtual ~HidBus() = default;

  // Lists the collections present now, in a stable order (discovery fills
  // its table in port order, and in this order where no port is known). Devices whose identity
  // cannot be read are left out. False only when no list can be had at all.
  virtual bool Enumerate(std::vector<HidCollectionInfo>& collections) = 0;

  // Opens a collection's path for feature reports, shared with every other
  // reader (never exclusive, never grabbing the input stream). On failure
  // returns kInvalidHandle and, when asked, the system's error number
  // (EACCES on Linux, ERROR_ACCESS_DENIED on Windows), which says both why
  // and what to do about it.
  virtual HidHandle Open(const std::string& path, int* error) = 0;

  // Why Open failed with error, in the system's words and ending in ".",
  // followed by what the user can do about it where that is known, from the
  // remedies of the bus's own platform.
  virtual std::string DescribeOpenError(int error) const = 0;

  // Fetches a feature report. report[0] holds the report ID to fetch on
  // entry; on success the report, ID included, is in report. Returns the
  // number of bytes the device answered with (ID included), kFeatureNoAnswer
  // when the device did not answer in the time the system gives it, or -1
  // when it refused (or the bus cannot tell the two apart).
  virtual int GetFeature(HidHandle handle, std::span<std::uint8_t> report) = 0;

  // Sends a feature report, report ID in report[0]. True when the device
  // accepted it.
  virtual bool SetFeature(HidHandle handle, std::span<const std::uint8_t> report) = 0;

  // Why the last SetFeature that returned false could not keep the report,
  // in a few words without a final "." ("cannot write /x/adapters.state:
  // No space left on device"), where the bus knows more than that the
  // device refused it; empty where it does not, as for a real adapter.
  virtual std::string DescribeWriteFailure() const { return {}; }

  virtual void Close(HidHandle handle) = 0;
};

}  // namespace vantor
