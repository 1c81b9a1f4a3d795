/*
 * Converts GunSettings to and from the bytes of report 2 by walking the field table, and moves
 * those bytes over a HidBus. Both reads share one fetch that checks the answer's length and ID
 * before anything is decoded. ReadAdapterSettings decodes onto the adapter's existing settings,
 * while ReadHeldSettings decodes onto zeroed ones.
 */
#include "device/settings_report.h"

namespace vantor {
SettingsReport EncodeSettingsReport(const GunSettings& settings) {
  SettingsReport report{};
  report[kReportIdByte] = kSettingsReportId;
  for (const SettingsField& field : kSettingsFields) {
    const unsigned value = field.Get(settings);
    if (field.FlagBit != 0) {
      // Flags share a byte, so each bit is ORed into the zeroed report rather than assigned.
      if (value != 0) report[field.Offset] |= field.FlagBit;
    } else {
      // Numbers go little-endian: RightEdge 711 (0x2C7) gives 0xC7, then 0x02 in the next byte.
      report[field.Offset] = static_cast<std::uint8_t>(value & 0xFF);
      if (field.ReportBytes() == 2)
        report[field.Offset + 1] = static_cast<std::uint8_t>(value >> 8);
    }
  }
  return report;
}

void DecodeSettingsReport(const SettingsReport& report, GunSettings& settings) {
  for (const SettingsField& field : kSettingsFields) {
    const std::uint8_t low = report[field.Offset];
    if (field.FlagBit != 0) {
      if (low & field.FlagBit) field.Set(settings, 1);
    } else if (field.ReportBytes() == 2) {
      field.Set(settings, static_cast<unsigned>(low | (report[field.Offset + 1] << 8)));
    } else {
      field.Set(settings, low);
    }
  }
}

namespace {

SettingsRead FetchSettingsReport(HidBus& bus, HidHandle handle, SettingsReport& report) {
  report = SettingsReport{};
  // The ID goes in first; the simulated bus refuses a request whose first byte is not this ID.
  report[kReportIdByte] = kSettingsReportId;
  const int got = bus.GetFeature(handle, report);
  // No answer is checked before the general negative test, so it stays apart from a refusal.
  if (got == kFeatureNoAnswer) return SettingsRead::NoAnswer;
  if (got < 0) return SettingsRead::Refused;
  // A reply shorter than the report is rejected whole rather than decoded.
  if (got < static_cast<int>(report.size())) return SettingsRead::ShortAnswer;
  // Another report's bytes are no answer to this request.
  if (report[kReportIdByte] != kSettingsReportId) return SettingsRead::Refused;
  return SettingsRead::Done;
}

}  // namespace

SettingsRead ReadAdapterSettings(HidBus& bus, GunDevice& adapter) {
  SettingsReport report;
  const SettingsRead read = FetchSettingsReport(bus, adapter.DeviceHandle, report);
  if (read == SettingsRead::Done) DecodeSettingsReport(report, adapter.Settings);
  return read;
}

SettingsRead ReadHeldSettings(HidBus& bus, HidHandle handle, GunSettings& settings) {
  SettingsReport report;
  const SettingsRead read = FetchSettingsReport(bus, handle, report);
  if (read == SettingsRead::Done) {
    settings = GunSettings{};
    DecodeSettingsReport(report, settings);
  }
  return read;
}

bool WriteSettingsReport(HidBus& bus, const GunDevice& adapter) {
  const SettingsReport report = EncodeSettingsReport(adapter.Settings);
  return bus.SetFeature(adapter.DeviceHandle, report);
}

}  // namespace vantor
