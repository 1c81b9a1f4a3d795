// What the user can do about a HID collection that cannot be opened on
// Windows, chosen by the system's error code: one that another program uses
// wants that program closed, one that is gone wants the adapter plugged in.
#pragma once

#include <string_view>

namespace vantor {

// The remedy sentence, ending in "."; empty when no remedy is known for that
// error (the system's words are all that can be said).
std::string_view CollectionOpenRemedy(unsigned long error);

}  // namespace vantor
