// What the Buttons Map page's tests share: where a row's painted buttons
// are, and an "AF" prompt that records what it was asked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pages/wx/buttons_map_dlg.h"
#include "pages_host.h"

namespace vantor {

inline constexpr std::size_t kRowA = 0, kRowC = 2, kRowSelect = 5;

class RecordingPrompt : public AutoFirePrompt {
 public:
  explicit RecordingPrompt(std::optional<std::uint8_t> answer) : m_answer(answer) {}
  std::optional<std::uint8_t> Ask(std::string_view button, std::uint8_t current) override {
    Asked.push_back(current);
    AskedFor.emplace_back(button);
    return m_answer;
  }
  std::vector<std::uint8_t> Asked;
  std::vector<std::string> AskedFor;  // the rows' captions

 private:
  std::optional<std::uint8_t> m_answer;
};

// Where the painted buttons of a row are, in the grid's client area.
inline RowButtonPlaces ButtonsOf(CPageGrid& grid, CChoiceRowProperty& row) {
  const wxRect line = grid.GetPropertyRect(&row, &row);
  const int left = grid.GetSplitterPosition();
  return PlaceRowButtons(wxRect(left, line.y, grid.GetClientSize().x - left, grid.GetRowHeight()),
                         row.HasAutoFireButton(), grid);
}

inline wxPoint Centre(const wxRect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

class ButtonsMapPageTest : public PagesTest {
 protected:
  CButtonsMapDlg& Page() { return Tabs().ButtonsMapPage(); }
  std::string Shown(std::size_t row) { return Page().Row(row).GetValueAsString().utf8_string(); }
};

}  // namespace vantor
