#include "input/shared_keys.h"

#include <array>
#include <cstdint>
#include <map>

#include "input/key_table.h"

namespace vantor {
namespace {

std::array<std::uint8_t, 6> Remaps(const GunSettings& s) {
  return {s.ButtonRemap1, s.ButtonRemap2, s.ButtonRemap3,
          s.ButtonRemap4, s.ButtonRemap5, s.ButtonRemap6};
}

// "A and B", "A, B and C".
std::string Listed(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += i + 1 == items.size() ? " and " : ", ";
    text += items[i];
  }
  return text;
}

}  // namespace

std::vector<std::string> SharedKeySentences(const std::vector<AdapterKeys>& adapters) {
  // Each key in code order, with the adapters (by index) that type it.
  std::map<std::uint8_t, std::vector<std::size_t>> typedBy;
  for (std::size_t i = 0; i < adapters.size(); ++i)
    for (std::uint8_t code : Remaps(adapters[i].Settings)) {
      if (code == 0 || KeyNameFromCode(code) == "nil") continue;
      std::vector<std::size_t>& by = typedBy[code];
      if (by.empty() || by.back() != i) by.push_back(i);
    }
  // The keys shared, grouped by the adapters that share them.
  std::map<std::vector<std::size_t>, std::vector<std::string>> keysOf;
  for (const auto& [code, by] : typedBy)
    if (by.size() > 1) keysOf[by].push_back("'" + std::string(KeyNameFromCode(code)) + "'");
  std::vector<std::string> sentences;
  for (const auto& [by, keys] : keysOf) {
    std::vector<std::string> names;
    for (std::size_t i : by) names.push_back(adapters[i].Name);
    sentences.push_back(Listed(names) + (by.size() == 2 ? " both" : " all") + " type " +
                        Listed(keys) + ".");
  }
  return sentences;
}

}  // namespace vantor
