/*
 * Tests the Info page inside PagesHost and the About dialog. The version text takes the default
 * GUI font, enlarged by TitleFontSize and bold. The two links carry the configured maker addresses
 * with their targets and start at the same x. The page's buttons run the commands the panel sets,
 * and the About box ends with OK, with Escape or with its close box.
 */
#include <gtest/gtest.h>
#include <wx/settings.h>

#include "pages/info_model.h"
#include "pages/maker_links.h"
#include "pages/wx/about_dlg.h"
#include "pages/wx/grid_page.h"
#include "pages/wx/info_dlg.h"
#include "pages_host.h"

namespace vantor {
namespace {

class InfoPageTest : public PagesTest {
 protected:
  // Tabs() goes through the host, so Open() must run before Page().
  CInfoDlg& Page() { return Tabs().InfoPage(); }
};

TEST_F(InfoPageTest, VersionTextUsesTheMenuFontEnlargedAndBold) {
  Open();
  const wxFont menu = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  const wxFont title = Page().FindWindow(kIdVersionText)->GetFont();
  EXPECT_EQ(Page().FindWindow(kIdVersionText)->GetLabel(), "Vantor Control Panel ver 1.0");
  EXPECT_EQ(title.GetPointSize(), TitleFontSize(menu.GetPointSize()));
  EXPECT_EQ(title.GetWeight(), wxFONTWEIGHT_BOLD);
  EXPECT_EQ(title.GetFaceName(), menu.GetFaceName());
}

// The addresses this build was configured with, whatever they are.
TEST_F(InfoPageTest, LinksGoToTheMakersSiteAndMailAddress) {
  Open();
  // Labels show the addresses as configured, while the URLs go through WebSiteTarget and
  // EmailTarget, which add a scheme when it is missing.
  EXPECT_EQ(Page().WebSiteLink().GetLabel(), WxText(kMakerWebSite));
  EXPECT_EQ(Page().WebSiteLink().GetURL(), WxText(WebSiteTarget(kMakerWebSite)));
  EXPECT_EQ(Page().EmailLink().GetLabel(), WxText(kMakerEmail));
  EXPECT_EQ(Page().EmailLink().GetURL(), WxText(EmailTarget(kMakerEmail)));
  EXPECT_EQ(Page().EmailLink().GetToolTipText(), Page().EmailLink().GetURL());
}

// Where a link draws its text, which wx keeps to itself.
struct LinkText : wxGenericHyperlinkCtrl {
  // LinkText only derives from the link class so that it may name the protected GetLabelRect. The
  // member pointer has the base class's type, so it can be called on any wxGenericHyperlinkCtrl.
  // Offsetting by the link's position puts both rectangles in the page's coordinates.
  static wxRect In(const wxGenericHyperlinkCtrl& link) {
    wxRect text = (link.*(&LinkText::GetLabelRect))();
    text.Offset(link.GetPosition());
    return text;
  }
};

TEST_F(InfoPageTest, TheTwoLinksStartAtOneX) {
  Open();
  // Selecting the page and pumping events lets its links lay out before they are measured.
  Tabs().SetSelection(kInfoPage);
  PumpEvents();
  EXPECT_EQ(LinkText::In(Page().WebSiteLink()).x, LinkText::In(Page().EmailLink()).x);
}

#ifdef _WIN32
// On Windows the About command is the panel's system-menu item (see the
// panel's window tests), and the page has no button for it.
TEST_F(InfoPageTest, NoAboutButtonWhereTheSystemMenuCarriesTheCommand) {
  Open();
  EXPECT_EQ(Page().FindWindow(kIdAboutButton), nullptr);
  EXPECT_EQ(Page().FindWindowByLabel(WxText(kAboutCommandText)), nullptr);
}
#else
TEST_F(InfoPageTest, AboutButtonRunsThePanelsCommand) {
  Open();
  int opened = 0;
  // The command is a callback counting through a captured reference; one click must run it exactly
  // once.
  Page().SetAboutCommand([&] { ++opened; });
  wxWindow* about = Page().FindWindow(kIdAboutButton);
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(about->GetLabel(), "&About VantorPanel...");
  Click(*about);
  EXPECT_EQ(opened, 1);
}
#endif

// On every platform, under the About button where the page has it.
TEST_F(InfoPageTest, CopyDiagnosticsRunsThePanelsCommand) {
  Open();
  int copied = 0;
  Page().SetCopyDiagnosticsCommand([&] { ++copied; });
  wxWindow* copy = Page().FindWindow(kIdCopyDiagnosticsButton);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetLabel(), "Copy diagnostics");
  // The order of the two buttons is checked only where the About button exists, so not on Windows.
  if (wxWindow* about = Page().FindWindow(kIdAboutButton)) {
    EXPECT_GE(copy->GetPosition().y, about->GetRect().GetBottom());
  }
  Click(*copy);
  EXPECT_EQ(copied, 1);
}

class AboutBoxTest : public testing::Test {
 protected:
  // WhenModal uses IsAbout to pick the About dialog from the modal windows it sees.
  static bool IsAbout(wxWindow& w) { return dynamic_cast<CAboutDlg*>(&w) != nullptr; }
};

TEST_F(AboutBoxTest, ShowsNameAndVersionAndEndsWithOkOrEscape) {
  CAboutDlg about(nullptr);
  EXPECT_EQ(about.GetTitle(), "About VantorPanel");
  EXPECT_NE(about.FindWindowByLabel("VantorPanel Version 1.0"), nullptr);
  EXPECT_NE(about.FindWindowByLabel(WxText(kMakerNotice)), nullptr);

  // A dialog that does not end gets wxID_ABORT from WhenModal's time-out.
  {
    // The braces end each WhenModal result before the next one is made and ShowModal runs again.
    const auto ok = WhenModal(IsAbout, [](wxWindow& w) { Click(*w.FindWindow(wxID_OK)); });
    EXPECT_EQ(about.ShowModal(), wxID_OK);
  }
  {
    const auto escape = WhenModal(
        IsAbout, [](wxWindow& w) { EXPECT_TRUE(PressKey(*w.FindWindow(wxID_OK), WXK_ESCAPE)); });
    // For Escape and the close box the test requires only that the dialog ended before the
    // time-out, not any one return code.
    EXPECT_NE(about.ShowModal(), wxID_ABORT);
  }
  const auto closeBox = WhenModal(IsAbout, [](wxWindow& w) { w.Close(); });
  EXPECT_NE(about.ShowModal(), wxID_ABORT) << "the close box";
}

}  // namespace
}  // namespace vantor
