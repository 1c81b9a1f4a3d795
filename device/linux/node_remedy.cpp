/*
 * Maps an open error to a remedy sentence: permission errors point to the udev rule, while busy
 * and missing nodes get wording that depends on whether the node is uinput or an adapter's; any
 * other error gives an empty view.
 */
#include "device/linux/node_remedy.h"

#include <cerrno>

namespace vantor {

std::string_view OpenRemedy(NodeKind node, int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return "Install the udev rule (see README).";
    case EBUSY:
      return node == NodeKind::KeyboardMaker
                 ? "Another program holds it (sudo fuser -v shows which): close it and start the "
                   "panel again."
                 : "Another program holds it (sudo fuser -v shows which): close it and press "
                   "Refresh.";
    case ENOENT:
    case ENODEV:
    case ENXIO:
      return node == NodeKind::KeyboardMaker ? "Load the uinput module: sudo modprobe uinput."
                                             : "The adapter is gone: plug it in and press Refresh.";
    default:
      return {};
  }
}

}  // namespace vantor
