/*
 * Builds the two panel sentences that need code: the names of adapters with edits not submitted,
 * joined as prose, and a device-list line with its held mark.
 */
#include "panel/panel_messages.h"

#include "device/listed_adapters.h"

namespace vantor::panel_text {

std::string EditsNotSubmitted(const std::vector<std::string>& adapters) {
  std::string names;
  for (std::size_t i = 0; i < adapters.size(); ++i) {
    // With three names this gives "A, B and C": only the last name is joined with "and".
    if (i > 0) names += i + 1 == adapters.size() ? " and " : ", ";
    names += adapters[i];
  }
  return names + (adapters.size() == 1 ? " has" : " have") + " changes that are not submitted.";
}

std::string ListedName(std::size_t number, bool held) {
  std::string name = AdapterDisplayName(number);
  if (held) name += kHeldMark;
  return name;
}

}  // namespace vantor::panel_text
