// The aim check on the current adapter, without its window: what the
// adapter holds as it starts (read afresh, so that Escape puts back exactly
// that), the writes of the tuned values to it, the key presses paused
// meanwhile, and what the panel says when the check ends badly.
#pragma once

#include <optional>
#include <string>

#include "device/gun_device.h"
#include "device/gun_settings.h"
#include "device/hid_bus.h"
#include "pages/aim_tuning.h"
#include "panel/panel_controller.h"
#include "panel/panel_view.h"

namespace vantor {

class AimCheckSession final : public AimSettingsWriter {
 public:
  // All kept by reference; they outlive the session.
  AimCheckSession(PanelController& panel, HidBus& bus, PanelView& view)
      : m_panel(panel), m_bus(bus), m_view(view) {}
  // A check still open as the panel goes: the keys type again.
  ~AimCheckSession() override;

  // The current adapter's settings as it holds them, on disk in the record
  // of settings from before, with the key presses paused (what they held
  // goes up first); nothing, and a message or a notice saying why, without
  // a current adapter, when it does not give its settings, or when they
  // cannot be kept.
  // The check starts from these even where the page holds an edit not
  // submitted: the shots are aimed with what the adapter holds, and starting
  // from the edit would show a value the gun does not use, or send the
  // adapter an edit the user never submitted.
  std::optional<GunSettings> Begin();
  bool IsOpen() const { return m_adapter != nullptr; }
  // The adapter of the check was pulled out (its handles are closed).
  bool AdapterGone() const;
  // The key presses type again; an unplug or a failed write is a notice.
  // A kept check puts on the Drivers Options page the values it changed,
  // and only those: every other edit not submitted stays as it was, on
  // every page and adapter, and the notice of edits follows.
  void End(const AimTuning& tuning);

  bool WriteSettings(const GunSettings& settings) override;

 private:
  PanelController& m_panel;
  HidBus& m_bus;
  PanelView& m_view;
  GunDevice* m_adapter = nullptr;
  std::string m_name;
  bool m_ownsEntry = false;  // the record's entry of the adapter is the check's
};

}  // namespace vantor
