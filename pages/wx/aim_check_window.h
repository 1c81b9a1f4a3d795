// The aim check: a full-screen window on one monitor with five targets, a
// crosshair where the gun points, a mark and its distance for every shot,
// the mean error per target, and the calibration values tuned from the
// keyboard. The shots come from the adapter's reports, handed in by the
// panel; the window knows no mouse but the pointer.
#pragma once

#include <wx/frame.h>
#include <wx/timer.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pages/aim_targets.h"
#include "pages/aim_tuning.h"

namespace vantor {

class CAimCheckWindow final : public wxFrame {
 public:
  // Called once as the check ends, with how it ended; the window destroys
  // itself afterwards.
  using Closed = std::function<void(const AimTuning& tuning)>;

  // Covers the monitor of the panel's window. before: what the adapter
  // holds now; writer takes the tuned values to it.
  CAimCheckWindow(wxWindow* panel, const GunSettings& before, AimSettingsWriter& writer,
                  Closed closed);
  ~CAimCheckWindow() override;

  // One report of the adapter's mouse: a press of button 1 is a shot where
  // the pointer is.
  void OnGunReport(std::uint16_t flags);
  // The adapter went: the check closes without a write.
  void OnAdapterGone();
  // Escape, as the panel's Exit needs it: the values from before go back.
  void PutBackAndClose();

  // A simulated adapter's gun: the pointer is where it aims, and the adapter
  // puts the cursor where its settings make of that (CursorFor, given the
  // aim and the window's size). Space, or a click of the pointer, pulls its
  // trigger: Trigger(true) for the press, Trigger(false) for the release;
  // the shot then comes back as the adapter's report. A real gun needs
  // none of it: its adapter moves the pointer and clicks for itself.
  struct SimulatedGun {
    std::function<wxPoint(wxPoint aimed, wxSize screen)> CursorFor;
    std::function<void(bool down)> Trigger;
  };
  void AimSimulatedGun(SimulatedGun gun);

  const AimShots& Shots() const { return *m_shots; }
  // Where the crosshair is, in the window's client pixels; nothing until
  // the pointer was seen over the window.
  std::optional<wxPoint> Pointer() const { return m_pointer; }
  // Where the gun's cursor is: the pointer, or where a simulated adapter
  // puts it; nothing until the pointer was seen.
  std::optional<wxPoint> Cursor() const;
  // The keys line as drawn, one entry a line.
  const std::vector<wxString>& KeysLines() const { return m_keysLines; }
  // What the check draws on; it gets the pointer's motion and the keys.
  wxWindow& Canvas() { return *m_canvas; }
  // The picked value's line: "Top Edge 31".
  wxString PickedLine() const;

 private:
  // Tests drive the keys as the events would.
  friend struct AimCheckWindowTestAccess;

  // A key as the keyboard would give it.
  void OnKey(int keyCode, bool shift);
  void OnPaint(wxPaintEvent& event);
  void OnCharHook(wxKeyEvent& event);
  void OnTrigger(wxMouseEvent& event);
  void DrawShots(wxDC& dc, const std::vector<AimRect>& taken);
  void OnSize(wxSizeEvent& event);
  void AfterWrites();
  void Finish();

  AimTuning m_tuning;
  Closed m_closed;
  // Draws and takes the pointer and the keys: GTK gives a frame without a
  // child no keys.
  wxWindow* m_canvas = nullptr;
  std::unique_ptr<AimShots> m_shots;
  wxSize m_measured;  // the size the targets were placed in
  std::optional<wxPoint> m_pointer;
  SimulatedGun m_simulatedGun;
  std::vector<wxString> m_keysLines;
  wxTimer m_writeTimer;
  std::uint64_t m_writtenShown = 0;
  bool m_finished = false;
};

}  // namespace vantor
