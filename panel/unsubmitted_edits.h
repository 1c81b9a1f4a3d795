// Which adapters hold edits that Submit Settings has not sent: for each, the
// settings it was last read with or submitted with, against what the panel
// holds for it now.
#pragma once

#include <map>

#include "device/gun_device.h"
#include "device/gun_settings.h"

namespace vantor {

class UnsubmittedEdits {
 public:
  // After a discovery: the entries go, and nothing is unsubmitted.
  void Forget() { m_sent.clear(); }
  // The adapter's settings as they are now are what it holds: it was just
  // read, or it took them.
  void Remember(const GunDevice& adapter) { m_sent[&adapter] = adapter.Settings; }
  // Whether held, as the pages hold the adapter's settings now, differs
  // from what it was last read or submitted with. Values are compared as
  // the pages show them, so a stored value no page can show is no edit.
  bool Differs(const GunDevice& adapter, const GunSettings& held) const;

 private:
  std::map<const GunDevice*, GunSettings> m_sent;
};

}  // namespace vantor
