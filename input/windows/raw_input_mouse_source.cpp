/*
 * Reads the adapters' mouse buttons through Raw Input and names each report after the adapter
 * whose mouse sent it. WatchAdapters sets the watched list and matches every listed mouse against
 * it; AlsoWatch, StopWatching and device-change messages then add and drop entries. KnownMouse
 * entries point into m_watched, so an adapter's mice are dropped before the adapter. The held
 * buttons of each matched mouse are tracked, so that up flags for them go out before its reports
 * end.
 */
#include "input/windows/raw_input_mouse_source.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

#include "files/windows/system_message.h"
#include "input/button_flags.h"

namespace vantor {
namespace {

constexpr std::string_view kButtonsOfAdapter = "The buttons of the adapter at ";
constexpr std::string_view kNoMouseOfIt =
    " cannot be read: Raw Input knows no mouse of that adapter.";
constexpr std::string_view kNotRegistered =
    "The buttons of the adapters cannot be read: Raw Input refused the window: ";
// For a debugger; the user is not told.
constexpr const char* kRecordSizeDiffers = "GetRawInputData doesn't return correct size!\n";

constexpr std::uint16_t kKnownFlags = 0x07FF;  // buttons 1 to 5 down and up, the wheel

// A record shorter than this holds no whole mouse report.
constexpr std::size_t kMouseRecordSize = sizeof(RAWINPUTHEADER) + sizeof(RAWMOUSE);

// The up flags of the buttons whose down flags are in held.
std::uint16_t ReleaseOf(std::uint16_t held) {
  // Example: held with the down flags of buttons 1 and 3 gives the up flags of buttons 1 and 3;
  // held 0 gives 0, which callers take as nothing to send.
  std::uint16_t flags = 0;
  for (std::size_t button = 1; button <= kMouseButtonCount; ++button)
    if (held & ButtonDownFlag(button)) flags |= ButtonUpFlag(button);
  return flags;
}

// held after a report with flags; a report carrying both flags of a button
// presses and releases it, in that order.
std::uint16_t HeldAfter(std::uint16_t held, std::uint16_t flags) {
  // The down flag is set before the up flag is cleared, so a button pressed and released in one
  // report ends up not held.
  for (std::size_t button = 1; button <= kMouseButtonCount; ++button) {
    if (flags & ButtonDownFlag(button)) held |= ButtonDownFlag(button);
    if (flags & ButtonUpFlag(button)) held &= static_cast<std::uint16_t>(~ButtonDownFlag(button));
  }
  return held;
}

const SystemRawInputDevices& SystemDevices() {
  static const SystemRawInputDevices devices;
  return devices;
}

}  // namespace

std::vector<void*> SystemRawInputDevices::Mice() const {
  std::vector<RAWINPUTDEVICELIST> list;
  // The list may grow between the two calls: ask again until it fits.
  for (int attempt = 0; attempt < 4; ++attempt) {
    UINT count = 0;
    if (::GetRawInputDeviceList(nullptr, &count, sizeof(RAWINPUTDEVICELIST)) != 0) return {};
    list.resize(count);
    const UINT got = ::GetRawInputDeviceList(list.data(), &count, sizeof(RAWINPUTDEVICELIST));
    // Failure is (UINT)-1; otherwise got is the number of entries written, which may be fewer than
    // count.
    if (got != static_cast<UINT>(-1)) {
      list.resize(got);
      break;
    }
    list.clear();
    // Only a list that grew past count is tried again; any other error, or four failed tries,
    // leaves list empty and gives no mice.
    if (::GetLastError() != ERROR_INSUFFICIENT_BUFFER) break;
  }
  std::vector<void*> mice;
  for (const RAWINPUTDEVICELIST& device : list)
    if (device.dwType == RIM_TYPEMOUSE) mice.push_back(device.hDevice);
  return mice;
}

std::string_view SystemRawInputDevices::NameOf(
    void* device, std::array<char, kDeviceNameBufferSize>& buffer) const {
  // Zero-filled so the name ends at a null even without a terminator from the call; strnlen also
  // stops one short of the buffer's end.
  buffer.fill('\0');
  UINT size = static_cast<UINT>(buffer.size());
  const UINT copied =
      ::GetRawInputDeviceInfoA(static_cast<HANDLE>(device), RIDI_DEVICENAME, buffer.data(), &size);
  // A name that does not fit fails the query: size then says what it needs.
  if (copied == 0 || copied == static_cast<UINT>(-1)) return {};
  return {buffer.data(), ::strnlen(buffer.data(), buffer.size() - 1)};
}

std::optional<RawMouseInput> DecodeRawInput(std::span<const std::byte> record) {
  // Header and mouse part are copied out with memcpy, so the bytes need no alignment for
  // RAWINPUTHEADER or RAWMOUSE.
  if (record.size() < kMouseRecordSize) return std::nullopt;
  RAWINPUTHEADER header;
  std::memcpy(&header, record.data(), sizeof header);
  if (header.dwType != RIM_TYPEMOUSE) return std::nullopt;
  RAWMOUSE mouse;
  std::memcpy(&mouse, record.data() + sizeof header, sizeof mouse);
  return RawMouseInput{header.hDevice,
                       static_cast<std::uint16_t>(mouse.usButtonFlags & kKnownFlags)};
}

RawInputMouseSource::RawInputMouseSource() : RawInputMouseSource(SystemDevices()) {}

RawInputMouseSource::RawInputMouseSource(const RawInputDevices& devices) : m_devices(devices) {}

RawInputMouseSource::~RawInputMouseSource() {
  if (!m_window) return;
  RAWINPUTDEVICE mice{1, 2, RIDEV_REMOVE, nullptr};
  ::RegisterRawInputDevices(&mice, 1, sizeof mice);
}

void RawInputMouseSource::WatchAdapters(std::span<GunDevice* const> listed) {
  // m_known is cleared first since its entries point into m_watched, which is cleared next.
  m_known.clear();
  m_watched.clear();
  for (const GunDevice* adapter : listed)
    if (adapter && !adapter->DevicePath.empty())
      m_watched.push_back({adapter->DevicePath, ReduceStoredPath(adapter->DevicePath)});

  // Every mouse is matched against the new list; a mouse whose name cannot be read now is learned
  // at its next report.
  for (void* device : m_devices.Mice()) Learn(device);
  m_adapterNotices.clear();
  for (const Watched& adapter : m_watched) {
    const bool heard = std::ranges::any_of(
        m_known, [&adapter](const KnownMouse& mouse) { return mouse.Adapter == &adapter; });
    if (!heard)
      m_adapterNotices.push_back(std::string(kButtonsOfAdapter) + adapter.Path +
                                 std::string(kNoMouseOfIt));
  }
  ComposeNotices();
}

bool RawInputMouseSource::AlsoWatch(const GunDevice& adapter, std::string& notice) {
  notice.clear();
  if (adapter.DevicePath.empty()) return false;
  // A path already watched is reused, so mice already pointing at its entry stay valid.
  auto found = std::ranges::find(m_watched, adapter.DevicePath, &Watched::Path);
  if (found == m_watched.end())
    found = m_watched.insert(m_watched.end(),
                             {adapter.DevicePath, ReduceStoredPath(adapter.DevicePath)});
  // A mouse known as no adapter's may be this one's: it is learned again.
  for (void* device : m_devices.Mice()) {
    const KnownMouse* known = Find(device);
    // Matched mice keep their match and held buttons; unmatched ones are forgotten and learned
    // again, now against the new adapter too.
    if (known && known->Adapter) continue;
    if (known) Forget(device);
    Learn(device);
  }
  const Watched* watched = &*found;
  // True only when a known mouse now points at this adapter; otherwise its mouse is matched at its
  // first report, and notice stays empty.
  return std::ranges::any_of(
      m_known, [watched](const KnownMouse& mouse) { return mouse.Adapter == watched; });
}

void RawInputMouseSource::StopWatching(std::string_view source, MouseReportHandler& handler) {
  const auto adapter = std::ranges::find(m_watched, source, &Watched::Path);
  if (adapter != m_watched.end()) {
    // The path and the entry's address are taken before the erase, which ends both the iterator
    // and the entry.
    const std::string path = adapter->Path;
    const Watched* watched = &*adapter;
    std::uint16_t release = 0;
    for (const KnownMouse& mouse : m_known)
      if (mouse.Adapter == watched) release |= ReleaseOf(mouse.Held);
    // Mice go before their adapter, so no KnownMouse is left pointing at an erased entry.
    std::erase_if(m_known, [watched](const KnownMouse& mouse) { return mouse.Adapter == watched; });
    m_watched.erase(adapter);
    if (release) handler.OnRawMouseInput({release, path});
  }
  handler.OnReportsEnd(source);
}

std::string RawInputMouseSource::ListenOn(void* window) {
  RAWINPUTDEVICE mice{1, 2, RIDEV_INPUTSINK | RIDEV_DEVNOTIFY, static_cast<HWND>(window)};
  // Only a successful registration sets m_window, which the destructor uses to decide whether to
  // remove it; a refusal keeps the system's message as the listen notice.
  if (::RegisterRawInputDevices(&mice, 1, sizeof mice)) {
    m_window = window;
    m_listenNotice.clear();
  } else {
    m_listenNotice = std::string(kNotRegistered) + SystemMessage(::GetLastError());
  }
  ComposeNotices();
  return m_listenNotice;
}

bool RawInputMouseSource::ReadWindowMessage(std::uint32_t message, std::uintptr_t wParam,
                                            std::intptr_t lParam, MouseReportHandler& handler) {
  if (message == kRawDeviceChangeMessage) {
    void* device = reinterpret_cast<void*>(lParam);
    if (wParam == kRawDeviceRemoved) {
      if (KnownMouse* mouse = Find(device); mouse && mouse->Adapter) {
        // The system sends no more reports of it: its buttons go up here,
        // so that the display shows them up, and then every key its reports
        // held.
        const std::string path = mouse->Adapter->Path;
        const std::uint16_t release = ReleaseOf(mouse->Held);
        Forget(device);
        if (release) handler.OnRawMouseInput({release, path});
        handler.OnReportsEnd(path);
        return true;
      }
    }
    // A handle may come again for another device.
    Forget(device);
    return true;
  }
  if (message != kRawInputMessage) return false;

  const auto input = reinterpret_cast<HRAWINPUT>(lParam);
  UINT size = 0;
  if (::GetRawInputData(input, RID_INPUT, nullptr, &size, sizeof(RAWINPUTHEADER)) != 0) return true;
  if (m_record.size() < size) m_record.resize(size);
  const UINT copied =
      ::GetRawInputData(input, RID_INPUT, m_record.data(), &size, sizeof(RAWINPUTHEADER));
  if (copied == static_cast<UINT>(-1)) return true;
  if (copied != size) ::OutputDebugStringA(kRecordSizeDiffers);
  // A short record holds no whole report and is dropped where it is decoded.
  OnRecord(std::span(m_record).first(std::min<std::size_t>(copied, size)), handler);
  return true;
}

void RawInputMouseSource::OnRecord(std::span<const std::byte> record, MouseReportHandler& handler) {
  const std::optional<RawMouseInput> input = DecodeRawInput(record);
  if (!input) return;
  KnownMouse* mouse = input->Device ? Find(input->Device) : nullptr;
  // A mouse that came after WatchAdapters is learned at its first report; if its name cannot be
  // read, Learn gives null and the report goes out unnamed.
  if (!mouse && input->Device) mouse = Learn(input->Device);
  if (!mouse || !mouse->Adapter) {
    handler.OnRawMouseInput({input->Flags, {}});
    return;
  }
  // Held is only tracked for adapters' mice, as only theirs are released when the mouse or adapter
  // goes.
  mouse->Held = HeldAfter(mouse->Held, input->Flags);
  handler.OnRawMouseInput({input->Flags, mouse->Adapter->Path});
}

RawInputMouseSource::KnownMouse* RawInputMouseSource::Find(void* device) {
  const auto found = std::ranges::find(m_known, device, &KnownMouse::Device);
  return found == m_known.end() ? nullptr : &*found;
}

RawInputMouseSource::KnownMouse* RawInputMouseSource::Learn(void* device) {
  if (KnownMouse* known = Find(device)) return known;
  std::array<char, kDeviceNameBufferSize> buffer;
  const std::string_view name = m_devices.NameOf(device, buffer);
  // Asked again at its next report: the failure may pass.
  if (name.empty()) return nullptr;
  const ReducedName reduced = ReduceRawDeviceName(name);
  KnownMouse mouse{device, nullptr, 0};
  // The first adapter whose reduced name matches is taken; a mouse matching none is still kept,
  // with a null Adapter, so its name is not read at every report.
  for (const Watched& adapter : m_watched)
    if (IsSameAdapterName(reduced, adapter.Reduced)) {
      mouse.Adapter = &adapter;
      break;
    }
  m_known.push_back(mouse);
  // The pointer holds only until m_known next changes: a later push_back or erase may move the
  // entries.
  return &m_known.back();
}

void RawInputMouseSource::Forget(void* device) {
  std::erase_if(m_known, [device](const KnownMouse& mouse) { return mouse.Device == device; });
}

void RawInputMouseSource::ComposeNotices() {
  m_notices = m_adapterNotices;
  if (!m_listenNotice.empty()) m_notices.push_back(m_listenNotice);
}

}  // namespace vantor
