#include "panel/program_end.h"

#include <X11/Xlib.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <utility>

namespace vantor {
namespace {

ProgramEnds g_ends;

// wx calls this from its loop, not from the signal itself.
void OnEndSignal(int) {
  if (g_ends.Requested) g_ends.Requested();
}

// Xlib must not return from here: the connection is gone for good.
int OnDisplayLost(Display*) {
  if (g_ends.DisplayLost) g_ends.DisplayLost();
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  ::_exit(1);
}

}  // namespace

void TakeOverProgramEnds(wxApp& app, ProgramEnds ends) {
  g_ends = std::move(ends);
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) app.SetSignalHandler(signal, OnEndSignal);
  // The panel's own X connection and that of the program in front both end
  // here; on Wayland nothing calls it.
  XSetIOErrorHandler(OnDisplayLost);
}

}  // namespace vantor
