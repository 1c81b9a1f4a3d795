/*
 * Renders a DiagnosticReport two ways: RenderText as lines for a person, RenderJson as an indented
 * JSON document with the same sections in the same order. Both decode report 2 through
 * DecodeSettingsReport and list each field of kSettingsFields as a number. Both also cut the
 * notices to the last kReportedNotices through LastNotices. Empty strings become words such as
 * "not tried" in the text and null in the JSON, so a value not filled is told apart from one that
 * was. Neither changes the report.
 */
#include "diagnostics/render_report.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <span>
#include <sstream>

#include "device/gun_settings.h"
#include "device/settings_fields.h"
#include "device/settings_report.h"

namespace vantor {
namespace {

using Json = nlohmann::ordered_json;
// Blanks per nesting level handed to dump.
constexpr int kIndent = 2;
// The column WriteWrapped breaks before; a single longer word still goes on a line of its own.
constexpr std::size_t kTextWidth = 100;

// Uppercase and zero-padded to at least digits: Hex(0x0C, 4) gives "000C". A 16-bit value needs at
// most four digits, which the buffer holds.
std::string Hex(std::uint16_t value, int digits) {
  char text[8];
  std::snprintf(text, sizeof text, "%0*X", digits, static_cast<unsigned>(value));
  return text;
}

// Two digits per byte with no separators, the ID byte first: bytes 02 0A give "020A".
std::string ReportHex(const ReportBytes& report) {
  std::string hex;
  for (const std::uint8_t byte : report) hex += Hex(byte, 2);
  return hex;
}

// The fields of report 2 by name, every value a number: a key remap shows
// its code, never the key's name, so that no key the gun typed is written.
GunSettings Decoded(const ReportBytes& report) {
  // Starts from value-initialized settings, so the decoder begins from zeros.
  GunSettings settings{};
  DecodeSettingsReport(report, settings);
  return settings;
}

std::string OrNot(const std::string& text, std::string_view otherwise) {
  return text.empty() ? std::string(otherwise) : text;
}

std::string DisplayText(const SessionSection& s) {
  // E.g. "display 1920x1080 at scale 1.5"; the scale is left out when 0, and a non-positive width
  // or height gives "display not known".
  if (s.DisplayWidth <= 0 || s.DisplayHeight <= 0) return "display not known";
  std::ostringstream out;
  out << "display " << s.DisplayWidth << "x" << s.DisplayHeight;
  if (s.DisplayScale > 0) out << " at scale " << s.DisplayScale;
  return out.str();
}

// Words joined by blanks, a new indented line before the width is passed.
void WriteWrapped(std::ostream& out, std::string_view label,
                  const std::vector<std::string>& words) {
  std::string line = std::string(label);
  for (const std::string& word : words) {
    // With label "  settings:" (11 characters), a continuation line starts with 12 blanks so its
    // words line up one past the label. The second test keeps at least one word on each line
    // before a break.
    if (line.size() + 1 + word.size() > kTextWidth && line.size() > label.size()) {
      out << line << '\n';
      line = std::string(label.size() + 1, ' ');
    }
    // A fresh continuation line already ends in a blank, so no second one is added.
    line += (line.back() == ' ' ? "" : " ") + word;
  }
  out << line << '\n';
}

void WriteAdapter(std::ostream& out, const AdapterSection& a) {
  out << a.Name << ": " << a.Node << ", "
      << (a.PortPath.empty() ? "port unknown" : "port " + a.PortPath)
      << (a.Simulated ? ", simulated" : "") << '\n';
  std::vector<std::string> collections;
  for (const CollectionSection& c : a.Collections)
    collections.push_back(c.Node + " (" + Hex(c.UsagePage, 4) + ":" + Hex(c.Usage, 2) + ")" +
                          (&c == &a.Collections.back() ? "" : ","));
  WriteWrapped(out, "  collections:", collections);
  if (!a.EventNodes.empty()) WriteWrapped(out, "  event nodes:", a.EventNodes);
  out << "  mouse: "
      << (a.MouseFound ? "found, " + OrNot(a.MouseLayout, "layout not known")
                       : std::string("no mouse collection"))
      << '\n';
  if (a.Report) {
    out << "  report 2: " << ReportHex(*a.Report) << '\n';
    const GunSettings settings = Decoded(*a.Report);
    std::vector<std::string> fields;
    // One name=value per field, in kSettingsFields order.
    for (const SettingsField& field : kSettingsFields)
      fields.push_back(std::string(field.Name) + "=" + std::to_string(field.Get(settings)));
    WriteWrapped(out, "  settings:", fields);
  } else {
    out << "  report 2: not read\n";
  }
  // Each empty result reads "not tried".
  out << "  last open: " << OrNot(a.LastOpen, "not tried")
      << "; last read: " << OrNot(a.LastRead, "not tried")
      << "; last submit: " << OrNot(a.LastSubmit, "not tried") << '\n';
}

// Holds the same facts as WriteAdapter. ordered_json keeps the keys in the order written, usages
// are plain numbers rather than hex, and empty strings become null.
Json AdapterJson(const AdapterSection& a) {
  Json collections = Json::array();
  for (const CollectionSection& c : a.Collections)
    collections.push_back({{"node", c.Node}, {"usage_page", c.UsagePage}, {"usage", c.Usage}});
  Json adapter = Json::object();
  adapter["number"] = a.Number;
  adapter["name"] = a.Name;
  adapter["node"] = a.Node;
  adapter["port_path"] = a.PortPath.empty() ? Json(nullptr) : Json(a.PortPath);
  adapter["simulated"] = a.Simulated;
  adapter["collections"] = std::move(collections);
  adapter["event_nodes"] = a.EventNodes;
  adapter["mouse"] = {{"found", a.MouseFound},
                      {"layout", a.MouseLayout.empty() ? Json(nullptr) : Json(a.MouseLayout)}};
  if (a.Report) {
    adapter["report2"] = ReportHex(*a.Report);
    const GunSettings settings = Decoded(*a.Report);
    Json fields = Json::object();
    for (const SettingsField& field : kSettingsFields)
      fields[std::string(field.Name)] = field.Get(settings);
    adapter["settings"] = std::move(fields);
  } else {
    // Both keys are always present; null means report 2 was not read.
    adapter["report2"] = nullptr;
    adapter["settings"] = nullptr;
  }
  const auto orNull = [](const std::string& text) {
    return text.empty() ? Json(nullptr) : Json(text);
  };
  adapter["last_open"] = orNull(a.LastOpen);
  adapter["last_read"] = orNull(a.LastRead);
  adapter["last_submit"] = orNull(a.LastSubmit);
  return adapter;
}

// 25 notices skip 5 and keep the last 20 in their held order; 20 or fewer are kept whole.
std::span<const ShownNotice> LastNotices(const std::vector<ShownNotice>& notices) {
  const std::size_t skipped =
      notices.size() > kReportedNotices ? notices.size() - kReportedNotices : 0;
  return std::span<const ShownNotice>(notices).subspan(skipped);
}

}  // namespace

std::string RenderText(const DiagnosticReport& report) {
  std::ostringstream out;
  const ProgramSection& p = report.Program;
  // E.g. "Program: vantorctl 1.0, Linux x86_64, Release build, wx not linked".
  out << "Program: " << p.Name << ' ' << p.Version << ", " << p.Platform << ", " << p.BuildType
      << " build, wx " << OrNot(p.WxVersion, "not linked") << '\n';
  const SessionSection& s = report.Session;
  out << "Session: " << s.Kind << ", " << OrNot(s.Desktop, "window manager not known");
  // Shown only when the panel filled it; vantorctl leaves it out.
  if (s.NotificationArea)
    out << ", notification area " << (*s.NotificationArea ? "present" : "absent");
  // Written when a width or a scale is known; with a scale alone DisplayText still says "display
  // not known".
  if (s.DisplayWidth > 0 || s.DisplayScale > 0) out << ", " << DisplayText(s);
  out << '\n';
  out << "Adapters: " << report.Adapters.size() << '\n';
  for (const AdapterSection& adapter : report.Adapters) WriteAdapter(out, adapter);
  for (const std::string& problem : report.AdapterProblems)
    out << "Not usable: " << problem << '\n';
  // The summary comes first; each failing check then gets its sentence on an indented line below
  // it.
  out << "Checks: " << (report.AllChecksOk() ? "all ok" : "some are not ok") << '\n';
  for (const DiagnosticCheck& check : report.Checks) {
    out << (check.Ok() ? "  ok: " : "  NOT OK: ") << check.What;
    if (!check.Facts.empty()) out << " (" << check.Facts << ")";
    out << '\n';
    if (!check.Ok()) out << "    " << check.Sentence << '\n';
  }
  const ProfilesSection& profiles = report.Profiles;
  // No folder shows its problem (or "not found"); a folder with a problem stops there; otherwise
  // the count and the Games.cfg state follow.
  if (profiles.Folder.empty()) {
    out << "Profiles folder: none: " << OrNot(profiles.Problem, "not found") << '\n';
  } else if (!profiles.Problem.empty()) {
    out << "Profiles folder: " << profiles.Folder << ": " << profiles.Problem << '\n';
  } else {
    out << "Profiles folder: " << profiles.Folder << ", " << profiles.Count << " profiles; "
        << (!profiles.GamesFileExists           ? std::string("no Games.cfg")
            : profiles.GamesFileProblem.empty() ? std::string("Games.cfg read cleanly")
                                                : profiles.GamesFileProblem)
        << '\n';
  }
  out << "Program in front: "
      << (report.ProgramInFront ? OrNot(*report.ProgramInFront, "none") : "not known") << '\n';
  if (report.Notices) {
    // Empty notices print "none"; no notices at all leave the whole section out.
    out << "Last sentences shown:" << (report.Notices->empty() ? " none" : "") << '\n';
    for (const ShownNotice& notice : LastNotices(*report.Notices))
      out << "  " << notice.Time << (notice.Problem ? " problem: " : " information: ")
          << notice.Text << '\n';
  }
  return out.str();
}

std::string RenderJson(const DiagnosticReport& report) {
  Json document = Json::object();
  const ProgramSection& p = report.Program;
  document["program"] = {{"name", p.Name},
                         {"version", p.Version},
                         {"platform", p.Platform},
                         {"build_type", p.BuildType},
                         {"wx_version", p.WxVersion.empty() ? Json(nullptr) : Json(p.WxVersion)}};
  const SessionSection& s = report.Session;
  Json session = {{"kind", s.Kind},
                  {"desktop", s.Desktop.empty() ? Json(nullptr) : Json(s.Desktop)}};
  session["notification_area"] = s.NotificationArea ? Json(*s.NotificationArea) : Json(nullptr);
  // Null unless the width is positive; the scale is null when 0.
  session["display"] =
      s.DisplayWidth > 0
          ? Json{{"width", s.DisplayWidth},
                 {"height", s.DisplayHeight},
                 {"scale", s.DisplayScale > 0 ? Json(s.DisplayScale) : Json(nullptr)}}
          : Json(nullptr);
  document["session"] = std::move(session);
  Json adapters = Json::array();
  for (const AdapterSection& adapter : report.Adapters) adapters.push_back(AdapterJson(adapter));
  document["adapters"] = std::move(adapters);
  document["adapter_problems"] = report.AdapterProblems;
  Json checks = Json::array();
  for (const DiagnosticCheck& check : report.Checks) {
    // Facts are always a string, empty when none; the sentence is null for an ok check.
    checks.push_back({{"what", check.What},
                      {"ok", check.Ok()},
                      {"facts", check.Facts},
                      {"sentence", check.Ok() ? Json(nullptr) : Json(check.Sentence)},
                      {"remedy", check.Remedy.empty() ? Json(nullptr) : Json(check.Remedy)}});
  }
  document["checks"] = std::move(checks);
  document["all_checks_ok"] = report.AllChecksOk();
  const ProfilesSection& f = report.Profiles;
  document["profiles"] = {
      {"folder", f.Folder.empty() ? Json(nullptr) : Json(f.Folder)},
      {"problem", f.Problem.empty() ? Json(nullptr) : Json(f.Problem)},
      {"count", f.Count},
      {"games_file",
       {{"exists", f.GamesFileExists},
        {"problem", f.GamesFileProblem.empty() ? Json(nullptr) : Json(f.GamesFileProblem)}}}};
  document["program_in_front"] =
      report.ProgramInFront ? Json(*report.ProgramInFront) : Json(nullptr);
  if (report.Notices) {
    Json notices = Json::array();
    for (const ShownNotice& notice : LastNotices(*report.Notices))
      notices.push_back(
          {{"time", notice.Time}, {"text", notice.Text}, {"problem", notice.Problem}});
    document["notices"] = std::move(notices);
  } else {
    // Null against an empty array tells notices not gathered from none shown.
    document["notices"] = nullptr;
  }
  // A node's name that is no UTF-8 cannot stop the document.
  return document.dump(kIndent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace vantor
