/*
 * Exercises the auto-fire dialog on a real owner frame: the slider's 0 to 25 range, its tick and
 * position styles on each platform, and the value OK hands back. The dialog is then run through
 * CAutoFireDialogPrompt as the page runs it, modally. WhenModal acts as the user inside it: OK
 * gives the moved position, while Cancel and Escape give no value.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>

#include <optional>
#ifdef __WXMSW__
#include <wx/msw/wrapcctl.h>  // the trackbar's messages
#endif

#include "pages/wx/autofire_setting_dlg.h"
#include "tests/support/gui/wx_test_support.h"

namespace vantor {
namespace {

class AutoFireDialogTest : public testing::Test {
 protected:
  // Each test gets its own shown frame to parent the dialogs.
  AutoFireDialogTest() : m_owner(new wxFrame(nullptr, wxID_ANY, "owner")) { m_owner->Show(); }
  ~AutoFireDialogTest() override {
    // Destroy on a top-level frame only schedules its deletion; pumping events lets that happen
    // before the next test.
    m_owner->Destroy();
    PumpEvents();
  }
  wxFrame& Owner() { return *m_owner; }

 private:
  wxFrame* m_owner;
};

TEST_F(AutoFireDialogTest, SliderStartsAtTheValueWithinZeroToTwentyFive) {
  // Pairs of stored value and starting slider position: anything over 25, up to the byte's 255,
  // starts at 25.
  const std::pair<int, int> cases[] = {{0, 0}, {12, 12}, {25, 25}, {40, 25}, {255, 25}};
  for (const auto& [stored, shown] : cases) {
    CAutoFireSettingDlg dialog(&Owner(), "A");
    dialog.SetAutoFire(static_cast<std::uint8_t>(stored));
    // The slider takes the stored value only once the dialog is initialised.
    dialog.InitDialog();
    EXPECT_EQ(dialog.Slider().GetMin(), 0);
    EXPECT_EQ(dialog.Slider().GetMax(), 25);
    EXPECT_EQ(dialog.Slider().GetValue(), shown) << stored;
  }
}

// Ticks above the channel; the position is shown while the knob moves: in
// the trackbar's tooltip on Windows, above the knob on GTK.
TEST_F(AutoFireDialogTest, SliderShowsTicksAboveAndItsPositionWhileDragged) {
  CAutoFireSettingDlg dialog(&Owner(), "A");
  EXPECT_TRUE(dialog.Slider().HasFlag(wxSL_AUTOTICKS));
  EXPECT_TRUE(dialog.Slider().HasFlag(wxSL_TOP));
#ifdef __WXMSW__
  // On Windows the native trackbar itself is checked: its tooltip style, and that the tooltip
  // window exists.
  const auto trackbar = static_cast<HWND>(dialog.Slider().GetHandle());
  EXPECT_NE(::GetWindowLongW(trackbar, GWL_STYLE) & TBS_TOOLTIPS, 0);
  EXPECT_NE(::SendMessageW(trackbar, TBM_GETTOOLTIPS, 0, 0), 0) << "the trackbar made its tooltip";
#else
  EXPECT_TRUE(dialog.Slider().HasFlag(wxSL_VALUE_LABEL));
#endif
}

TEST_F(AutoFireDialogTest, OkHandsBackTheSliderPosition) {
  CAutoFireSettingDlg dialog(&Owner(), "A");
  dialog.SetAutoFire(40);
  dialog.Show();
  dialog.InitDialog();
  // No modal loop runs here, so OK just hides the dialog. GetAutoFire then reports the slider's
  // 25, not the 40 that was set.
  Click(*dialog.FindWindow(wxID_OK));
  EXPECT_FALSE(dialog.IsShown());
  EXPECT_EQ(dialog.GetAutoFire(), 25);
}

// The whole flow as the page runs it: a modal dialog the user answers.
TEST_F(AutoFireDialogTest, PromptGivesTheMovedValueOnOk) {
  CAutoFireDialogPrompt prompt(&Owner());
  // The handler runs inside the dialog while Ask shows it modally. It checks the clamped 25 and
  // the frame naming the button, then moves the slider to 7.
  const auto ok =
      WhenModal([](wxWindow& w) { return dynamic_cast<CAutoFireSettingDlg*>(&w) != nullptr; },
                [](wxWindow& w) {
                  auto& dialog = static_cast<CAutoFireSettingDlg&>(w);
                  EXPECT_EQ(dialog.Slider().GetValue(), 25);
                  bool named = false;
                  for (wxWindow* child : dialog.GetChildren())
                    named = named || child->GetLabel() == "AutoFire of D (trigger1)";
                  EXPECT_TRUE(named) << "the frame names the button it sets";
                  dialog.Slider().SetValue(7);
                  Click(*dialog.FindWindow(wxID_OK));
                });
  EXPECT_EQ(prompt.Ask("D (trigger1)", 40), std::optional<std::uint8_t>(7));
}

TEST_F(AutoFireDialogTest, CancelAndEscapeGiveNothing) {
  CAutoFireDialogPrompt prompt(&Owner());
  auto isAutoFire = [](wxWindow& w) { return dynamic_cast<CAutoFireSettingDlg*>(&w) != nullptr; };
  {
    // The cancel handler's result lives only in this block, so it is gone before the Escape one is
    // made.
    const auto cancel = WhenModal(isAutoFire, [](wxWindow& w) {
      auto& dialog = static_cast<CAutoFireSettingDlg&>(w);
      dialog.Slider().SetValue(3);
      Click(*dialog.FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(prompt.Ask("D (trigger1)", 40), std::nullopt);
  }

  // The dialog keeps the usual keys: Escape cancels it.
  const auto escape = WhenModal(isAutoFire, [](wxWindow& w) {
    // True means the key was taken, and Escape then closes the dialog without a value, as Cancel
    // does.
    EXPECT_TRUE(PressKey(static_cast<CAutoFireSettingDlg&>(w).Slider(), WXK_ESCAPE));
  });
  EXPECT_EQ(prompt.Ask("D (trigger1)", 40), std::nullopt);
}

}  // namespace
}  // namespace vantor
