#include "pages/wx/aim_check_window.h"

#include <wx/dcbuffer.h>
#include <wx/display.h>
#include <wx/image.h>

#include <cmath>
#include <string>

#include "input/button_flags.h"
#include "pages/aim_check_text.h"
#include "pages/wx/wx_text.h"

namespace vantor {
namespace {

constexpr int kTargetRadius = 24;
constexpr int kMarkSize = 6;
constexpr int kCrosshairSize = 18;
constexpr float kTextScale = 1.5f;  // read from where the player stands

const wxColour kBackground(0, 0, 0);
const wxColour kTargetColour(255, 255, 255);
const wxColour kShotColour(255, 64, 64);
const wxColour kOldShotColour(110, 40, 40);  // faded: made before a change
const wxColour kCrosshairColour(64, 255, 64);
const wxColour kTextColour(230, 230, 230);

wxRect MonitorOf(const wxWindow* panel) {
  int index = panel ? wxDisplay::GetFromWindow(panel) : wxNOT_FOUND;
  if (index == wxNOT_FOUND) index = 0;
  return wxDisplay(static_cast<unsigned>(index)).GetGeometry();
}

// The crosshair stands for the pointer. Made from an image: wx's stock
// blank cursor is a resource a Windows program would have to carry.
wxCursor BlankCursor() {
  wxImage blank(16, 16);
  blank.SetMaskColour(0, 0, 0);
  return wxCursor(blank);
}

wxString Pixels(double distance) {
  return wxString::Format("%ld", std::lround(distance)) + WxText(aim_text::kPixels);
}

}  // namespace

CAimCheckWindow::CAimCheckWindow(wxWindow* panel, const GunSettings& before,
                                 AimSettingsWriter& writer, Closed closed)
    : wxFrame(panel, wxID_ANY, WxText(aim_text::kCaption), MonitorOf(panel).GetPosition(),
              MonitorOf(panel).GetSize(),
              // Over the panel and its other windows: a window manager keeps
              // a window above the one it floats on.
              wxBORDER_NONE | wxFRAME_NO_TASKBAR | wxFRAME_FLOAT_ON_PARENT | wxWANTS_CHARS),
      m_tuning(before, writer, [] { return std::chrono::steady_clock::now(); }),
      m_closed(std::move(closed)),
      m_shots(std::make_unique<AimShots>(AimRect{0, 0, GetClientSize().x, GetClientSize().y})),
      m_measured(GetClientSize()) {
  m_canvas = new wxWindow(this, wxID_ANY, wxDefaultPosition, GetClientSize(),
                          wxBORDER_NONE | wxWANTS_CHARS);
  m_canvas->SetBackgroundStyle(wxBG_STYLE_PAINT);
  m_writeTimer.SetOwner(this);
  m_canvas->Bind(wxEVT_PAINT, &CAimCheckWindow::OnPaint, this);
  Bind(wxEVT_CHAR_HOOK, &CAimCheckWindow::OnCharHook, this);
  Bind(wxEVT_SIZE, &CAimCheckWindow::OnSize, this);
  // The gun moves the pointer. Its position is taken from the window's own
  // events only: wherever the pointer is over the window they tell it, on
  // Wayland too, where nothing else may ask for it.
  const auto follow = [this](wxMouseEvent& event) {
    m_pointer = event.GetPosition();
    m_canvas->Refresh(false);
    event.Skip();
  };
  m_canvas->Bind(wxEVT_MOTION, follow);
  m_canvas->Bind(wxEVT_ENTER_WINDOW, follow);
  Bind(
      wxEVT_TIMER,
      [this](wxTimerEvent&) {
        m_tuning.OnTimer();
        AfterWrites();
      },
      m_writeTimer.GetId());
  // The window's own close box or Alt+F4 is Escape: nothing tuned stays.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
    if (m_finished) {
      event.Skip();
      return;
    }
    if (event.CanVeto()) event.Veto();
    PutBackAndClose();
  });
  m_canvas->SetCursor(BlankCursor());
  ShowFullScreen(true);
  Raise();
  m_canvas->SetFocus();
}

CAimCheckWindow::~CAimCheckWindow() { m_writeTimer.Stop(); }

void CAimCheckWindow::OnSize(wxSizeEvent& event) {
  event.Skip();
  const wxSize size = GetClientSize();
  m_canvas->SetSize(size);
  // The shots measure against the targets drawn; a new size starts afresh.
  if (size == m_measured) return;
  m_measured = size;
  m_shots = std::make_unique<AimShots>(AimRect{0, 0, size.x, size.y});
  m_canvas->Refresh(false);
}

void CAimCheckWindow::OnGunReport(std::uint16_t flags) {
  // A shot before the pointer was seen hit nowhere that can be shown.
  if (m_finished || !(flags & ButtonFlags::Button1Down) || !m_pointer) return;
  m_shots->Add({m_pointer->x, m_pointer->y});
  m_canvas->Refresh(false);
}

wxString CAimCheckWindow::PickedLine() const {
  const std::size_t picked = m_tuning.Picked();
  const DriverOption& option = kDriverOptions[kAimTunedValues[picked].Option];
  const int value = m_tuning.Value(picked);
  const std::string shown = option.Kind == OptionKind::CheckBox
                                ? std::string(value ? aim_text::kOn : aim_text::kOff)
                                : std::to_string(value);
  return WxText(option.Caption) + " " + WxText(shown);
}

void CAimCheckWindow::OnCharHook(wxKeyEvent& event) {
  OnKey(event.GetKeyCode(), event.ShiftDown());
}

void CAimCheckWindow::OnKey(int keyCode, bool shift) {
  if (m_finished) return;
  const int step = shift ? 10 : 1;
  switch (keyCode) {
    case WXK_ESCAPE:
      PutBackAndClose();
      return;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
      m_tuning.Keep();
      Finish();
      return;
    case WXK_UP:
    case WXK_RIGHT:
    case WXK_NUMPAD_UP:
    case WXK_NUMPAD_RIGHT:
      m_tuning.Change(step);
      break;
    case WXK_DOWN:
    case WXK_LEFT:
    case WXK_NUMPAD_DOWN:
    case WXK_NUMPAD_LEFT:
      m_tuning.Change(-step);
      break;
    default:
      if (keyCode > 0 && keyCode < 128) m_tuning.PickKey(static_cast<char>(keyCode));
      break;
  }
  AfterWrites();
  m_canvas->Refresh(false);
}

void CAimCheckWindow::PutBackAndClose() {
  if (m_finished) return;
  m_tuning.Restore();
  Finish();
}

void CAimCheckWindow::OnAdapterGone() {
  if (m_finished) return;
  m_tuning.AdapterGone();
  Finish();
}

// A write that went out makes the shots before it old; one still waiting
// gets the timer; a failed one ends the check.
void CAimCheckWindow::AfterWrites() {
  if (m_finished) return;
  if (m_tuning.Written() != m_writtenShown) {
    m_writtenShown = m_tuning.Written();
    m_shots->MarkOld();
  }
  if (m_tuning.State() != AimCheckState::Open) {
    Finish();
    return;
  }
  if (const auto due = m_tuning.WriteDueIn())
    m_writeTimer.StartOnce(static_cast<int>(std::max<long long>(due->count(), 1)));
  m_canvas->Refresh(false);
}

void CAimCheckWindow::Finish() {
  if (m_finished) return;
  m_finished = true;
  m_writeTimer.Stop();
  if (m_closed) m_closed(m_tuning);
  Destroy();
}

void CAimCheckWindow::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(m_canvas);
  dc.SetFont(m_canvas->GetFont().Scaled(kTextScale));
  dc.SetBackground(wxBrush(kBackground));
  dc.Clear();
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.SetTextForeground(kTextColour);
  const wxSize size = GetClientSize();

  const auto& targets = m_shots->Targets();
  for (std::size_t t = 0; t < targets.size(); ++t) {
    const wxPoint at(targets[t].X, targets[t].Y);
    dc.SetPen(wxPen(kTargetColour, 2));
    dc.DrawCircle(at, kTargetRadius);
    dc.DrawCircle(at, kTargetRadius / 3);
    dc.DrawLine(at.x - kTargetRadius - 6, at.y, at.x + kTargetRadius + 7, at.y);
    dc.DrawLine(at.x, at.y - kTargetRadius - 6, at.x, at.y + kTargetRadius + 7);
    // Above the target: the shots' own figures sit beside their marks.
    if (const auto mean = m_shots->MeanError(t)) {
      const wxString text = WxText(aim_text::kMean) + Pixels(*mean);
      const wxSize extent = dc.GetTextExtent(text);
      dc.DrawText(text, at.x - extent.x / 2, at.y - kTargetRadius - 10 - extent.y);
    }
  }

  for (const AimShot& shot : m_shots->Shots()) {
    const wxColour colour = shot.Old ? kOldShotColour : kShotColour;
    dc.SetPen(wxPen(colour, 2));
    dc.SetTextForeground(colour);
    const wxPoint at(shot.At.X, shot.At.Y);
    dc.DrawLine(at.x - kMarkSize, at.y - kMarkSize, at.x + kMarkSize + 1, at.y + kMarkSize + 1);
    dc.DrawLine(at.x - kMarkSize, at.y + kMarkSize, at.x + kMarkSize + 1, at.y - kMarkSize - 1);
    dc.DrawText(Pixels(shot.Distance), at.x + kMarkSize + 3, at.y - kMarkSize - 3);
  }

  if (m_pointer) {
    const wxPoint at = *m_pointer;
    dc.SetPen(wxPen(kCrosshairColour, 1));
    dc.DrawLine(at.x - kCrosshairSize, at.y, at.x + kCrosshairSize + 1, at.y);
    dc.DrawLine(at.x, at.y - kCrosshairSize, at.x, at.y + kCrosshairSize + 1);
  }

  dc.SetTextForeground(kTextColour);
  const wxString picked = PickedLine();
  const wxSize pickedSize = dc.GetTextExtent(picked);
  dc.DrawText(picked, (size.x - pickedSize.x) / 2, size.y / 2 + kTargetRadius * 3);
  const wxString keys = WxText(aim_text::kKeys);
  const wxSize keysSize = dc.GetTextExtent(keys);
  dc.DrawText(keys, (size.x - keysSize.x) / 2, size.y - keysSize.y - 8);
}

}  // namespace vantor
