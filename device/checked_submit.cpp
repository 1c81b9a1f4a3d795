/*
 * Submits an adapter's settings as report 2 and reads them back, so the outcome says whether the
 * adapter now keeps exactly what the report carried.
 */
#include "device/checked_submit.h"

namespace vantor {

std::vector<const SettingsField*> DifferingFields(const GunSettings& a, const GunSettings& b) {
  std::vector<const SettingsField*> differing;
  for (const SettingsField& field : kSettingsFields)
    if (field.Get(a) != field.Get(b)) differing.push_back(&field);
  return differing;
}

CheckedSubmit SubmitAndReadBack(HidBus& bus, const GunDevice& adapter) {
  CheckedSubmit result;
  // What the report carries: a flag of any value but 0 travels as 1.
  DecodeSettingsReport(EncodeSettingsReport(adapter.Settings), result.Sent);
  if (!WriteSettingsReport(bus, adapter)) {
    result.NotKeptReason = bus.DescribeWriteFailure();
    // Outcome keeps its default, NotAccepted.
    return result;
  }
  result.ReadBack = ReadHeldSettings(bus, adapter.DeviceHandle, result.Kept);
  // Kept is compared with Sent only after a Done read.
  if (result.ReadBack != SettingsRead::Done)
    result.Outcome = SubmitOutcome::ReadBackFailed;
  else
    result.Outcome = result.Kept == result.Sent ? SubmitOutcome::Kept : SubmitOutcome::Differs;
  return result;
}

}  // namespace vantor
