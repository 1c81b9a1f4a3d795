// Enter and Escape do nothing in the panel and its pages: they press no
// default button, close nothing and reach no control inside. Dialogs of
// their own (AutoFire, About) keep the usual keys and take no filter.
#pragma once

#include <wx/window.h>

namespace vantor {

bool IsEnterOrEscape(int keyCode);

// The focused window is in an open editor: a drop-down list that is open,
// or a grid's edit box holding typing not yet taken.
bool IsInOpenEditor(const wxWindow* focused);

// Swallows both keys for the window and everything inside it, but for an
// open editor, which takes them as editors do.
void SwallowEnterAndEscape(wxWindow& window);

}  // namespace vantor
