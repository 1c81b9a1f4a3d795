// The panel's logic over the real nodes, without a window: a PanelView that
// shows nothing but keeps the sentences it was to show under the window.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "panel/panel_view.h"

namespace vantor::vm {

class NoWindow final : public PanelView {
 public:
  void ClearDeviceList() override {}
  void AppendDevice(const std::string&) override {}
  void SelectDevice(int) override {}
  void MarkDevice(int, bool) override {}
  void StorePagesToSettings() override {}
  void RefillPages() override {}
  void ReadPagesInto(GunSettings&) override {}
  void TakeDriverOptions(const GunSettings&, std::span<const std::size_t>) override {}
  void TakeKeys(const GunSettings&) override {}
  void ClearProfiles() override {}
  void AppendProfile(const std::string&) override {}
  void SelectProfile(int) override {}
  void ShowMessage(const PanelMessage&) override {}
  bool AskYesNo(const std::string&) override { return true; }
  std::optional<int> ChoosePlayer(int) override { return std::nullopt; }
  std::optional<std::filesystem::path> ChooseProfileToSave(const std::filesystem::path&) override {
    return std::nullopt;
  }
  void ShowNotices(const std::vector<Notice>& shown) override {
    Lines.clear();
    for (const Notice& notice : shown) Lines.push_back(notice.Text);
  }

  std::vector<std::string> Lines;  // the last sentences shown
};

}  // namespace vantor::vm
