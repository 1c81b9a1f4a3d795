// What a checked submit says: each field by its page's name, each value as
// the page shows it.
#include "pages/submit_sentence.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/support/case_name.h"

namespace vantor {
namespace {

// Each case starts from one sent profile and turns a copy of it into what the adapter kept. The
// expected sentence names every field where the two differ.
struct SentenceCase {
  std::string name;
  // keep receives Kept already equal to Sent, so it only changes the fields meant to differ.
  std::function<void(GunSettings& kept)> keep;  // what the adapter made of the defaults sent
  std::string sentence;
};

class SubmitSentenceTest : public testing::TestWithParam<SentenceCase> {};

TEST_P(SubmitSentenceTest, NamesEachKeptValueAsThePagesDo) {
  CheckedSubmit submit;
  // With the Differs outcome, SubmitSentence lists each kept value against the sent one.
  submit.Outcome = SubmitOutcome::Differs;
  submit.Sent = ProfileDefaultSettings();
  // The comma operator chains three assignments: Top Edge 40, Gun sensitivity 3 and Button 1 code
  // 10, which the KeyByName case names "Space".
  submit.Sent.UpEdge = 40, submit.Sent.Sensitivity = 3, submit.Sent.ButtonRemap1 = 10;
  submit.Kept = submit.Sent;
  GetParam().keep(submit.Kept);
  // The device name passed in opens every sentence.
  EXPECT_EQ(SubmitSentence("Zel Vantor 1", submit), GetParam().sentence);
}

// One difference reads "kept X, not Y." Two are joined by "and", and three are separated by
// semicolons with "and" before the last. The order is not the order of assignment: Gun sensitivity
// comes before Top Edge. Values are shown as each page shows them: check boxes as on and off,
// offscreen 0 as "none", keys by name. An out-of-range or unlisted code falls back to its number.
// When both codes would show the same name, "nil", the numbers 61 and 0 are shown instead.
INSTANTIATE_TEST_SUITE_P(
    Differences, SubmitSentenceTest,
    testing::Values(
        SentenceCase{"OneNumber", [](GunSettings& s) { s.UpEdge = 31; },
                     "Zel Vantor 1 kept Top Edge 31, not 40."},
        SentenceCase{"TwoJoinedByAnd", [](GunSettings& s) { s.UpEdge = 31, s.Sensitivity = 2; },
                     "Zel Vantor 1 kept Gun sensitivity 2, not 3, and Top Edge 31, not 40."},
        SentenceCase{"ThreeParted",
                     [](GunSettings& s) { s.UpEdge = 31, s.Sensitivity = 2, s.ButtonMap6 = 8; },
                     "Zel Vantor 1 kept A Disabled, not Button3; Gun sensitivity 2, not 3; and "
                     "Top Edge 31, not 40."},
        SentenceCase{"RepeatRateOfARow", [](GunSettings& s) { s.AutoFire2 = 5; },
                     "Zel Vantor 1 kept B repeat rate 5, not 0."},
        SentenceCase{"OffScreenRow", [](GunSettings& s) { s.SetOffScreenAs = 2; },
                     "Zel Vantor 1 kept Set offscreen to Button2, not none."},
        SentenceCase{"KeyByName", [](GunSettings& s) { s.ButtonRemap1 = 0; },
                     "Zel Vantor 1 kept Button 1 nil, not Space."},
        SentenceCase{"CheckBox", [](GunSettings& s) { s.FreeMouseCursor = 0; },
                     "Zel Vantor 1 kept Free mouse if aiming offscreen off, not on."},
        SentenceCase{"OutOfRangeAsNumber", [](GunSettings& s) { s.XCenter = 20000; },
                     "Zel Vantor 1 kept X Offset 20000, not 0."},
        SentenceCase{"UnlistedCodeAsNumber", [](GunSettings& s) { s.ButtonMap7 = 200; },
                     "Zel Vantor 1 kept D-PAD Up 200, not Disabled."},
        // A code within the key range that no key has shows as "nil" too.
        SentenceCase{"SameNameAsCodes", [](GunSettings& s) { s.ButtonRemap2 = 61; },
                     "Zel Vantor 1 kept Button 2 61, not 0."}),
    CaseName());

// Kept gives a one-line confirmation, while ReadBackFailed gives a sentence that ends with the
// reason for the SettingsRead value.
TEST(SubmitSentenceOutcomeTest, KeptAndFailedReadBacks) {
  CheckedSubmit submit;
  submit.Outcome = SubmitOutcome::Kept;
  EXPECT_EQ(SubmitSentence("Zel Vantor 2", submit),
            "Zel Vantor 2: settings submitted and read back.");
  submit.Outcome = SubmitOutcome::ReadBackFailed;
  const struct {
    SettingsRead read;
    std::string why;
  } failures[] = {{SettingsRead::NoAnswer, "it did not answer within 5 s"},
                  {SettingsRead::Refused, "it refused the settings request"},
                  {SettingsRead::ShortAnswer, "it answered with a short report"}};
  // The same submit is reused for each failure, and only ReadBack changes between them, so each
  // reason comes from ReadBack alone.
  for (const auto& failure : failures) {
    submit.ReadBack = failure.read;
    EXPECT_EQ(
        SubmitSentence("Zel Vantor 2", submit),
        "Zel Vantor 2 took the settings, but they could not be read back: " + failure.why + ".");
  }
}

// A write that failed: refused by the adapter, or not kept for a reason the
// bus gives; the panel and vantorctl say the same.
TEST(SubmitSentenceOutcomeTest, NotAcceptedAndNotKept) {
  // NotAccepted with an empty NotKeptReason says "did not accept". Once a reason is set, the
  // wording becomes "did not keep" and quotes the reason with a closing period.
  CheckedSubmit submit;
  submit.Outcome = SubmitOutcome::NotAccepted;
  EXPECT_EQ(SubmitSentence("Zel Vantor 2", submit),
            "Submit error: Zel Vantor 2 did not accept the settings.");
  // The outcome stays NotAccepted; setting NotKeptReason alone changes the sentence.
  submit.NotKeptReason = "cannot write /x/adapters.state.tmp";
  EXPECT_EQ(SubmitSentence("Zel Vantor 2", submit),
            "Submit error: Zel Vantor 2 did not keep the settings: cannot write "
            "/x/adapters.state.tmp.");
}

}  // namespace
}  // namespace vantor
