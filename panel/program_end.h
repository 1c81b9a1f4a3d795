// The ways the panel is ended from outside, each taken to the panel's own
// path: a request to end (SIGTERM, SIGINT, SIGHUP on Linux; the end of the
// session on Windows) goes as Exit does, without a question; the X display
// gone (GTK would end the process on the spot) leaves no toolkit call
// possible, so the keys go up and the settings from before go back
// straight to the adapters before the process ends with code 1, as GTK's
// own end would. One implementation per platform.
#pragma once

#include <wx/app.h>

#include <functional>

namespace vantor {

struct ProgramEnds {
  std::function<void()> Requested;
  std::function<void()> DisplayLost;  // Linux's X11 only
};

// Once the toolkit is up, so that these come after its own handlers.
void TakeOverProgramEnds(wxApp& app, ProgramEnds ends);

}  // namespace vantor
