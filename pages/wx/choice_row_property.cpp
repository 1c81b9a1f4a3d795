/*
 * Provides a property-grid enum row that paints its own drop-down arrow, an optional repeat rate
 * and an "AF" button inside its value cell, together with the grid hooks that make those painted
 * parts respond. PlaceRowButtons is the single layout routine; the renderer, the hit test and the
 * editor factory all call it, so paint, clicks and the live editor line up. While a row is
 * selected, its narrowed choice editor sits beside a CAutoFireLook window that repaints the rate
 * and button and forwards clicks to the grid. Mouse presses are classified by HitRowButton. Char
 * hooks open lists or fire the AF handler before the grid sees the key.
 */
#include "pages/wx/choice_row_property.h"

#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/odcombo.h>
#include <wx/propgrid/editors.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>

#include "pages/autofire_setting.h"
#include "pages/wx/grid_rows.h"
#include "pages/wx/wx_text.h"

namespace vantor {
namespace {

// Names are added in order, so a choice's index equals its position in names.
wxArrayString ChoicesOf(std::span<const std::string_view> names) {
  wxArrayString choices;
  for (std::string_view name : names) choices.Add(WxText(name));
  return choices;
}

void DrawAutoFireButton(wxWindow& window, wxDC& dc, const wxRect& place, bool enabled) {
  // Disabled rows get the native disabled look and grey text. The DC's text colour is restored
  // afterwards so later drawing in the same cell is unaffected.
  wxRendererNative::Get().DrawPushButton(&window, dc, place, enabled ? 0 : int{wxCONTROL_DISABLED});
  const wxColour before = dc.GetTextForeground();
  dc.SetTextForeground(
      wxSystemSettings::GetColour(enabled ? wxSYS_COLOUR_BTNTEXT : wxSYS_COLOUR_GRAYTEXT));
  dc.DrawLabel(WxText(kAutoFireButtonCaption), place, wxALIGN_CENTER);
  dc.SetTextForeground(before);
}

// The repeat rate, right-aligned in its place (see PlaceRowButtons).
void DrawAutoFireRate(wxDC& dc, const wxRect& place, std::optional<std::uint8_t> rate,
                      bool enabled) {
  // Rows without a rate draw nothing here.
  if (!rate) return;
  // The right edge is pulled in by one character width, matching the gap PlaceRowButtons leaves on
  // that side.
  const wxRect text(place.x, place.y, place.width - dc.GetCharWidth(), place.height);
  const wxColour before = dc.GetTextForeground();
  if (!enabled) dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
  dc.DrawLabel(WxText(AutoFireRateText(*rate)), text, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
  dc.SetTextForeground(before);
}

// The repeat rate and the "AF" button beside the selected row's drop-down,
// where wx paints no cell: they look like the painted ones, and clicks go to
// the grid, which treats them as clicks on the painted row.
class CAutoFireLook : public wxWindow {
 public:
  // The window spans from the rate's left edge to the AF button's right edge, at the button's
  // height.
  CAutoFireLook(wxPropertyGrid& grid, const RowButtonPlaces& places)
      : wxWindow(grid.GetPanel(), wxID_ANY, places.Rate.GetPosition(),
                 wxSize(places.AutoFire.GetRight() + 1 - places.Rate.x, places.AutoFire.height),
                 wxBORDER_NONE),
        m_grid(grid) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // The places arrive in the grid panel's coordinates. Shifting them by minus the rate's
    // position makes them local to this window. Example: rate at (200,40) and AF at (260,40)
    // become (0,0) and (60,0).
    const wxPoint origin = -places.Rate.GetPosition();
    const wxRect rate(places.Rate.GetPosition() + origin, places.Rate.GetSize());
    const wxRect autoFire(places.AutoFire.GetPosition() + origin, places.AutoFire.GetSize());
    Bind(wxEVT_PAINT, [this, rate, autoFire](wxPaintEvent&) {
      wxPaintDC dc(this);
      dc.SetBackground(wxBrush(m_grid.GetCellBackgroundColour()));
      dc.Clear();
      dc.SetFont(m_grid.GetFont());
      dc.SetTextForeground(m_grid.GetCellTextColour());
      // The row is looked for, not kept: it may go before this window does.
      const auto* row = dynamic_cast<const CChoiceRowProperty*>(m_grid.GetSelection());
      // With no selected choice row, the rate is skipped and the button is drawn enabled.
      const bool enabled = !row || row->IsEnabled();
      if (row) DrawAutoFireRate(dc, rate, row->AutoFireRate(), enabled);
      DrawAutoFireButton(*this, dc, autoFire, enabled);
    });
    Bind(wxEVT_LEFT_DOWN, &CAutoFireLook::HandToGrid, this);
    Bind(wxEVT_LEFT_UP, &CAutoFireLook::HandToGrid, this);
  }

 private:
  // Adding this window's position turns the click back into panel coordinates, and the click is
  // retargeted to the grid. HitRowButton then sees it on the painted button. Example: (5,3) in a
  // window at (260,40) reaches the grid as (265,43).
  void HandToGrid(wxMouseEvent& event) {
    wxMouseEvent onGrid(event);
    onGrid.SetPosition(event.GetPosition() + GetPosition());
    onGrid.SetEventObject(&m_grid);
    onGrid.SetId(m_grid.GetId());
    m_grid.GetEventHandler()->ProcessEvent(onGrid);
  }

  wxPropertyGrid& m_grid;
};

// The drop-down list of the selected row, narrowed to leave room for the
// repeat rate and the "AF" button.
class CChoiceBesideAutoFireEditor : public wxPGChoiceEditor {
 public:
  static const wxPGEditor* Get() {
    // Registered once, through a function-local static; every later call returns the same editor.
    static const wxPGEditor* const editor =
        wxPropertyGrid::RegisterEditorClass(new CChoiceBesideAutoFireEditor);
    return editor;
  }
  wxString GetName() const override { return "VantorChoiceBesideAutoFire"; }
  wxPGWindowList CreateControls(wxPropertyGrid* grid, wxPGProperty* property, const wxPoint& pos,
                                const wxSize& size) const override {
    const RowButtonPlaces places = PlaceRowButtons(wxRect(pos, size), /*autoFire=*/true, *grid);
    // The list gets only the width left of the rate's place. The covering CAutoFireLook becomes
    // the secondary control, which ShowAutoFireRates refreshes through GetEditorControlSecondary.
    wxPGWindowList controls = wxPGChoiceEditor::CreateControls(
        grid, property, pos, wxSize(places.Rate.x - pos.x, size.y));
    controls.SetSecondary(new CAutoFireLook(*grid, places));
    return controls;
  }
};

// Paints a choice row's value column: text clipped to the left of the drop-down place, then the
// native arrow, the rate and, if the row has one, the AF button.
class CRowButtonsRenderer : public wxPGDefaultRenderer {
 public:
  bool Render(wxDC& dc, const wxRect& rect, const wxPropertyGrid* grid, wxPGProperty* property,
              int column, int item, int flags) const override {
    const auto* row = dynamic_cast<const CChoiceRowProperty*>(property);
    // The list's own entries and the drop-down's text box get plain text.
    if (!row || column != 1 || (flags & (Control | ChoicePopup)))
      return wxPGDefaultRenderer::Render(dc, rect, grid, property, column, item, flags);

    auto* window = const_cast<wxPropertyGrid*>(grid);
    FillCell(*this, dc, rect, *grid, *property, column, item, flags);
    const RowButtonPlaces places = PlaceRowButtons(rect, row->HasAutoFireButton(), *grid);
    wxRect text = rect;
    // Clamped at zero, so a cell too narrow for the buttons yields an empty text area rather than
    // a negative width.
    text.width = std::max(0, places.DropDown.x - rect.x);
    const bool drawn = wxPGDefaultRenderer::Render(dc, text, grid, property, column, item, flags);

    const bool enabled = row->IsEnabled();
    wxRendererNative::Get().DrawComboBoxDropButton(window, dc, places.DropDown,
                                                   enabled ? 0 : int{wxCONTROL_DISABLED});
    DrawAutoFireRate(dc, places.Rate, row->AutoFireRate(), enabled);
    if (!places.AutoFire.IsEmpty()) DrawAutoFireButton(*window, dc, places.AutoFire, enabled);
    return drawn;
  }
};

// Which painted button a point of the grid's client area is on.
enum class RowButton { None, DropDown, AutoFire };

struct RowButtonHit {
  CChoiceRowProperty* Row = nullptr;
  RowButton Button = RowButton::None;
};

// The probe cell runs from the splitter to the client's right edge at y 0. Only x is compared
// below, so the row's own y is not needed. A point at or right of the AF button's left edge counts
// as AF.
RowButtonHit HitRowButton(const wxPropertyGrid& grid, wxPoint point) {
  const wxPropertyGridHitTestResult hit = grid.HitTest(point);
  auto* row = dynamic_cast<CChoiceRowProperty*>(hit.GetProperty());
  if (!row || hit.GetColumn() != 1) return {};
  const int left = grid.GetSplitterPosition();
  const wxRect cell(left, 0, grid.GetClientSize().x - left, grid.GetRowHeight());
  const RowButtonPlaces places = PlaceRowButtons(cell, row->HasAutoFireButton(), grid);
  if (!places.AutoFire.IsEmpty() && point.x >= places.AutoFire.x) return {row, RowButton::AutoFire};
  // GetRight() + 1 is the exclusive right end of the arrow.
  if (point.x >= places.DropDown.x && point.x < places.DropDown.GetRight() + 1)
    return {row, RowButton::DropDown};
  return {row, RowButton::None};
}

// Selects the row with the keyboard in its editor and, for a list, opens
// the list once wx has made the editor.
void OpenRowEditor(wxPropertyGrid& grid, wxPGProperty& row) {
  grid.SelectProperty(&row, /*focus=*/true);
  if (!dynamic_cast<CChoiceRowProperty*>(&row)) return;
  // The row is captured by pointer and rechecked when the call runs. If the grid is being deleted
  // or the selection has moved meanwhile, nothing pops up.
  grid.CallAfter([&grid, selected = &row] {
    if (grid.IsBeingDeleted() || grid.GetSelection() != selected) return;
    if (auto* list = dynamic_cast<wxOwnerDrawnComboBox*>(grid.GetEditorControl())) list->Popup();
  });
}

// Opening keys are Alt+Down alone, or F4 or Space with no modifiers. Ctrl+F4 or Shift+Space, for
// example, return false.
bool IsOpenKey(const wxKeyEvent& key) {
  const int code = key.GetKeyCode();
  if (key.GetModifiers() == wxMOD_ALT) return code == WXK_DOWN;
  if (key.HasAnyModifiers()) return false;
  return code == WXK_F4 || code == WXK_SPACE;
}

}  // namespace

CChoiceRowProperty::CChoiceRowProperty(const wxString& label,
                                       std::span<const std::string_view> names,
                                       std::string_view value, bool autoFireButton)
    : wxEnumProperty(label, wxPG_LABEL, ChoicesOf(names)), m_autoFire(autoFireButton) {
  // A value missing from names leaves the selection as the base constructor set it.
  SetName(value);
}

std::string CChoiceRowProperty::Name() const { return GetValueAsString().utf8_string(); }

bool CChoiceRowProperty::SetName(std::string_view name) {
  // Lookup is by exact choice text. An unknown name returns false and keeps the current selection.
  const int index = m_choices.Index(WxText(name));
  if (index == wxNOT_FOUND) return false;
  SetChoiceSelection(index);
  return true;
}

const wxPGEditor* CChoiceRowProperty::DoGetEditorClass() const {
  // Only rows with an AF button get the narrowed editor and its secondary window; the others use
  // wx's stock choice editor.
  return m_autoFire ? CChoiceBesideAutoFireEditor::Get() : wxPGEditor_Choice;
}

wxPGCellRenderer* CChoiceRowProperty::GetCellRenderer(int column) const {
  // One renderer is shared by every row. It holds no state and reads everything from the property
  // passed to Render.
  static CRowButtonsRenderer renderer;
  if (column == 1) return &renderer;
  return wxEnumProperty::GetCellRenderer(column);
}

// Places the parts from the right: AF button, then rate, then arrow, each ending where the next
// begins. Example: a cell at x 100, width 300, height 20, a caption 30 px wide, a rate text 21 px
// wide and a 7 px character give AF width max(24,46)=46, rate 35 and arrow min(20,219)=20, so AF
// starts at 354, rate at 319 and arrow at 299.
RowButtonPlaces PlaceRowButtons(const wxRect& valueCell, bool autoFire, const wxWindow& grid) {
  const int height = valueCell.height;
  const int autoFireWidth =
      autoFire ? std::max(height + 4, grid.GetTextExtent(WxText(kAutoFireButtonCaption)).x + 16)
               : 0;
  // Room for the widest rate a byte holds, so that every row's buttons line
  // up, and a character's width either side.
  const int rateWidth =
      autoFire ? grid.GetTextExtent(WxText(AutoFireRateText(UINT8_MAX))).x + 2 * grid.GetCharWidth()
               : 0;
  const int right = valueCell.x + valueCell.width;
  // The arrow is square at the row's height, but shrinks, down to zero, when the cell lacks room.
  const int dropDownWidth =
      std::min(height, std::max(0, valueCell.width - autoFireWidth - rateWidth));
  RowButtonPlaces places;
  places.AutoFire =
      wxRect(right - autoFireWidth, valueCell.y, autoFireWidth, autoFire ? height : 0);
  places.Rate =
      wxRect(places.AutoFire.x - rateWidth, valueCell.y, rateWidth, autoFire ? height : 0);
  places.DropDown = wxRect(places.Rate.x - dropDownWidth, valueCell.y, dropDownWidth, height);
  return places;
}

void HandleRowButtonClicks(wxPropertyGrid& grid,
                           std::function<void(CChoiceRowProperty&)> onAutoFire) {
  // The "AF" button acts when let go over the row it was pressed on.
  auto pressed = std::make_shared<CChoiceRowProperty*>(nullptr);
  grid.Bind(wxEVT_LEFT_DOWN, [&grid, pressed](wxMouseEvent& event) {
    const RowButtonHit hit = HitRowButton(grid, event.GetPosition());
    *pressed = nullptr;
    switch (hit.Button) {
      case RowButton::AutoFire:
        *pressed = hit.Row;
        // Returning without Skip keeps the grid's own press handling from running.
        return;
      case RowButton::DropDown:
        OpenRowEditor(grid, *hit.Row);
        return;
      case RowButton::None:
        // Presses outside the painted buttons go on to the grid.
        event.Skip();
        return;
    }
  });
  grid.Bind(wxEVT_LEFT_UP,
            [&grid, pressed, onAutoFire = std::move(onAutoFire)](wxMouseEvent& event) {
              CChoiceRowProperty* row = *pressed;
              *pressed = nullptr;
              const RowButtonHit hit = HitRowButton(grid, event.GetPosition());
              // Releases that did not start on an AF button pass to the grid. Those that did are
              // swallowed whether or not they end on the same row's button.
              if (!row) {
                event.Skip();
                return;
              }
              if (hit.Row == row && hit.Button == RowButton::AutoFire) onAutoFire(*row);
            });
}

void OpenEditorsFromKeyboard(wxPropertyGrid& grid) {
  // The char hook comes before the grid's and its editors' own key handling.
  // An edit box keeps its keys once it has the keyboard.
  grid.Bind(wxEVT_CHAR_HOOK, [&grid](wxKeyEvent& event) {
    wxPGProperty* row = grid.GetSelection();
    const bool isList = dynamic_cast<CChoiceRowProperty*>(row) != nullptr;
    // The key passes on when nothing or a category is selected, when it is not an opening key,
    // when a list is already open, or when a non-list editor has focus, so Space still types into
    // an edit box. A focused list editor can still be opened.
    if (!row || row->IsCategory() || !IsOpenKey(event) || IsListOpen(grid) ||
        (grid.IsEditorFocused() && !isList)) {
      event.Skip();
      return;
    }
    OpenRowEditor(grid, *row);
  });
}

void OpenAutoFireFromKeyboard(wxPropertyGrid& grid,
                              std::function<void(CChoiceRowProperty&)> onAutoFire) {
  // From the grid or its list's text, before either takes the key.
  grid.Bind(wxEVT_CHAR_HOOK, [&grid, onAutoFire = std::move(onAutoFire)](wxKeyEvent& event) {
    auto* row = dynamic_cast<CChoiceRowProperty*>(grid.GetSelection());
    // Only the unmodified AutoFire key on a selected row with an AF button acts. While the row's
    // list is open, the key is left to the list.
    if (event.GetKeyCode() != kAutoFireKey || event.HasAnyModifiers() || !row ||
        !row->HasAutoFireButton() || IsListOpen(grid)) {
      event.Skip();
      return;
    }
    onAutoFire(*row);
  });
}

// True only when the current editor is an owner-drawn combo with its popup showing; with no editor
// it is false.
bool IsListOpen(const wxPropertyGrid& grid) {
  const auto* list = dynamic_cast<const wxOwnerDrawnComboBox*>(grid.GetEditorControl());
  return list && list->IsPopupShown();
}

}  // namespace vantor
