/*
 * Maps a Windows error code from opening a HID collection to a sentence that tells the user what
 * to do, or to nothing.
 */
#include "device/windows/collection_remedy.h"

#include <windows.h>

namespace vantor {

std::string_view CollectionOpenRemedy(unsigned long error) {
  switch (error) {
    case ERROR_ACCESS_DENIED:
      return "Windows does not let this user open it: start the program as administrator.";
    case ERROR_SHARING_VIOLATION:
    case ERROR_BUSY:
      return "Another program uses it: close that program and press Refresh.";
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DEVICE_NOT_CONNECTED:
    case ERROR_DEV_NOT_EXIST:
      return "The adapter is gone: plug it in and press Refresh.";
    // Any other code gives an empty view, so the caller shows only the system's message.
    default:
      return {};
  }
}

}  // namespace vantor
