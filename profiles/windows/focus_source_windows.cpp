/*
 * On Windows, MakeFocusSource gives the program a ForegroundFocus as its focus source.
 */
#include "profiles/programs_with_windows.h"
#include "profiles/windows/foreground_focus.h"

namespace vantor {

std::unique_ptr<FocusSource> MakeFocusSource() { return std::make_unique<ForegroundFocus>(); }

}  // namespace vantor
