// Where the panel is when the user puts it away, and when it must come back
// by itself. Hidden, the panel can be reached only through its icon in the
// notification area: it is hidden only while that icon is there, minimised
// otherwise, and it shows itself again as soon as the notification area
// goes away or no longer holds the icon.
#pragma once

namespace vantor {

// The notification area as the panel finds it.
struct TrayHost {
  bool Running = false;       // a notification area runs on the display
  bool HoldsTheIcon = false;  // the panel's icon is in it
  bool CanHoldThePanel() const { return Running && HoldsTheIcon; }
};

class TrayPresence {
 public:
  enum class Place { Shown, Hidden, Minimised };
  // What the window is to do.
  enum class Step { None, Hide, Minimise, Show };

  // The close box or the tray menu's toggle: away when shown, back when away.
  Step Toggle(TrayHost host);
  // The icon, the tray menu, or a later start of the program: shown, in front.
  Step Restore();
  // The window manager brought a minimised panel back: shown already.
  void RestoredByTaskbar() { m_place = Place::Shown; }
  // The notification area as it is now: a hidden panel it can no longer
  // bring back shows itself.
  Step HostChanged(TrayHost host);

  Place Where() const { return m_place; }
  bool Away() const { return m_place != Place::Shown; }

 private:
  Place m_place = Place::Shown;
};

}  // namespace vantor
