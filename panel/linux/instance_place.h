// Where the panel's instance name lives on Linux: a folder that is the
// user's alone, and in it one name per display.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace vantor {

// The display a panel shows on, fit for a part of a file name:
// $WAYLAND_DISPLAY where set (GTK takes Wayland first), else $DISPLAY, else
// "none". A byte no file name should hold becomes '_'; a long name keeps
// its end, with a hash of the whole in front, so that it fits a socket's
// path.
std::string DisplayNamePart(const char* waylandDisplay, const char* x11Display);

struct InstanceFolder {
  std::filesystem::path Path;  // empty when Problem says why there is none
  std::string Problem;         // a few words, no final "."
};

// The user's runtime folder, $XDG_RUNTIME_DIR, when it is an absolute path
// to a folder of the user's own that nobody else may write into. Else, as
// where no login made one (or `su` kept another user's), fallbackParent's
// "vantorpanel-UID", made 0700 when missing and taken only when it is a
// folder, not a link, of the user's own that nobody else may write into; a
// Problem when it is not, since another user could then hold the name.
InstanceFolder ChooseInstanceFolder(const char* xdgRuntimeDir, uid_t user,
                                    const std::filesystem::path& fallbackParent = "/tmp");

}  // namespace vantor
