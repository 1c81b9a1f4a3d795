// "Add a game": a program (one running now with a window, or a file name
// typed) and the profile it uses.
#pragma once

#include <wx/window.h>

#include <optional>
#include <string>
#include <vector>

#include "pages/games_page.h"

namespace vantor {

// The program and profile chosen; nothing when cancelled.
std::optional<GameRow> AskForGame(wxWindow* parent, const std::vector<std::string>& programs,
                                  const std::vector<std::string>& profiles);

}  // namespace vantor
