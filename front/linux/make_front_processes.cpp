/*
 * Watches the running processes on every display, never windows.
 */
#include "front/linux/process_list_front.h"
#include "front/make_front_source.h"

namespace vantor {

std::unique_ptr<FrontSource> MakeFrontSource() { return std::make_unique<ProcessListFront>(); }

}  // namespace vantor
