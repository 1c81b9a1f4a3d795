#include "panel/program_end.h"

#include <utility>

namespace vantor {

void TakeOverProgramEnds(wxApp& app, ProgramEnds ends) {
  // The panel never holds the session up: wx's default would close the
  // window, which the panel takes as "to the notification area", a veto.
  app.Bind(wxEVT_QUERY_END_SESSION, [](wxCloseEvent&) {});
  // Windows may end the process as soon as this returns: the settings from
  // before are back by then.
  app.Bind(wxEVT_END_SESSION, [requested = std::move(ends.Requested)](wxCloseEvent&) {
    if (requested) requested();
  });
}

}  // namespace vantor
