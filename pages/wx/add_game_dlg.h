// "Add a game": a program (typed, or one with a window now from the list
// below the field) and the profile it uses. Enter takes the dialog from
// any of its fields.
#pragma once

#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <optional>
#include <string>
#include <vector>

#include "pages/game_program_field.h"
#include "pages/games_page.h"

namespace vantor {

class CAddGameDlg final : public wxDialog {
 public:
  CAddGameDlg(wxWindow* parent, const std::vector<std::string>& programs,
              const std::vector<std::string>& profiles);

  // What the fields hold now.
  GameRow Game() const;

  wxTextCtrl& ProgramField() { return *m_program; }
  wxListBox& ProgramList() { return *m_programs; }
  wxChoice& ProfileChoice() { return *m_profile; }

 private:
  void OnCharHook(wxKeyEvent& event);

  GameProgramField m_field;
  wxTextCtrl* m_program = nullptr;
  wxListBox* m_programs = nullptr;
  wxChoice* m_profile = nullptr;
};

// The program and profile chosen; nothing when cancelled.
std::optional<GameRow> AskForGame(wxWindow* parent, const std::vector<std::string>& programs,
                                  const std::vector<std::string>& profiles);

}  // namespace vantor
