/*
 * Turns the user's requests and changes in the notification area into the window's next step,
 * while keeping track of where the panel is.
 */
#include "panel/tray_presence.h"

namespace vantor {

TrayPresence::Step TrayPresence::Toggle(TrayHost host) {
  if (Away()) return Restore();
  if (host.CanHoldThePanel()) {
    m_place = Place::Hidden;
    return Step::Hide;
  }
  m_place = Place::Minimised;
  return Step::Minimise;
}

TrayPresence::Step TrayPresence::Restore() {
  m_place = Place::Shown;
  return Step::Show;
}

TrayPresence::Step TrayPresence::HostChanged(TrayHost host) {
  // Only a hidden panel comes back by itself; a minimised one stays on the taskbar.
  if (m_place != Place::Hidden || host.CanHoldThePanel()) return Step::None;
  return Restore();
}

}  // namespace vantor
