/*
 * Checks the key table's mapping between one-byte codes, display names and keystrokes. Names match
 * case-sensitively, and a name not in the table gives 0. A code without an entry is named "nil"
 * and has no keystroke. Walking all 256 codes through name and back finds 67 codes with an entry,
 * and the table itself must list its names in a fixed order.
 */
#include "input/key_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantor {
namespace {

TEST(KeyTableTest, CodesWithoutEntryAreNil) {
  // 61 and 64 fall between z at 60 and BackSpace at 65, so the codes with entries are not
  // contiguous; 66, 72 and 79 are gaps among the later keys.
  for (int code : {0, 61, 64, 66, 72, 79, 255})
    EXPECT_EQ(KeyNameFromCode(static_cast<std::uint8_t>(code)), "nil") << code;
}

TEST(KeyTableTest, NamesMatchExactly) {
  // "pagedown", "ESC" and "A" give 0 only because case differs; "nil" is the name code 0 reports,
  // and looking it up also gives 0.
  const std::pair<const char*, int> cases[] = {
      {"PageDown", 78}, {"pagedown", 0}, {"ESC", 0}, {"Esc", 5}, {"A", 0},
      {"a", 35},        {"z", 60},       {"", 0},    {"nil", 0}, {"BackSpace", 65}};
  for (const auto& [name, code] : cases) EXPECT_EQ(KeyCodeFromName(name), code) << name;
}

// Every code survives name and back; a code without an entry comes back 0.
TEST(KeyTableTest, CodeToNameToCodeRoundTrip) {
  int withEntry = 0;
  for (int code = 0; code <= 255; ++code) {
    const auto c = static_cast<std::uint8_t>(code);
    // An unknown code goes to "nil" and back to 0: 61 gives "nil" and then 0, while 35 gives "a"
    // and then 35.
    const std::uint8_t back = KeyCodeFromName(KeyNameFromCode(c));
    const bool hasEntry = KeyNameFromCode(c) != "nil";
    EXPECT_EQ(back, hasEntry ? c : 0) << code;
    withEntry += hasEntry;
  }
  // 67 is 12 named keys, 12 function keys, 10 digits, 26 letters and 7 editing keys; code 0's
  // "nil" is not counted.
  EXPECT_EQ(withEntry, 67);
}

TEST(KeyTableTest, NamesInOfferedOrder) {
  std::vector<std::string> names;
  for (const KeyEntry& e : kKeyTable) names.emplace_back(e.Name);
  std::vector<std::string> expected = {
      "nil",       "Up arrow",   "Down arrow", "Left arrow", "Right arrow", "Esc",  "Enter",
      "Left ctrl", "Right ctrl", "Alt",        "Space",      "Tab",         "Shift"};
  for (int f = 1; f <= 12; ++f) expected.push_back("F" + std::to_string(f));
  for (char d = '0'; d <= '9'; ++d) expected.emplace_back(1, d);
  for (char l = 'a'; l <= 'z'; ++l) expected.emplace_back(1, l);
  for (const char* n : {"BackSpace", "Insert", "Delete", "Home", "End", "PageUp", "PageDown"})
    expected.emplace_back(n);
  EXPECT_EQ(names, expected);
}

TEST(KeyTableTest, Keystrokes) {
  struct Case {
    int code;
    Keystroke stroke;
  };
  // Left ctrl (7) and Right ctrl (8) differ only in the third field, as Up arrow (1) and PageDown
  // (78) also have it true.
  const Case cases[] = {
      {10, {0x20, 0x39, false}}, {7, {0x11, 0x1D, false}},  {8, {0x11, 0x1D, true}},
      {1, {0x26, 0x48, true}},   {35, {0x41, 0x1E, false}}, {60, {0x5A, 0x2C, false}},
      {24, {0x7B, 0x58, false}}, {25, {0x30, 0x0B, false}}, {34, {0x39, 0x0A, false}},
      {78, {0x22, 0x51, true}},  {65, {0x08, 0x0E, false}}, {12, {0x10, 0x2A, false}}};
  for (const Case& c : cases)
    EXPECT_EQ(KeystrokeForCode(static_cast<std::uint8_t>(c.code)), c.stroke) << c.code;
  for (int none : {0, 61, 72, 79, 255})
    EXPECT_EQ(KeystrokeForCode(static_cast<std::uint8_t>(none)), std::nullopt) << none;
}

}  // namespace
}  // namespace vantor
