// The Info page: the panel's name and version in a large bold font, a
// feedback sentence, links to the maker's web site and sales address, the
// button that opens the About box, and the one that copies the diagnostics.
#pragma once

#include <wx/font.h>
// The generic link's header needs the common one before it.
// clang-format off
#include <wx/hyperlink.h>
#include <wx/generic/hyperlink.h>
// clang-format on

#include <functional>

#include "pages/wx/page_dlg.h"

namespace vantor {

class CInfoDlg : public CPageDlg {
 public:
  CInfoDlg();

  // What "&About VantorPanel..." does; the panel opens the About box here.
  void SetAboutCommand(std::function<void()> command) { m_aboutCommand = std::move(command); }
  // What "Copy diagnostics" does; the panel makes the report and copies it.
  void SetCopyDiagnosticsCommand(std::function<void()> command) {
    m_copyDiagnosticsCommand = std::move(command);
  }

  wxGenericHyperlinkCtrl& WebSiteLink() { return *m_webSite; }
  wxGenericHyperlinkCtrl& EmailLink() { return *m_email; }

 protected:
  void OnInitDialog() override;

 private:
  void OnAbout(wxCommandEvent& event);
  void OnCopyDiagnostics(wxCommandEvent& event);

  wxFont m_titleFont;
  wxGenericHyperlinkCtrl* m_webSite = nullptr;
  wxGenericHyperlinkCtrl* m_email = nullptr;
  std::function<void()> m_aboutCommand;
  std::function<void()> m_copyDiagnosticsCommand;
};

// The menu font (on GTK the default GUI font) at 1.6 times its size, bold.
wxFont MakeTitleFont(const wxFont& menuFont);

}  // namespace vantor
