// A grid row whose value is one name of a fixed list, picked from a
// drop-down, optionally with an "AF" button and the repeat rate it set
// beside it. wx makes in-place controls on the selected row only; these rows
// paint their drop-down and "AF" buttons on every row, and a click on the
// grid finds the button under the pointer.
#pragma once

#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

namespace vantor {

class CChoiceRowProperty : public wxEnumProperty {
 public:
  CChoiceRowProperty(const wxString& label, std::span<const std::string_view> names,
                     std::string_view value, bool autoFireButton);

  bool HasAutoFireButton() const { return m_autoFire; }
  // The chosen name.
  std::string Name() const;
  // False, with the value kept, for a name the list does not hold.
  bool SetName(std::string_view name);
  // Shown beside the "AF" button; nothing shows none.
  void SetAutoFireRate(std::optional<std::uint8_t> rate) { m_rate = rate; }
  std::optional<std::uint8_t> AutoFireRate() const { return m_rate; }

  const wxPGEditor* DoGetEditorClass() const override;
  wxPGCellRenderer* GetCellRenderer(int column) const override;

 private:
  bool m_autoFire;
  std::optional<std::uint8_t> m_rate;
};

// Where a row's painted buttons sit in its value cell: the "AF" button at
// the right end, its repeat rate left of it, the drop-down button left of
// that.
struct RowButtonPlaces {
  wxRect DropDown;
  wxRect Rate;      // empty for rows without an "AF" button
  wxRect AutoFire;  // empty for rows without one
};
RowButtonPlaces PlaceRowButtons(const wxRect& valueCell, bool autoFire, const wxWindow& grid);

// A click on a painted "AF" button calls onAutoFire with its row when the
// button is let go; a click on a painted drop-down button selects the row
// and opens its list.
void HandleRowButtonClicks(wxPropertyGrid& grid,
                           std::function<void(CChoiceRowProperty&)> onAutoFire);

// The keys of a drop-down on the grid: F4, Alt+Down or Space open the
// selected row's list, or put the keyboard into its edit box.
void OpenEditorsFromKeyboard(wxPropertyGrid& grid);

// The key that presses the selected row's "AF" button, as the README says.
inline constexpr int kAutoFireKey = WXK_F2;
// kAutoFireKey on a row with an "AF" button calls onAutoFire with it; an open
// list keeps its keys.
void OpenAutoFireFromKeyboard(wxPropertyGrid& grid,
                              std::function<void(CChoiceRowProperty&)> onAutoFire);

// The selected row's list is open.
bool IsListOpen(const wxPropertyGrid& grid);

}  // namespace vantor
