#include "pages/wx/grid_page.h"

#include "pages/wx/category_tooltips.h"
#include "pages/wx/choice_row_property.h"

namespace vantor {

CPageGrid* CreatePageGrid(wxWindow& page, wxWindowID id) {
  auto* grid = new CPageGrid(&page, id);
  EnableCategoryTooltips(*grid);
  // A value the grid refuses keeps the row's previous one: no message box
  // (Escape, which would leave it, is swallowed by the pages), no trapping
  // the focus in the row.
  grid->SetValidationFailureBehavior(wxPG_VFB_BEEP);
  OpenEditorsFromKeyboard(*grid);
  // A page that gets the focus (shown by its tab, or entered from outside)
  // hands it to its first child that takes it, in the order the children
  // were made, on GTK and in wx alike; the template's "Default" button was
  // made before the grid, and a stray Space would press it.
  wxWindow* first = page.GetChildren().GetFirst()->GetData();
  if (first != grid) grid->MoveBeforeInTabOrder(first);
  // A click on a row puts the keyboard there too, as on any other control
  // (wx's grid takes the focus from Tab only), so the row's keys work on the
  // row the user just chose.
  grid->Bind(wxEVT_LEFT_DOWN, [grid](wxMouseEvent& event) {
    event.Skip();
    for (wxWindow* focused = wxWindow::FindFocus(); focused; focused = focused->GetParent())
      if (focused == grid) return;
    grid->SetFocus();
  });
  return grid;
}

void PlacePageWithGrid(CTemplateLayout& layout, int frameId, CPageGrid& grid) {
  layout.Attach(frameId, grid);
  layout.SetNeededSize(frameId, wxSize(0, grid.HeightForAllRows()));
  layout.Place();
}

void CommitOpenEdit(wxPropertyGrid& grid) {
  if (grid.IsEditorsValueModified()) grid.CommitChangesFromEditor();
}

// A disabled window does not tell its grid to paint its rows otherwise: wx
// greys a row's text only for a disabled row, and the rows paint their own
// buttons from that too.
void ShowRowsEnabled(wxPropertyGrid& grid, bool enabled) {
  for (wxPropertyGridIterator row = grid.GetIterator(wxPG_ITERATE_ALL); !row.AtEnd(); ++row)
    grid.EnableProperty(*row, enabled);
  grid.Refresh();
}

}  // namespace vantor
