// Plain text on the system's clipboard, kept there after the panel ends
// where the system can keep it.
#pragma once

#include <string>

namespace vantor {

// False when the clipboard cannot be opened or does not take the text.
bool CopyToClipboard(const std::string& text);

}  // namespace vantor
