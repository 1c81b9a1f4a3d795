#include "profiles/programs_with_windows.h"

namespace vantor {

inline constexpr std::string_view kNoForegroundWatch =
    "this build does not watch the window in front yet";

std::unique_ptr<FocusSource> MakeFocusSource(std::string& notice) {
  notice = kNoForegroundWatch;
  return nullptr;
}

}  // namespace vantor
