// A diagnostic report as the user pastes it: plain text, short enough for an
// issue (under 150 lines with 4 adapters), or one JSON document with the
// same facts.
#pragma once

#include <string>

#include "diagnostics/diagnostic_report.h"

namespace vantor {

std::string RenderText(const DiagnosticReport& report);
// One document, indented by 2, without a final line break.
std::string RenderJson(const DiagnosticReport& report);

}  // namespace vantor
