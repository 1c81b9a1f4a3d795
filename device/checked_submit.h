// Submit Settings with its check: the settings go out as report 2 and are
// read back, so that an adapter which kept other values (its firmware
// limits a number, a flash write went wrong) does not pass unnoticed.
#pragma once

#include <string>
#include <vector>

#include "device/gun_device.h"
#include "device/gun_settings.h"
#include "device/hid_bus.h"
#include "device/settings_fields.h"
#include "device/settings_report.h"

namespace vantor {

// The fields whose values differ between two settings, in table order.
std::vector<const SettingsField*> DifferingFields(const GunSettings& a, const GunSettings& b);

enum class SubmitOutcome {
  NotAccepted,     // the transfer failed: the adapter may hold anything
  ReadBackFailed,  // it took the report, but the settings could not be read back
  Differs,         // it took the report and keeps other values
  Kept,            // it keeps what was sent
};

struct CheckedSubmit {
  SubmitOutcome Outcome = SubmitOutcome::NotAccepted;
  SettingsRead ReadBack = SettingsRead::Done;  // how the read back failed
  GunSettings Sent;                            // as report 2 carried it
  GunSettings Kept;                            // what the adapter answered, for Differs and Kept
  // NotAccepted: why the write could not be kept, where the bus knows
  // (HidBus::DescribeWriteFailure); empty for an adapter that refused it.
  std::string NotKeptReason;
};

// Writes the adapter's settings and reads them back; its settings in the
// table are left as they were, so the pages keep what the user chose
// whatever the adapter kept.
CheckedSubmit SubmitAndReadBack(HidBus& bus, const GunDevice& adapter);

}  // namespace vantor
