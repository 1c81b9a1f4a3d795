// A row's list, opened by its painted drop-down button. An open list is a
// pop-up window that closes when another window becomes active, as any GUI
// test's new window does, so these tests run alone (see CMakeLists.txt).
#include <gtest/gtest.h>
#include <wx/odcombo.h>

#include <cstdint>

#include "row_buttons.h"

namespace vantor {
namespace {

// The list of the row whose drop-down button was clicked, once it is open.
wxOwnerDrawnComboBox* OpenedList(CPageGrid& grid) {
  wxOwnerDrawnComboBox* list = nullptr;
  PumpUntil([&] {
    list = dynamic_cast<wxOwnerDrawnComboBox*>(grid.GetEditorControl());
    return list && list->IsPopupShown();
  });
  return list && list->IsPopupShown() ? list : nullptr;
}

TEST_F(ButtonsMapPageTest, PaintedDropDownButtonOpensTheRowsList) {
  Open();
  CPageGrid& grid = Page().Grid();
  ClickAt(grid, Centre(ButtonsOf(grid, Page().Row(kRowC)).DropDown));
  EXPECT_EQ(grid.GetSelection(), &Page().Row(kRowC));
  wxOwnerDrawnComboBox* list = OpenedList(grid);
  ASSERT_NE(list, nullptr);
  list->Dismiss();
  PumpEvents();
}

TEST_F(ButtonsMapPageTest, AnOpenListKeepsF2) {
  Open();
  RecordingPrompt ok(20);
  Page().SetAutoFirePrompt(&ok);
  CPageGrid& grid = Page().Grid();
  ClickAt(grid, Centre(ButtonsOf(grid, Page().Row(kRowA)).DropDown));
  wxOwnerDrawnComboBox* list = OpenedList(grid);
  ASSERT_NE(list, nullptr);
  EXPECT_FALSE(PressKey(*list, WXK_F2));
  list->Dismiss();
  PumpEvents();
  EXPECT_TRUE(ok.Asked.empty());
}

}  // namespace
}  // namespace vantor
