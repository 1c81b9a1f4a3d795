#include "pages/wx/aim_check_window.h"

#include <wx/dcbuffer.h>
#include <wx/display.h>
#include <wx/image.h>

#include <cmath>
#include <string>

#include "input/button_flags.h"
#include "pages/aim_check_text.h"
#include "pages/aim_layout.h"
#include "pages/wx/wx_text.h"

namespace vantor {
namespace {

constexpr int kTargetRadius = 24;
constexpr int kMarkSize = 6;
constexpr int kCrosshairSize = 18;
constexpr float kTextScale = 1.5f;  // read from where the player stands
constexpr int kKeysMargin = 8;      // around the keys line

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
  m_canvas->Bind(wxEVT_LEFT_DOWN, &CAimCheckWindow::OnTrigger, this);
  m_canvas->Bind(wxEVT_LEFT_UP, &CAimCheckWindow::OnTrigger, this);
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

void CAimCheckWindow::AimSimulatedGun(SimulatedGun gun) {
  m_simulatedGun = std::move(gun);
  m_canvas->Refresh(false);
}

std::optional<wxPoint> CAimCheckWindow::Cursor() const {
  if (!m_pointer || !m_simulatedGun.CursorFor) return m_pointer;
  return m_simulatedGun.CursorFor(*m_pointer, m_canvas->GetClientSize());
}

void CAimCheckWindow::OnGunReport(std::uint16_t flags) {
  // A shot before the pointer was seen hit nowhere that can be shown.
  const std::optional<wxPoint> cursor = Cursor();
  if (m_finished || !(flags & ButtonFlags::Button1Down) || !cursor) return;
  m_shots->Add({cursor->x, cursor->y});
  m_canvas->Refresh(false);
}

void CAimCheckWindow::OnTrigger(wxMouseEvent& event) {
  event.Skip();
  if (m_finished || !m_simulatedGun.Trigger) return;
  m_pointer = event.GetPosition();
  m_simulatedGun.Trigger(event.LeftDown());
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
    case WXK_SPACE:
      // A press and its release: the trigger pulled and let go; held, the
      // key's repeats shoot again.
      if (m_simulatedGun.Trigger) {
        m_simulatedGun.Trigger(true);
        if (!m_finished) m_simulatedGun.Trigger(false);
      }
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
  // What the shots' labels keep clear of.
  std::vector<AimRect> taken;
  const auto drawTaken = [&](const wxString& text, int x, int y) {
    const wxSize extent = dc.GetTextExtent(text);
    dc.DrawText(text, x, y);
    taken.push_back({x, y, extent.x, extent.y});
  };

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
      drawTaken(text, at.x - extent.x / 2, at.y - kTargetRadius - 10 - extent.y);
    }
  }

  const wxString picked = PickedLine();
  const wxSize pickedSize = dc.GetTextExtent(picked);
  drawTaken(picked, (size.x - pickedSize.x) / 2, size.y / 2 + kTargetRadius * 3);
  // The keys line, from the bottom up, in lines that fit the screen.
  std::string keys(aim_text::kKeys);
  if (m_simulatedGun.Trigger) {
    const std::size_t firstPart = keys.find("  ");
    keys.insert(firstPart == std::string::npos ? keys.size() : firstPart,
                "  " + std::string(aim_text::kSimulatedShot));
  }
  const std::vector<std::string> lines =
      WrapKeysLine(keys, size.x - 2 * kKeysMargin,
                   [&dc](std::string_view text) { return dc.GetTextExtent(WxText(text)).x; });
  m_keysLines.clear();
  int y = size.y - kKeysMargin;
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
    const wxString text = WxText(*line);
    const wxSize extent = dc.GetTextExtent(text);
    y -= extent.y;
    drawTaken(text, (size.x - extent.x) / 2, y);
    m_keysLines.insert(m_keysLines.begin(), text);
  }

  DrawShots(dc, taken);

  if (const std::optional<wxPoint> cursor = Cursor()) {
    const wxPoint at = *cursor;
    dc.SetPen(wxPen(kCrosshairColour, 1));
    dc.DrawLine(at.x - kCrosshairSize, at.y, at.x + kCrosshairSize + 1, at.y);
    dc.DrawLine(at.x, at.y - kCrosshairSize, at.x, at.y + kCrosshairSize + 1);
  }
}

// Each mark with its distance beside it; where shots cluster, their labels
// stack, and the oldest give way.
void CAimCheckWindow::DrawShots(wxDC& dc, const std::vector<AimRect>& taken) {
  const std::vector<AimShot>& shots = m_shots->Shots();
  std::vector<AimLabel> labels;
  for (const AimShot& shot : shots) {
    const wxSize extent = dc.GetTextExtent(Pixels(shot.Distance));
    labels.push_back({shot.At, extent.x, extent.y});
  }
  const wxSize size = m_canvas->GetClientSize();
  const auto placed = PlaceShotLabels(labels, kMarkSize, {0, 0, size.x, size.y}, taken);
  for (std::size_t i = 0; i < shots.size(); ++i) {
    const AimShot& shot = shots[i];
    const wxColour colour = shot.Old ? kOldShotColour : kShotColour;
    dc.SetPen(wxPen(colour, 2));
    dc.SetTextForeground(colour);
    const wxPoint at(shot.At.X, shot.At.Y);
    dc.DrawLine(at.x - kMarkSize, at.y - kMarkSize, at.x + kMarkSize + 1, at.y + kMarkSize + 1);
    dc.DrawLine(at.x - kMarkSize, at.y + kMarkSize, at.x + kMarkSize + 1, at.y - kMarkSize - 1);
    if (placed[i]) dc.DrawText(Pixels(shot.Distance), placed[i]->X, placed[i]->Y);
  }
}

}  // namespace vantor
