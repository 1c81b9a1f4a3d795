// The report as a user pastes it: four adapters, failing checks and more
// notices than are kept, as text under 150 lines and as JSON with the same
// facts.
#include "diagnostics/render_report.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "device/gun_settings.h"
#include "device/settings_fields.h"
#include "device/settings_report.h"

namespace vantor {
namespace {

using testing::HasSubstr;
using testing::Not;

// Two digits keep a search for "#01" from matching "#10" to "#19", as "#1" would. Example: 5 gives
// "05", 12 gives "12". From 100 up the result has three digits.
std::string Padded(std::size_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Adapter n gets /dev/hidraw(n+2), /dev/input/event(n+10), port suffix n and UpEdge 1000+n.
// Example: n = 3 gives /dev/hidraw5, event13 and UpEdge 1003. Adapter 4 has no mouse, and only
// adapter 2 has a submit error.
DiagnosticReport FourAdapters() {
  DiagnosticReport report;
  // The text test expects "wx 3.2.2" and "display 1920x1080 at scale 1.5", and the JSON test
  // expects wx_version 3.2.2, scale 1.5 and notification_area true. This pins the meaning of these
  // positions.
  report.Program = {"VantorPanel", "1.0", "Linux x86_64", "Release", "3.2.2"};
  report.Session = {"X11", "XFCE, window manager xfwm4", true, 1920, 1080, 1.5};
  for (std::size_t n = 1; n <= 4; ++n) {
    AdapterSection a;
    a.Number = n;
    a.Name = "Zel Vantor " + std::to_string(n);
    a.Node = "/dev/hidraw" + std::to_string(n + 2);
    a.PortPath = "usb-0000:00:14.0-" + std::to_string(n);
    // The "  collections:" line rendered from these is one of the lines held to 100 characters.
    a.Collections = {{a.Node, 0x01, 0x02}, {a.Node, 0xFF00, 0x01}};
    a.EventNodes = {"/dev/input/event" + std::to_string(n + 10)};
    GunSettings settings = ProfileDefaultSettings();
    settings.UpEdge = static_cast<std::uint16_t>(1000 + n);
    // The JSON settings are decoded back from these bytes. Adapter 1's UpEdge is checked as 1001,
    // and adapter 3's text as " UpEdge=1003 ".
    a.Report = EncodeSettingsReport(settings);
    a.MouseFound = n != 4;
    a.MouseLayout = a.MouseFound ? "report 1: buttons 1,2,3,4,5, wheel 8 bits" : "";
    a.LastOpen = "ok";
    a.LastRead = "ok";
    // The JSON test compares last_submit only where it is not null.
    a.LastSubmit = n == 2 ? "Submit error: Zel Vantor 2 did not accept the settings." : "";
    report.Adapters.push_back(std::move(a));
    // The fields are What, Facts, Sentence, Remedy. With an empty sentence a check renders as "
    // ok:", which makes eight passing checks.
    report.Checks.push_back({"/dev/hidraw" + std::to_string(n + 2) + " readable and writable",
                             "owner root:input, mode 0660, ACL, uaccess tag", "", ""});
    report.Checks.push_back(
        {"/dev/input/event" + std::to_string(n + 10) + " readable and writable", "", "", ""});
  }
  report.AdapterProblems = {
      "Adapter at /dev/hidraw9 cannot be opened: Permission denied. Install the udev rule (see "
      "README)."};
  // The one check with a sentence, so all_checks_ok is false. It renders as "NOT OK:" with its
  // facts in parentheses and the sentence indented beneath.
  report.Checks.push_back({"uinput loaded", "no module, no /dev/uinput",
                           "Key presses are off: /dev/uinput cannot be opened: No such file or "
                           "directory. Load the uinput module: sudo modprobe uinput.",
                           "Load the uinput module: sudo modprobe uinput."});
  // The text test expects the folder, then ", 7 profiles; " and then the problem sentence.
  report.Profiles = {"/home/u/.local/share/VantorPanel/Profiles", "", 7, true,
                     "The games file /home/u/.local/share/VantorPanel/Profiles/Games.cfg could "
                     "not be read: line 3: the section '[hotd' has no ']'."};
  report.ProgramInFront = "hotd";
  std::vector<ShownNotice> notices;
  // Five notices more than are kept, so notices 1 to 5 must be dropped. Even numbers are problems,
  // odd ones information.
  for (std::size_t n = 1; n <= kReportedNotices + 5; ++n)
    notices.push_back({"08:51:" + Padded(n), "sentence #" + Padded(n) + ".", n % 2 == 0});
  report.Notices = std::move(notices);
  return report;
}

TEST(RenderReportTest, TextOfFourAdaptersFitsAnIssueWithTheLastNoticesOnly) {
  const std::string text = RenderText(FourAdapters());
  // The report must stay under 150 lines.
  EXPECT_LT(std::count(text.begin(), text.end(), '\n'), 150) << text;
  for (std::size_t n = 1; n <= 5; ++n) EXPECT_THAT(text, Not(HasSubstr("#" + Padded(n))));
  for (std::size_t n = 6; n <= kReportedNotices + 5; ++n)
    EXPECT_THAT(text, HasSubstr("08:51:" + Padded(n) + (n % 2 == 0 ? " problem" : " information") +
                                ": sentence #" + Padded(n) + "."));
  EXPECT_THAT(text,
              HasSubstr("  NOT OK: uinput loaded (no module, no /dev/uinput)\n    Key presses "
                        "are off: /dev/uinput cannot be opened"));
  EXPECT_THAT(text, HasSubstr("  ok: /dev/hidraw3 readable and writable (owner root:input"));
  EXPECT_THAT(text, HasSubstr("wx 3.2.2"));
  EXPECT_THAT(text, HasSubstr("display 1920x1080 at scale 1.5"));
  EXPECT_THAT(text, HasSubstr("Zel Vantor 4: /dev/hidraw6, port usb-0000:00:14.0-4\n"));
  EXPECT_THAT(text, HasSubstr("  mouse: no mouse collection\n"));
  EXPECT_THAT(text, HasSubstr(" UpEdge=1003 "));
  EXPECT_THAT(text, HasSubstr("Program in front: hotd\n"));
  // The lists are wrapped; a sentence stays whole, to be found as it is.
  for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
       start = end + 1) {
    const std::string line = text.substr(start, end - start);
    // Only settings lines (those holding '=') and lines starting with "  collections:" are held to
    // 100 characters, so whole sentences may be longer. rfind(…, 0) == 0 is a starts-with test.
    if (line.find('=') != std::string::npos || line.rfind("  collections:", 0) == 0) {
      EXPECT_LE(line.size(), 100u) << line;
    }
  }
}

// Every fact of the JSON document is in the text too, and the verdicts agree.
TEST(RenderReportTest, JsonParsesAndHoldsTheFactsOfTheText) {
  const DiagnosticReport report = FourAdapters();
  const std::string text = RenderText(report);
  // Both renderings come from the same report, so every JSON value can be searched for in the
  // text.
  const nlohmann::json json = nlohmann::json::parse(RenderJson(report));
  EXPECT_EQ(json["program"]["wx_version"], "3.2.2");
  EXPECT_EQ(json["session"]["display"]["scale"], 1.5);
  EXPECT_EQ(json["session"]["notification_area"], true);
  for (const auto& key : {"name", "version", "platform", "build_type"})
    EXPECT_THAT(text, HasSubstr(json["program"][key].get<std::string>())) << key;
  EXPECT_THAT(text, HasSubstr(json["session"]["desktop"].get<std::string>()));
  ASSERT_EQ(json["adapters"].size(), 4u);
  for (const auto& adapter : json["adapters"]) {
    const std::string name = adapter["name"];
    EXPECT_THAT(text, HasSubstr(name + ": " + adapter["node"].get<std::string>() + ", port " +
                                adapter["port_path"].get<std::string>()));
    // The report 2 string from the JSON must appear whole, followed by a newline.
    EXPECT_THAT(text, HasSubstr("report 2: " + adapter["report2"].get<std::string>() + "\n"));
    ASSERT_EQ(adapter["settings"].size(), kSettingsFieldCount);
    // Each value is read with get<int>, so every settings field must be a JSON integer, shown in
    // the text as " field=value".
    for (const auto& [field, value] : adapter["settings"].items())
      EXPECT_THAT(text, HasSubstr(" " + field + "=" + std::to_string(value.get<int>())));
    for (const auto& node : adapter["event_nodes"])
      EXPECT_THAT(text, HasSubstr(node.get<std::string>()));
    if (!adapter["last_submit"].is_null()) {
      EXPECT_THAT(text, HasSubstr("last submit: " + adapter["last_submit"].get<std::string>()));
    }
  }
  // The adapters keep their order: index 0 is adapter 1 (UpEdge 1001), and index 3 is adapter 4,
  // which has no mouse.
  EXPECT_EQ(json["adapters"][0]["settings"]["UpEdge"], 1001);
  EXPECT_EQ(json["adapters"][3]["mouse"]["found"], false);
  EXPECT_THAT(text, HasSubstr(json["adapter_problems"][0].get<std::string>()));
  ASSERT_EQ(json["checks"].size(), report.Checks.size());
  for (const auto& check : json["checks"]) {
    const std::string what = check["what"];
    EXPECT_THAT(text, HasSubstr((check["ok"] ? "  ok: " : "  NOT OK: ") + what)) << what;
    if (!check["ok"]) {
      EXPECT_THAT(text, HasSubstr(check["sentence"].get<std::string>()));
      // The remedy is part of the sentence, as in the checks' own sentences.
      EXPECT_THAT(check["sentence"].get<std::string>(),
                  HasSubstr(check["remedy"].get<std::string>()));
    }
  }
  EXPECT_EQ(json["all_checks_ok"], false);
  EXPECT_THAT(text, HasSubstr(json["profiles"]["folder"].get<std::string>() + ", 7 profiles; " +
                              json["profiles"]["games_file"]["problem"].get<std::string>()));
  EXPECT_EQ(json["program_in_front"], "hotd");
  // Exactly kReportedNotices notices are kept out of kReportedNotices + 5.
  ASSERT_EQ(json["notices"].size(), kReportedNotices);
  for (const auto& notice : json["notices"])
    EXPECT_THAT(text, HasSubstr(notice["time"].get<std::string>() + " " +
                                (notice["problem"] ? "problem" : "information") + ": " +
                                notice["text"].get<std::string>()));
}

// vantorctl knows no window: the panel's fields are said to be unknown,
// never made up; a report whose checks all pass says so.
TEST(RenderReportTest, FieldsOnlyThePanelFillsStayUnknownInVantorctl) {
  DiagnosticReport report;
  report.Program = {"vantorctl", "1.0", "Linux x86_64", "Debug", ""};
  // An empty desktop, a nullopt notification area and a 0x0 display at scale 0: the text must then
  // leave out the notification area line.
  report.Session = {"none", "", std::nullopt, 0, 0, 0};
  report.Checks = {{"uinput loaded", "module present", "", ""}};
  const std::string text = RenderText(report);
  // An empty wx version renders as "wx not linked".
  EXPECT_THAT(text, HasSubstr("wx not linked"));
  EXPECT_THAT(text, Not(HasSubstr("notification area")));
  EXPECT_THAT(text, Not(HasSubstr("Last sentences shown")));
  EXPECT_THAT(text, HasSubstr("Program in front: not known\n"));
  EXPECT_THAT(text, HasSubstr("Checks: all ok\n"));
  const nlohmann::json json = nlohmann::json::parse(RenderJson(report));
  // Missing notices and program in front become JSON null, not an empty array or string.
  EXPECT_TRUE(json["notices"].is_null());
  EXPECT_TRUE(json["session"]["notification_area"].is_null());
  EXPECT_TRUE(json["program_in_front"].is_null());
  // The single check has an empty sentence, so it counts as ok and the text says "Checks: all ok".
  EXPECT_EQ(json["all_checks_ok"], true);
}

}  // namespace
}  // namespace vantor
