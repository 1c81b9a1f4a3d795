/*
 * Sets up the info page: a larger bold font for the version text, two left-aligned borderless
 * links for the maker's web site and email address, and About and Copy Diagnostics buttons. The
 * buttons run commands kept in the dialog and do nothing while none is set.
 */
#include "pages/wx/info_dlg.h"

#include <wx/button.h>
#include <wx/settings.h>

#include "pages/info_model.h"
#include "pages/maker_links.h"
#include "pages/wx/grid_page.h"

namespace vantor {

wxFont MakeTitleFont(const wxFont& menuFont) {
  wxFont title = menuFont;
  // TitleFontSize derives the size from the base font's point size.
  title.SetPointSize(TitleFontSize(menuFont.GetPointSize()));
  title.SetWeight(wxFONTWEIGHT_BOLD);
  return title;
}

// The title font is made once, from the system's default GUI font, before any control exists.
CInfoDlg::CInfoDlg()
    : m_titleFont(MakeTitleFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT))) {}

void CInfoDlg::OnInitDialog() {
  constexpr long kLinkStyle = wxNO_BORDER | wxHL_ALIGN_LEFT;
  m_layout.CreateControls(*this, kInfoTemplate);
  m_layout.Control(kIdVersionText)->SetFont(m_titleFont);

  // Plain underlined text as the links, the tooltip naming the target; the
  // text starts at the link's left edge, so that both links start at one x.
  const std::string site = WebSiteTarget(kMakerWebSite);
  const std::string mail = EmailTarget(kMakerEmail);
  // Each link shows the bare address and opens the target built from it, which its tooltip shows
  // too.
  m_webSite = new wxGenericHyperlinkCtrl(this, kIdWebSiteLink, WxText(kMakerWebSite), WxText(site),
                                         wxDefaultPosition, wxDefaultSize, kLinkStyle);
  m_email = new wxGenericHyperlinkCtrl(this, kIdEmailLink, WxText(kMakerEmail), WxText(mail),
                                       wxDefaultPosition, wxDefaultSize, kLinkStyle);
  m_webSite->SetToolTip(WxText(site));
  m_email->SetToolTip(WxText(mail));
  m_layout.Attach(kIdWebSiteLink, *m_webSite);
  m_layout.Attach(kIdEmailLink, *m_email);
  m_layout.Place();
  Bind(wxEVT_BUTTON, &CInfoDlg::OnAbout, this, kIdAboutButton);
  Bind(wxEVT_BUTTON, &CInfoDlg::OnCopyDiagnostics, this, kIdCopyDiagnosticsButton);
}

void CInfoDlg::OnAbout(wxCommandEvent&) {
  // Nothing happens until a command has been given.
  if (m_aboutCommand) m_aboutCommand();
}

void CInfoDlg::OnCopyDiagnostics(wxCommandEvent&) {
  if (m_copyDiagnosticsCommand) m_copyDiagnosticsCommand();
}

}  // namespace vantor
