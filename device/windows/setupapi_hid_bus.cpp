/*
 * Lists HID interfaces through SetupAPI and opens each with the Opener to read its IDs and
 * top-level usage. For the adapter's own interfaces it walks up the configuration manager's device
 * tree to find their USB port. An interface that will not open is still listed when its path names
 * a vendor and product, so discovery can say why. Feature reads and writes go straight to the HID
 * library on the handle Open returned, and FeatureFailure sorts failed reads into time-outs and
 * refusals.
 */
#include "device/windows/setupapi_hid_bus.h"

#include <windows.h>
#include <cfgmgr32.h>
#include <setupapi.h>

// mingw's HID headers declare C functions without saying so.
extern "C" {
#include <hidsdi.h>
}

#include <charconv>
#include <memory>
#include <optional>
#include <vector>

#include "device/adapter_facts.h"
#include "device/port_path.h"
#include "device/windows/collection_remedy.h"
#include "files/windows/system_message.h"

namespace vantor {
namespace {

// Past this many indexes that each fail with some other error than "no more
// items", the list is taken as ended: a broken driver cannot hold discovery.
constexpr DWORD kMaxInterfaceIndex = 4096;

// HidHandle carries the bits of a Windows HANDLE; this cast and the one in OpenShared are the two
// ends of that round trip.
HANDLE AsHandle(HidHandle handle) { return reinterpret_cast<HANDLE>(handle); }

HidHandle OpenShared(const std::string& path, unsigned long& error) {
  const HANDLE device =
      ::CreateFileW(WideFromUtf8(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, 0, nullptr);
  if (device == INVALID_HANDLE_VALUE) {
    // GetLastError is read at once, before any other call can overwrite it.
    error = ::GetLastError();
    return kInvalidHandle;
  }
  return reinterpret_cast<HidHandle>(device);
}

struct DeviceInfoSetCloser {
  // Used as a unique_ptr deleter, so the device information set is destroyed on every return from
  // Enumerate.
  void operator()(void* set) const { ::SetupDiDestroyDeviceInfoList(set); }
};

// The interface's path, and its device node in node.
std::optional<std::wstring> InterfacePath(HDEVINFO set, SP_DEVICE_INTERFACE_DATA& interfaceData,
                                          DEVINST& node) {
  // The first call, with no buffer, only reports the needed size in bytes; its failure is expected
  // and ignored.
  DWORD size = 0;
  ::SetupDiGetDeviceInterfaceDetailW(set, &interfaceData, nullptr, 0, &size, nullptr);
  if (size < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W)) return std::nullopt;
  // The record is a size member followed by the path; DWORD-aligned storage.
  std::vector<DWORD> storage((size + sizeof(DWORD) - 1) / sizeof(DWORD));
  auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(storage.data());
  // cbSize must be the size of the fixed structure, not of the whole buffer.
  detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
  SP_DEVINFO_DATA device{};
  device.cbSize = sizeof device;
  if (!::SetupDiGetDeviceInterfaceDetailW(set, &interfaceData, detail, size, nullptr, &device))
    return std::nullopt;
  node = device.DevInst;
  return std::wstring(detail->DevicePath);
}

// A HID collection's node has no location of its own: the USB device (or
// its interface) above it has. The nodes are walked up, a few at most,
// until one's location paths lead to a USB port.
std::string PortPathOfNode(DEVINST node) {
  constexpr int kMostLevels = 4;
  for (int level = 0; level < kMostLevels; ++level) {
    ULONG size = 0;
    if (::CM_Get_DevNode_Registry_PropertyW(node, CM_DRP_LOCATION_PATHS, nullptr, nullptr, &size,
                                            0) == CR_BUFFER_SMALL &&
        size > 0) {
      // The size is in bytes; the extra zeroed wchar_t keeps the list terminated even if the data
      // lacks its final terminator. For example, 40 bytes gives 21 wchar_t.
      std::vector<wchar_t> paths(size / sizeof(wchar_t) + 1, L'\0');
      if (::CM_Get_DevNode_Registry_PropertyW(node, CM_DRP_LOCATION_PATHS, nullptr, paths.data(),
                                              &size, 0) == CR_SUCCESS) {
        std::string port =
            PortPathFromLocationPaths(std::wstring_view(paths.data(), size / sizeof(wchar_t)));
        if (!port.empty()) return port;
      }
    }
    DEVINST parent = 0;
    // The walk ends at a node with no parent, or after kMostLevels nodes, and then gives an empty
    // port path.
    if (::CM_Get_Parent(&parent, node, 0) != CR_SUCCESS) break;
    node = parent;
  }
  return {};
}

// Identity and top-level usage of one opened interface, or nothing when it
// does not answer.
std::optional<HidCollectionInfo> DescribeInterface(HANDLE device, const std::string& path) {
  HIDD_ATTRIBUTES attributes{};
  attributes.Size = sizeof attributes;
  if (!::HidD_GetAttributes(device, &attributes)) return std::nullopt;
  PHIDP_PREPARSED_DATA preparsed = nullptr;
  if (!::HidD_GetPreparsedData(device, &preparsed)) return std::nullopt;
  HIDP_CAPS caps{};
  const NTSTATUS status = ::HidP_GetCaps(preparsed, &caps);
  ::HidD_FreePreparsedData(preparsed);
  if (status != HIDP_STATUS_SUCCESS) return std::nullopt;
  HidCollectionInfo info;
  info.Path = path;
  info.VendorId = attributes.VendorID;
  info.ProductId = attributes.ProductID;
  info.UsagePage = caps.UsagePage;
  info.Usage = caps.Usage;
  return info;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The four hex digits after key ("vid_") in path, compared without case.
std::optional<std::uint16_t> HexAfter(std::string_view path, std::string_view key) {
  // The bound leaves room for the key plus four digits: a 20-character path with a 4-character key
  // tries positions 0 through 12.
  for (std::size_t at = 0; at + key.size() + 4 <= path.size(); ++at) {
    bool same = true;
    for (std::size_t i = 0; i < key.size() && same; ++i) same = Lower(path[at + i]) == key[i];
    if (!same) continue;
    const char* digits = path.data() + at + key.size();
    std::uint16_t value = 0;
    // Exactly four characters are parsed as hex, in either case: "vid_12AB" gives 0x12AB. A match
    // followed by non-hex text fails, and the search moves on to the next position.
    const auto [end, ec] = std::from_chars(digits, digits + 4, value, 16);
    if (ec == std::errc() && end == digits + 4) return value;
  }
  return std::nullopt;
}

}  // namespace

SetupApiHidBus::SetupApiHidBus() : m_open(OpenShared) {}

SetupApiHidBus::SetupApiHidBus(Opener open) : m_open(std::move(open)) {}

// Both IDs must be found; on false, vendor and product are left as they were.
bool IdsFromInterfacePath(std::string_view path, std::uint16_t& vendor, std::uint16_t& product) {
  const std::optional<std::uint16_t> vid = HexAfter(path, "vid_");
  const std::optional<std::uint16_t> pid = HexAfter(path, "pid_");
  if (!vid || !pid) return false;
  vendor = *vid;
  product = *pid;
  return true;
}

// All three time-out codes count as no answer; any other code, including 0, is a refusal.
int FeatureFailure(unsigned long error) {
  switch (error) {
    case ERROR_SEM_TIMEOUT:
    case ERROR_TIMEOUT:
    case WAIT_TIMEOUT:
      return kFeatureNoAnswer;
    default:
      return -1;
  }
}

bool SetupApiHidBus::Enumerate(std::vector<HidCollectionInfo>& collections) {
  collections.clear();
  GUID hidClass;
  ::HidD_GetHidGuid(&hidClass);
  HDEVINFO rawSet =
      ::SetupDiGetClassDevsW(&hidClass, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
  if (rawSet == INVALID_HANDLE_VALUE) return false;
  std::unique_ptr<void, DeviceInfoSetCloser> set(rawSet);

  for (DWORD index = 0; index < kMaxInterfaceIndex; ++index) {
    SP_DEVICE_INTERFACE_DATA interfaceData{};
    interfaceData.cbSize = sizeof interfaceData;
    if (!::SetupDiEnumDeviceInterfaces(rawSet, nullptr, &hidClass, index, &interfaceData)) {
      if (::GetLastError() == ERROR_NO_MORE_ITEMS) break;
      continue;
    }
    DEVINST node = 0;
    const std::optional<std::wstring> widePath = InterfacePath(rawSet, interfaceData, node);
    if (!widePath) continue;
    const std::string path = Utf8FromWide(*widePath);
    unsigned long error = 0;
    // Every interface is opened through m_open, so an injected Opener sees each path that
    // discovery finds.
    const HidHandle device = m_open(path, error);
    if (device == kInvalidHandle) {
      // An interface that cannot be opened keeps HidCollectionInfo's default usage, and is dropped
      // when its path names no IDs.
      HidCollectionInfo unopened{path};
      if (IdsFromInterfacePath(path, unopened.VendorId, unopened.ProductId)) {
        unopened.PortPath = PortPathOfNode(node);
        collections.push_back(std::move(unopened));
      }
      continue;
    }
    std::optional<HidCollectionInfo> info = DescribeInterface(AsHandle(device), path);
    // The handle is closed before the entry is kept, so Enumerate leaves nothing open.
    Close(device);
    if (!info) continue;
    // Only the adapter's own collections are worth the walk up the tree.
    if (info->VendorId == kAdapterVendorId && info->ProductId == kAdapterProductId)
      info->PortPath = PortPathOfNode(node);
    collections.push_back(std::move(*info));
  }
  // False comes only from failing to get the set; a failure on one interface only skips that
  // interface.
  return true;
}

HidHandle SetupApiHidBus::Open(const std::string& path, int* error) {
  unsigned long systemError = 0;
  const HidHandle device = m_open(path, systemError);
  // error may be null, and it is written only on failure.
  if (device == kInvalidHandle && error) *error = static_cast<int>(systemError);
  return device;
}

std::string SetupApiHidBus::DescribeOpenError(int error) const {
  const auto code = static_cast<unsigned long>(error);
  std::string text = SystemMessage(code);
  // A full stop is added when the system text lacks one, so the remedy starts a sentence of its
  // own.
  if (!text.ends_with('.')) text += '.';
  const std::string_view remedy = CollectionOpenRemedy(code);
  if (!remedy.empty()) text.append(" ").append(remedy);
  return text;
}

int SetupApiHidBus::GetFeature(HidHandle handle, std::span<std::uint8_t> report) {
  // An invalid handle or an empty buffer is refused as -1 without calling the library.
  if (handle == kInvalidHandle || report.empty()) return -1;
  if (!::HidD_GetFeature(AsHandle(handle), report.data(), static_cast<ULONG>(report.size())))
    return FeatureFailure(::GetLastError());
  // On success the whole buffer length is reported, since HidD_GetFeature gives no byte count.
  return static_cast<int>(report.size());
}

bool SetupApiHidBus::SetFeature(HidHandle handle, std::span<const std::uint8_t> report) {
  if (handle == kInvalidHandle || report.empty()) return false;
  // The library takes a writable buffer for a report it only sends.
  std::vector<std::uint8_t> copy(report.begin(), report.end());
  return ::HidD_SetFeature(AsHandle(handle), copy.data(), static_cast<ULONG>(copy.size()));
}

void SetupApiHidBus::Close(HidHandle handle) {
  // kInvalidHandle is ignored, so the result of a failed open can be passed here.
  if (handle != kInvalidHandle) ::CloseHandle(AsHandle(handle));
}

}  // namespace vantor
