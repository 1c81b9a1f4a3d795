// HID collections through the device-setup library (the list of HID
// interfaces) and the HID library (identity, capabilities, feature
// reports). On Windows each top-level collection is an interface of its own,
// with its own path.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "device/hid_bus.h"

namespace vantor {

class SetupApiHidBus final : public HidBus {
 public:
  // How the bus opens an interface's path: kInvalidHandle and the system's
  // error code on failure. The system's own open, or a stand-in that gives
  // the failures the system can give.
  using Opener = std::function<HidHandle(const std::string& path, unsigned long& error)>;

  SetupApiHidBus();
  explicit SetupApiHidBus(Opener open);

  // One entry per present HID interface, in the device-setup library's
  // order. An interface that cannot be opened (another program uses it, it
  // went away meanwhile) is listed with the IDs its path names and no usage,
  // so that discovery names an adapter's and says why; one that cannot be
  // queried is left out. None makes the whole list fail.
  bool Enumerate(std::vector<HidCollectionInfo>& collections) override;
  // Opened without read or write access to the input stream and shared both
  // ways, which is all that feature reports need and what the system allows
  // even for the mice and keyboards it holds itself. The error is the
  // system's error code (ERROR_SHARING_VIOLATION).
  HidHandle Open(const std::string& path, int* error) override;
  // The system's words and the remedy of collection_remedy.h.
  std::string DescribeOpenError(int error) const override;
  // The HID library answers with the whole buffer or not at all; a request
  // the system gave up waiting on is kFeatureNoAnswer (FeatureFailure).
  int GetFeature(HidHandle handle, std::span<std::uint8_t> report) override;
  bool SetFeature(HidHandle handle, std::span<const std::uint8_t> report) override;
  void Close(HidHandle handle) override;

 private:
  Opener m_open;
};

// The vendor and product an interface path names
// ("\\?\hid#vid_0b9a&pid_016a#..."), in either case; false when it names
// none.
bool IdsFromInterfacePath(std::string_view path, std::uint16_t& vendor, std::uint16_t& product);

// GetFeature's answer when the HID library failed with the system's error
// code: kFeatureNoAnswer for a time-out, -1 (refused) otherwise.
int FeatureFailure(unsigned long error);

}  // namespace vantor
