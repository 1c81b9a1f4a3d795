// Helpers shared by the pages that hold a property grid.
#pragma once

#include <wx/propgrid/propgrid.h>

#include <string_view>

#include "pages/wx/grid_rows.h"
#include "pages/wx/template_window.h"
#include "pages/wx/wx_text.h"

namespace vantor {

// A grid in the place of its template frame, with a category tooltip hook,
// first of the page's controls to take the focus. Made after the template's
// controls.
CPageGrid* CreatePageGrid(wxWindow& page, wxWindowID id);

// Gives the grid the room for all its rows, then places the page.
void PlacePageWithGrid(CTemplateLayout& layout, int frameId, CPageGrid& grid);

// An edit still open in the grid's text box counts before a store.
void CommitOpenEdit(wxPropertyGrid& grid);

// Every row of the grid, painted buttons and all, looks and is disabled, or
// enabled again: while something else holds the settings (the aim check).
void ShowRowsEnabled(wxPropertyGrid& grid, bool enabled);

}  // namespace vantor
