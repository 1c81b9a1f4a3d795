// A PanelView that records what the panel logic shows, and stands in for
// the pages with one settings block: the "edits on the pages".
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "device/gun_settings.h"
#include "device/settings_fields.h"
#include "pages/driver_options_model.h"
#include "panel/panel_controller.h"
#include "panel/panel_messages.h"
#include "panel/panel_view.h"

namespace vantor::testing_support {

// Records every call the panel logic makes. Its fields are public, so a test queues answers and
// chosen files beforehand and reads what was shown afterwards. pages stands in for the page edits.
class RecordingView : public PanelView {
 public:
  // The selection goes back to -1 with the list, so an index into the old list does not survive a
  // rebuild.
  void ClearDeviceList() override {
    devices.clear();
    selectedDevice = -1;
  }
  void AppendDevice(const std::string& name) override { devices.push_back(name); }
  void SelectDevice(int index) override { selectedDevice = index; }
  // Replaces the name appended earlier with panel_text::ListedName for the one-based position. For
  // example, index 0 held gives ListedName(1, true). An index outside the list stops the test at
  // the failed assertion.
  void MarkDevice(int index, bool held) override {
    ASSERT_GE(index, 0);
    ASSERT_LT(static_cast<std::size_t>(index), devices.size());
    devices[static_cast<std::size_t>(index)] =
        panel_text::ListedName(static_cast<std::size_t>(index) + 1, held);
  }

  // The counter rises even when no controller or current device is set and nothing is copied.
  void StorePagesToSettings() override {
    ++stores;
    if (controller && controller->CurrentDevice()) controller->CurrentDevice()->Settings = pages;
  }
  // pagesShown is set even when nothing was copied, so from then on ReadPagesInto hands out pages
  // as they stand.
  void RefillPages() override {
    ++refills;
    if (controller && controller->CurrentDevice()) pages = controller->CurrentDevice()->Settings;
    pagesShown = true;
  }

  // Before the first refill, the settings passed in are left unchanged.
  void ReadPagesInto(GunSettings& settings) override {
    if (pagesShown) settings = pages;
  }
  // Copies only the listed driver options from settings into pages, and the other edits stay. For
  // example, options {2} copies just the field of kDriverOptions[2]. Every index must lie within
  // kDriverOptions.
  void TakeDriverOptions(const GunSettings& settings,
                         std::span<const std::size_t> options) override {
    if (!pagesShown) return;
    for (std::size_t option : options) {
      const SettingsField& field = kDriverOptions[option].Field;
      field.Set(pages, field.Get(settings));
    }
  }

  // Overwrites every button remap in pages with the one in settings, and leaves the rest of the
  // edits alone.
  void TakeKeys(const GunSettings& settings) override {
    if (!pagesShown) return;
    for (auto remap : kButtonRemapFields) pages.*remap = settings.*remap;
  }

  void ClearProfiles() override {
    profiles.clear();
    selectedProfile = -1;
  }
  void AppendProfile(const std::string& name) override { profiles.push_back(name); }
  // An index at or past the end of profiles becomes -1, so with two profiles, index 2 selects
  // nothing.
  void SelectProfile(int index) override {
    selectedProfile = index < static_cast<int>(profiles.size()) ? index : -1;
  }

  void ShowMessage(const PanelMessage& message) override {
    messages.push_back(std::string(message.Caption));
    messageTexts.push_back(message.Text);
  }
  // Answers from answers, in order; a question nobody expected fails the
  // test and is answered No, which drops nothing.
  bool AskYesNo(const std::string& question) override {
    questions.push_back(question);
    if (answers.empty()) {
      ADD_FAILURE() << "unexpected question: " << question;
      return false;
    }
    const bool yes = answers.front();
    answers.pop_front();
    return yes;
  }
  // Answered from players, in order; one nobody expected fails the test
  // and is cancelled.
  std::optional<int> ChoosePlayer(int player) override {
    playersOffered.push_back(player);
    if (players.empty()) {
      ADD_FAILURE() << "unexpected player chooser";
      return std::nullopt;
    }
    const std::optional<int> chosen = players.front();
    players.pop_front();
    return chosen;
  }
  // Unlike the other choosers, an empty queue returns no file without failing the test. The folder
  // is recorded either way.
  std::optional<std::filesystem::path> ChooseProfileToSave(
      const std::filesystem::path& folder) override {
    chooserFolders.push_back(folder);
    if (chosenFiles.empty()) return std::nullopt;
    auto chosen = chosenFiles.front();
    chosenFiles.pop_front();
    return chosen;
  }
  // Replaces rather than appends, so notices and noticeKinds hold only the last set shown.
  void ShowNotices(const std::vector<Notice>& shown) override {
    notices.clear();
    noticeKinds.clear();
    for (const Notice& notice : shown) {
      notices.push_back(notice.Text);
      noticeKinds.push_back(notice.Kind);
    }
  }

  // Must be set for StorePagesToSettings and RefillPages to reach the current device's settings.
  PanelController* controller = nullptr;
  std::vector<std::string> devices;
  int selectedDevice = -1;
  GunSettings pages;
  bool pagesShown = false;  // the pages exist once they were first filled
  int stores = 0, refills = 0;
  std::vector<std::string> profiles;
  int selectedProfile = -1;
  std::vector<std::string> messages, messageTexts;
  std::deque<std::optional<std::filesystem::path>> chosenFiles;
  std::vector<std::filesystem::path> chooserFolders;
  std::vector<std::string> notices;
  std::vector<NoticeKind> noticeKinds;  // each notice's, in the same order
  std::deque<bool> answers;
  std::vector<std::string> questions;
  std::deque<std::optional<int>> players;
  std::vector<int> playersOffered;  // the player each chooser started at
};

}  // namespace vantor::testing_support
