/*
 * On Windows, the program in front comes from the foreground window.
 */
#include "front/make_front_source.h"

#include "front/windows/foreground_front.h"

namespace vantor {

std::unique_ptr<FrontSource> MakeFrontSource() { return std::make_unique<ForegroundFront>(); }

}  // namespace vantor
