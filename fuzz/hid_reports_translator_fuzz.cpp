// The gun's mouse reports as its hidraw node hands them over, through the
// layout its descriptor gives, the report decoder and the translator to the
// keys. Whatever the descriptor and the reports (short ones, other IDs,
// presses of buttons held, wheel in any of them), once a report with every
// button up and no wheel has followed, no key is held.
//
// The input is the six key remaps, a length byte and that many bytes of
// descriptor (none: the adapter's own), then reports, each a length byte
// and its bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "device/adapter_facts.h"
#include "fuzz/fuzz_check.h"
#include "input/button_translator.h"
#include "input/hid_mouse_reports.h"
#include "input/mouse_report_layout.h"
#include "tests/support/recording_key_sink.h"

using vantor::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < vantor::kRemapCount + 1) return -1;  // not worth keeping
  vantor::GunDevice adapter;
  for (std::size_t i = 0; i < vantor::kRemapCount; ++i)
    adapter.Settings.*vantor::kButtonRemapFields[i] = data[i];
  std::span<const std::uint8_t> rest(data + vantor::kRemapCount, size - vantor::kRemapCount);
  const std::size_t descriptorSize = std::min<std::size_t>(rest[0], rest.size() - 1);
  std::span<const std::uint8_t> descriptor = rest.subspan(1, descriptorSize);
  rest = rest.subspan(1 + descriptorSize);
  if (descriptor.empty()) descriptor = vantor::kAdapterReportDescriptor;
  const auto layout = vantor::ParseMouseReportLayout(descriptor);
  if (!layout) return 0;
  for (const auto& at : layout->ButtonBits)
    Require(!at || *at < 8 * layout->Bytes, "a button lies inside the report");
  Require(!layout->WheelBit || *layout->WheelBit + layout->WheelBits <= 8 * layout->Bytes,
          "the wheel lies inside the report");

  vantor::HidMouseReports reports(*layout);
  vantor::RecordingKeySink keys;
  // Checked while it lives: its end would release whatever it still holds.
  vantor::ButtonTranslator translator(keys);
  auto decode = [&](std::span<const std::uint8_t> report) {
    if (const auto flags = reports.Decode(report)) translator.TranslateButtons(*flags, adapter);
  };
  while (!rest.empty()) {
    const std::size_t length = std::min<std::size_t>(rest[0], rest.size() - 1);
    decode(rest.subspan(1, length));
    rest = rest.subspan(1 + length);
  }
  // Every button up and no wheel: the ID, then zeros.
  std::vector<std::uint8_t> idle(layout->Bytes + (layout->ReportId ? 1 : 0), 0);
  if (layout->ReportId) idle[0] = layout->ReportId;
  decode(idle);
  Require(keys.Held.empty(), "no key is held once every button is up and the wheel still");
  return 0;
}
