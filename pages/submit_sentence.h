// What a checked Submit Settings says, in the pages' words: each field by
// the name its page gives it, each value as the page shows it. The panel
// shows the sentence under its window, vantorctl prints it.
#pragma once

#include <string>
#include <string_view>

#include "device/checked_submit.h"
#include "device/notice.h"
#include "device/settings_fields.h"

namespace vantor {

namespace submit_text {
inline constexpr std::string_view kReadBack = ": settings submitted and read back.";
inline constexpr std::string_view kKept = " kept ";
inline constexpr std::string_view kNot = ", not ";
inline constexpr std::string_view kRepeatRate = " repeat rate";  // after a button's row name
inline constexpr std::string_view kOn = "on";
inline constexpr std::string_view kOff = "off";
inline constexpr std::string_view kReadBackFailed =
    " took the settings, but they could not be read back: ";
inline constexpr std::string_view kNoAnswer = "it did not answer within 5 s";
inline constexpr std::string_view kRefused = "it refused the settings request";
inline constexpr std::string_view kShortAnswer = "it answered with a short report";
inline constexpr std::string_view kSubmitError = "Submit error: ";
inline constexpr std::string_view kNotAccepted = " did not accept the settings.";
inline constexpr std::string_view kNotKept = " did not keep the settings: ";
}  // namespace submit_text

// "Top Edge", "A", "A repeat rate", "Wheel Up/Down".
std::string PageName(const SettingsField& field);
// "31", "Button1", "Space", "on"; the number for a value no page shows.
std::string PageValue(const SettingsField& field, unsigned value);

// The sentence for a checked submit, the one text of the panel and
// vantorctl:
//   "Submit error: Zel Vantor 1 did not accept the settings."
//   "Submit error: Zel Vantor 1 did not keep the settings: cannot write
//    /x/adapters.state.tmp." (the bus knows why it was not kept)
//   "Zel Vantor 1: settings submitted and read back."
//   "Zel Vantor 1 kept Top Edge 31, not 40."
//   "Zel Vantor 1 kept Top Edge 31, not 40, and Gun sensitivity 2, not 3."
//   "Zel Vantor 1 kept A Disabled, not Reload; Top Edge 31, not 40; and
//    Gun sensitivity 2, not 3."
//   "Zel Vantor 1 took the settings, but they could not be read back: it
//    did not answer within 5 s."
std::string SubmitSentence(const std::string& adapter, const CheckedSubmit& submit);
// The same sentence as a notice: information when the adapter kept every
// value sent, a problem otherwise.
Notice SubmitNotice(const std::string& adapter, const CheckedSubmit& submit);

}  // namespace vantor
