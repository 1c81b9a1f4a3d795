#include "panel/unsubmitted_edits.h"

#include "device/settings_fields.h"

namespace vantor {

namespace {

GunSettings AsThePagesShowIt(GunSettings settings) {
  for (const SettingsField& field : kSettingsFields)
    field.Set(settings, ValueWithinLimits(field, field.Get(settings)));
  return settings;
}

}  // namespace

bool UnsubmittedEdits::Differs(const GunDevice& adapter, const GunSettings& held) const {
  const auto sent = m_sent.find(&adapter);
  // An adapter that was never read has nothing to lose.
  if (sent == m_sent.end()) return false;
  return AsThePagesShowIt(held) != AsThePagesShowIt(sent->second);
}

}  // namespace vantor
