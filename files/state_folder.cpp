#include "files/program_folder.h"

namespace vantor {

namespace fs = std::filesystem;

std::optional<fs::path> ChooseStateFolder(std::string_view xdgStateHome, std::string_view home) {
  const fs::path app = "vantorpanel";
  // A relative $XDG_STATE_HOME is to be ignored, as the base-directory rules
  // say; theirs are POSIX paths, absolute when they start with "/".
  if (xdgStateHome.starts_with('/')) return fs::path(xdgStateHome) / app;
  if (!home.empty()) return fs::path(home) / ".local" / "state" / app;
  return std::nullopt;
}

}  // namespace vantor
