// Where the program in front comes from: the system's window in front
// (X11, Windows), or, where the system tells no program which window is in
// front (Wayland), the programs that run. One implementation per way of
// telling, in the platform's folder.
#pragma once

#include <string>
#include <vector>

#include "events/event_source.h"

namespace vantor {

// Programs are named by their executable file's name ("hotd.exe", "hotd").
class FrontHandler {
 public:
  virtual ~FrontHandler() = default;
  // The program now in front; empty when no program is known to be (no
  // window, or a window whose process cannot be told).
  virtual void OnFront(const std::string& program) = 0;
  // The program's last process ended.
  virtual void OnEnded(const std::string& program) = 0;
  // A window came to the front whose program nothing names (told besides
  // OnFront with an empty name), by its title (empty when it has none): the
  // user learns why no game's profile follows it.
  virtual void OnUnknownFront(const std::string& title) { (void)title; }
};

// A source of events: its descriptor (X11's connection), or its Interval
// where it looks (the process list), or nothing where the system calls it
// through the thread's message loop (Windows); Dispatch tells the handler
// given in Start.
class FrontSource : public EventSource {
 public:
  // Starts telling handler, which must outlive the source; the program in
  // front now is told at once. False, with the reason, when the source
  // cannot tell anything here (no display).
  virtual bool Start(FrontHandler& handler, std::string& reason) = 0;

  // The programs the caller has assignments for. A source that watches
  // the programs that run tells only of these; one that watches windows
  // may ignore it.
  virtual void Watch(const std::vector<std::string>& programs) = 0;

  // When a game's profile is used, for the user: "while its window is in
  // front", "while the program runs".
  virtual std::string_view Rule() const = 0;
};

}  // namespace vantor
