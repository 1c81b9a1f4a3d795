// What the main panel's logic asks of its window. The wx dialog implements
// it by forwarding to its controls; tests implement it with a recorder, so
// every flow runs without a display and without blocking on a dialog.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "device/gun_settings.h"
#include "device/notice.h"

namespace vantor {

enum class MessageIcon { Exclamation, Stop };

struct PanelMessage {
  std::string_view Caption;
  std::string Text;
  MessageIcon Icon = MessageIcon::Exclamation;
};

class PanelView {
 public:
  virtual ~PanelView() = default;

  // The device list; index i of the view is index i of the logic's list.
  virtual void ClearDeviceList() = 0;
  virtual void AppendDevice(const std::string& name) = 0;
  virtual void SelectDevice(int index) = 0;
  // The line at index says whether its gun holds a button or its wheel
  // (panel_text::ListedName); the selection stays as it is.
  virtual void MarkDevice(int index, bool held) = 0;

  // The pages: collect their contents into the current device's settings (in
  // memory; Submit Settings sends them), and show the current device's settings on them.
  virtual void StorePagesToSettings() = 0;
  virtual void RefillPages() = 0;
  // The pages' values written over settings, as storing them would write
  // the current device's; the device itself is left as it is. Nothing
  // changes while there are no pages.
  virtual void ReadPagesInto(GunSettings& settings) = 0;
  // The Drivers Options page shows these rows' values from settings
  // (indexes into kDriverOptions); its other rows and the other pages keep
  // what they show. Nothing changes while there are no pages.
  virtual void TakeDriverOptions(const GunSettings& settings,
                                 std::span<const std::size_t> options) = 0;

  // The Keys Mapping page shows settings' key remaps; the other pages keep
  // what they show. Nothing changes while there are no pages.
  virtual void TakeKeys(const GunSettings& settings) = 0;

  // The profile combo. Selecting from here never loads a profile.
  virtual void ClearProfiles() = 0;
  virtual void AppendProfile(const std::string& name) = 0;
  virtual void SelectProfile(int index) = 0;

  // A modal message with one OK button.
  virtual void ShowMessage(const PanelMessage& message) = 0;
  // A modal question with Yes and No buttons; true for Yes.
  virtual bool AskYesNo(const std::string& question) = 0;

  // "Player keys": which player, starting at player; nothing when cancelled.
  virtual std::optional<int> ChoosePlayer(int player) = 0;

  // The Save As chooser, starting in folder; nothing when cancelled.
  virtual std::optional<std::filesystem::path> ChooseProfileToSave(
      const std::filesystem::path& folder) = 0;

  // The notices: what happened, and the problems the user can do something
  // about (permissions); empty when there is nothing to say.
  virtual void ShowNotices(const std::vector<Notice>& notices) = 0;
};

}  // namespace vantor
