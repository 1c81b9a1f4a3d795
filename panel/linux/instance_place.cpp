/*
 * Picks the folder and the display part of the panel's instance file names. DisplayNamePart takes
 * the Wayland display, else the X11 one, else "none", and turns each byte outside a small
 * file-name set into '_'. A result longer than 40 bytes keeps its last 32 bytes behind an 8-digit
 * hex FNV-1a hash of the raw name. ChooseInstanceFolder takes $XDG_RUNTIME_DIR when it passes
 * OnlyTheUsers; otherwise it makes or reuses a 0700 per-user folder under fallbackParent and
 * checks that.
 */
#include "panel/linux/instance_place.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace vantor {
namespace {

// With the runtime folder (/run/user/UID) and the instance name, the
// socket's path stays within the 108 bytes a unix socket address holds.
constexpr std::size_t kMaxDisplayPart = 40;

bool FitsAFileName(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '-' || c == '_' || c == ':' || c == '+';
}

// FNV-1a: the same on every build, unlike std::hash.
std::uint32_t Hash(std::string_view text) {
  std::uint32_t hash = 2166136261u;
  for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return hash;
}

// Nobody but the user may add or remove a name in it.
bool OnlyTheUsers(const struct stat& folder, uid_t user) {
  return S_ISDIR(folder.st_mode) && folder.st_uid == user &&
         (folder.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace

std::string DisplayNamePart(const char* waylandDisplay, const char* x11Display) {
  std::string display = waylandDisplay && *waylandDisplay ? waylandDisplay
                        : x11Display && *x11Display       ? x11Display
                                                          : "none";
  const std::string whole = display;
  for (char& c : display)
    if (!FitsAFileName(c)) c = '_';
  // "." and ".." pass the byte filter, so they are replaced as a whole.
  if (display == "." || display == "..") display = "_";
  if (display.size() <= kMaxDisplayPart) return display;
  char hash[9];
  // The hash covers the name before the '_' replacement, so bytes lost to '_' still count. For
  // example, a 50-byte name gives 8 hex digits plus its last 32 bytes, 40 in all.
  std::snprintf(hash, sizeof hash, "%08x", static_cast<unsigned>(Hash(whole)));
  return hash + display.substr(display.size() - (kMaxDisplayPart - 8));
}

InstanceFolder ChooseInstanceFolder(const char* xdgRuntimeDir, uid_t user,
                                    const std::filesystem::path& fallbackParent) {
  struct stat info {};
  if (xdgRuntimeDir && xdgRuntimeDir[0] == '/' && ::stat(xdgRuntimeDir, &info) == 0 &&
      OnlyTheUsers(info, user))
    return {xdgRuntimeDir, {}};
  const std::filesystem::path own = fallbackParent / ("vantorpanel-" + std::to_string(user));
  // EEXIST is accepted because the folder may remain from an earlier run; the ownership check that
  // follows decides whether it is usable.
  if (::mkdir(own.c_str(), 0700) != 0 && errno != EEXIST)
    return {{}, "cannot make " + own.string() + ": " + std::strerror(errno)};
  // lstat rather than stat: a symbolic link at this path fails S_ISDIR instead of being followed
  // to a folder someone else chose.
  if (::lstat(own.c_str(), &info) != 0)
    return {{}, "cannot read " + own.string() + ": " + std::strerror(errno)};
  if (!OnlyTheUsers(info, user))
    return {{},
            own.string() +
                " is not a folder of this user's own that only this user may "
                "change"};
  return {own, {}};
}

}  // namespace vantor
