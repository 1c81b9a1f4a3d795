// DialogServices for tests in which no message box or question may come:
// one that comes fails the test and is answered No.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "panel/dialog_services.h"

namespace vantor::testing_support {

class NoDialogs : public DialogServices {
 public:
  void ShowMessage(wxWindow*, const PanelMessage& message) override {
    ADD_FAILURE() << "message box " << message.Caption;
  }
  bool AskYesNo(wxWindow*, const std::string& question) override {
    ADD_FAILURE() << "question " << question;
    return false;
  }
  std::optional<std::filesystem::path> ChooseProfileToSave(wxWindow*,
                                                           const std::filesystem::path&) override {
    return std::nullopt;
  }
  std::optional<int> ChoosePlayer(wxWindow*, int) override {
    ADD_FAILURE() << "player chooser";
    return std::nullopt;
  }
};

}  // namespace vantor::testing_support
