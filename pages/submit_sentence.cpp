/*
 * Turns a CheckedSubmit into one sentence for the panel and vantorctl. PlaceOf finds the page row
 * that shows a settings field by comparing names across the button, key and driver option tables.
 * PageName and PageValue use that place to name the field and to show a value the way its page
 * does. SubmitSentence either reports the outcome directly or lists each differing field as kept
 * versus sent, joined into an English list. SubmitNotice wraps that sentence with its kind.
 */
#include "pages/submit_sentence.h"

#include <vector>

#include "input/key_table.h"
#include "pages/buttons_map_model.h"
#include "pages/driver_options_model.h"
#include "pages/keys_map_model.h"

namespace vantor {
namespace {

// Where a field sits on the pages: the row that shows it, and how.
struct PagePlace {
  enum class Kind { ButtonAction, RepeatRate, Key, Option, None };
  Kind What = Kind::None;
  std::string_view Caption;
  std::size_t Row = 0;                   // for ButtonAction
  const DriverOption* Option = nullptr;  // for Option
};

// The tables are searched buttons first, then keys, then options, and the first name match wins. A
// field in none of them falls back to its own name with Kind None.
PagePlace PlaceOf(const SettingsField& field) {
  using Kind = PagePlace::Kind;
  for (std::size_t row = 0; row < kButtonRowCount; ++row) {
    if (kButtonRows[row].Mapping->Name == field.Name)
      return {.What = Kind::ButtonAction, .Caption = kButtonRows[row].Caption, .Row = row};
    // A row's repeat-rate field gets the row caption; PageName then appends the repeat-rate words.
    if (kButtonRows[row].AutoFire && kButtonRows[row].AutoFire->Name == field.Name)
      return {.What = Kind::RepeatRate, .Caption = kButtonRows[row].Caption};
  }
  for (const KeyRow& row : kKeyRows)
    if (row.Remap->Name == field.Name) return {.What = Kind::Key, .Caption = row.Caption};
  for (const DriverOption& option : kDriverOptions)
    if (option.Field.Name == field.Name)
      return {.What = Kind::Option, .Caption = option.Caption, .Option = &option};
  return {.Caption = field.Name};
}

std::string ReadFailure(SettingsRead read) {
  switch (read) {
    case SettingsRead::NoAnswer:
      return std::string(submit_text::kNoAnswer);
    case SettingsRead::ShortAnswer:
      return std::string(submit_text::kShortAnswer);
    // Any other read result, not only a refusal, gets the refusal text.
    default:
      return std::string(submit_text::kRefused);
  }
}

// "Top Edge 31, not 40"; where the page would show both values alike (two
// codes no list names), their numbers.
std::string Difference(const SettingsField& field, unsigned kept, unsigned sent) {
  std::string keptText = PageValue(field, kept), sentText = PageValue(field, sent);
  // Both sides fall back to numbers so that the two values can still be told apart.
  if (keptText == sentText) keptText = std::to_string(kept), sentText = std::to_string(sent);
  return PageName(field) + " " + keptText + std::string(submit_text::kNot) + sentText;
}

}  // namespace

std::string PageName(const SettingsField& field) {
  const PagePlace place = PlaceOf(field);
  return std::string(place.Caption) +
         (place.What == PagePlace::Kind::RepeatRate ? std::string(submit_text::kRepeatRate) : "");
}

std::string PageValue(const SettingsField& field, unsigned value) {
  const PagePlace place = PlaceOf(field);
  // A value the page would change as it shows it is shown as it is.
  if (ValueWithinLimits(field, value) != value && field.FlagBit == 0) return std::to_string(value);
  // From here on, the value is taken as a one-byte code.
  const auto code = static_cast<std::uint8_t>(value);
  using Kind = PagePlace::Kind;
  if (place.What == Kind::ButtonAction) return std::string(RowName(place.Row, code));
  if (place.What == Kind::Key) return std::string(KeyNameFromCode(code));
  if (place.What == Kind::Option && place.Option->Kind == OptionKind::CheckBox)
    return std::string(value != 0 ? submit_text::kOn : submit_text::kOff);
  return std::to_string(value);
}

std::string SubmitSentence(const std::string& adapter, const CheckedSubmit& submit) {
  switch (submit.Outcome) {
    case SubmitOutcome::NotAccepted: {
      const std::string start = std::string(submit_text::kSubmitError) + adapter;
      if (submit.NotKeptReason.empty()) return start + std::string(submit_text::kNotAccepted);
      return start + std::string(submit_text::kNotKept) + submit.NotKeptReason + ".";
    }
    case SubmitOutcome::Kept:
      return adapter + std::string(submit_text::kReadBack);
    case SubmitOutcome::ReadBackFailed:
      return adapter + std::string(submit_text::kReadBackFailed) + ReadFailure(submit.ReadBack) +
             ".";
    default:
      break;
  }
  std::vector<std::string> parts;
  for (const SettingsField* field : DifferingFields(submit.Kept, submit.Sent))
    parts.push_back(Difference(*field, field->Get(submit.Kept), field->Get(submit.Sent)));
  // Each part holds a comma of its own, so three or more are parted by
  // semicolons.
  const std::string separator = parts.size() > 2 ? "; " : ", ";
  std::string sentence = adapter + std::string(submit_text::kKept);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) sentence += separator;
    // With two parts this gives "P0, and P1". With three it gives "P0; P1; and P2".
    if (i > 0 && i + 1 == parts.size()) sentence += "and ";
    sentence += parts[i];
  }
  return sentence + ".";
}

Notice SubmitNotice(const std::string& adapter, const CheckedSubmit& submit) {
  // Only a fully kept submit counts as information; every other outcome is a problem.
  return {SubmitSentence(adapter, submit),
          submit.Outcome == SubmitOutcome::Kept ? NoticeKind::Information : NoticeKind::Problem,
          adapter, false};
}

}  // namespace vantor
