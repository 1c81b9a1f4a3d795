// Keys that more than one adapter types, said once per group of adapters.
#include "input/shared_keys.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "input/key_table.h"

namespace vantor {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Each key fills the next remap field in button order, starting at ButtonRemap1; buttons left out
// keep the zero of the value-initialized settings.
GunSettings Typing(std::initializer_list<const char*> keys) {
  GunSettings settings{};
  std::uint8_t* remaps[] = {&settings.ButtonRemap1, &settings.ButtonRemap2, &settings.ButtonRemap3,
                            &settings.ButtonRemap4, &settings.ButtonRemap5, &settings.ButtonRemap6};
  std::size_t i = 0;
  for (const char* key : keys) *remaps[i++] = KeyCodeFromName(key);
  return settings;
}

// Each case lists adapters with their keys and the exact sentences expected in order; an empty
// list means no key is shared between adapters.
TEST(SharedKeySentences, SaysEachSharedKeyOnceByTheAdaptersThatShareIt) {
  const struct {
    const char* name;
    std::vector<AdapterKeys> adapters;
    std::vector<std::string> sentences;
  } cases[] = {
      {"nil is no key",
       {{"Zel Vantor 1", Typing({"nil", "nil"})}, {"Zel Vantor 2", Typing({"nil"})}},
       {}},
      {"each its own keys",
       {{"Zel Vantor 1", Typing({"1", "5"})}, {"Zel Vantor 2", Typing({"2", "6"})}},
       {}},
      {"one key on other buttons",
       {{"Zel Vantor 1", Typing({"1", "5"})}, {"Zel Vantor 2", Typing({"nil", "nil", "1"})}},
       {"Zel Vantor 1 and Zel Vantor 2 both type '1'."}},
      {"two keys of the same two, one adapter's key twice",
       {{"Zel Vantor 1", Typing({"1", "5", "1"})}, {"Zel Vantor 2", Typing({"5", "1"})}},
       {"Zel Vantor 1 and Zel Vantor 2 both type '1' and '5'."}},
      {"three adapters, and two of them another key",
       {{"Zel Vantor 1", Typing({"Enter", "a"})},
        {"Zel Vantor 2", Typing({"Enter"})},
        {"Zel Vantor 3", Typing({"Enter", "a"})}},
       {"Zel Vantor 1, Zel Vantor 2 and Zel Vantor 3 all type 'Enter'.",
        "Zel Vantor 1 and Zel Vantor 3 both type 'a'."}},
  };
  // SCOPED_TRACE puts the case's name on any failure inside this iteration, so a failed comparison
  // shows which case it came from.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SharedKeySentences(c.adapters), c.sentences);
  }
  // With one adapter nothing is said, even though '1' sits on two of its buttons: only keys typed
  // by more than one adapter count as shared.
  EXPECT_THAT(SharedKeySentences({{"Zel Vantor 1", Typing({"1", "1"})}}), IsEmpty())
      << "one adapter's own buttons may share a key";
}

}  // namespace
}  // namespace vantor
