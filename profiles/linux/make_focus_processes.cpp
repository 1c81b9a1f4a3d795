/*
 * Always builds the source that looks at the running programs, never X11's windows.
 */
#include "profiles/linux/make_focus_source.h"
#include "profiles/linux/process_list_focus.h"

namespace vantor {

std::unique_ptr<FocusSource> MakeFocusSource() { return std::make_unique<ProcessListFocus>(); }

}  // namespace vantor
