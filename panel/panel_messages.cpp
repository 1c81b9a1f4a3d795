#include "panel/panel_messages.h"

namespace vantor::panel_text {

std::string EditsNotSubmitted(const std::vector<std::string>& adapters) {
  std::string names;
  for (std::size_t i = 0; i < adapters.size(); ++i) {
    if (i > 0) names += i + 1 == adapters.size() ? " and " : ", ";
    names += adapters[i];
  }
  return names + (adapters.size() == 1 ? " has" : " have") + " changes that are not submitted.";
}

}  // namespace vantor::panel_text
