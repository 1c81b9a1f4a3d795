#!/bin/sh
# The panel ended from outside while a game's profile is in a simulated
# adapter (its settings in a state file): SIGTERM, SIGHUP and SIGINT end it
# as Exit does (code 0), and its X display going away ends it with code 1;
# each time the adapter holds its settings from before again and their
# record is gone. SIGKILL leaves the profile and the record: the next start
# puts the settings back and takes the record away.
#
# Each panel gets an X server of its own, which the test may end under it,
# and the test a runtime folder of its own, where the panel keeps its
# instance name. It runs in the machine's network namespace: an X server
# started in another one finds the display numbers free there, takes one
# in use outside, and as it ends removes that display's socket file.
# The program in front is one that runs (WAYLAND_DISPLAY names no display
# and GTK is told to take X): a copy of sleep under a name of the test's own.
set -u
panel="$1" vantorctl="$2"
work=$(mktemp -d)
export VANTOR_PROFILES_DIR="$work/Profiles" XDG_STATE_HOME="$work/state"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export WAYLAND_DISPLAY=vantor-test-no-such-display GDK_BACKEND=x11 NO_AT_BRIDGE=1
game="vantor-game-$$"
state="$work/adapters.state"
record="$state.before"

. "$(dirname "$0")/../../support/within.sh"
up_edge() { "$vantorctl" --simulate 1 --state "$state" show 1 | grep '^UpEdge = '; }
holds() { [ "$(up_edge)" = "UpEdge = $1" ]; }
fail() {
  echo "$1"
  echo "--- the panel said:"
  cat "$work/panel.out"
  exit 1
}

xserver="" running="" started_panel=""
finish() {
  for pid in $started_panel $running $xserver; do
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  rm -rf "$work"
}
trap finish EXIT

# An X server on a display number nobody uses, as DISPLAY.
start_x() {
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
  xserver=$!
  within 100 test -s "$work/display" || fail "Xvfb did not start"
  DISPLAY=":$(cat "$work/display")"
  export DISPLAY
}
stop_x() { kill "$xserver" 2>/dev/null; wait "$xserver" 2>/dev/null; xserver=""; }

start_game() {
  "$work/$game" 60 &
  running=$!
}
stop_game() { kill "$running"; wait "$running" 2>/dev/null; running=""; }

# A panel with the game running: it switches to the game's profile.
start_panel() {
  "$panel" --simulate 1 --state "$state" >"$work/panel.out" 2>&1 &
  started_panel=$!
}
end_panel() {  # how (a signal's name, or "display"), then the exit code it gives
  if [ "$1" = display ]; then stop_x; else kill -"$1" "$started_panel"; fi
  wait "$started_panel"
  code=$?
  started_panel=""
  [ "$code" -eq "$2" ] || fail "ended by $1, the panel gave exit code $code, not $2"
}

mkdir -p "$VANTOR_PROFILES_DIR"
cp "$(command -v sleep)" "$work/$game"
printf '[GunProfile]\r\nUpEdge=40\r\n' >"$VANTOR_PROFILES_DIR/hotd.ini"
"$vantorctl" --simulate 1 --state "$state" games set "$game" hotd >/dev/null ||
  fail "games set failed"
holds 31 || fail "the adapter does not start with its own settings: $(up_edge)"

start_game
for end in TERM HUP INT "display 1"; do
  # One word is the signal; "display 1" is the end and its exit status.
  # shellcheck disable=SC2086
  set -- $end
  start_x
  start_panel
  within 100 holds 40 || fail "the game did not switch the profile: $(up_edge)"
  [ -s "$record" ] || fail "no record of the settings from before while the profile is in"
  end_panel "$1" "${2:-0}"
  holds 31 || fail "ended by $1, the adapter kept the game's profile: $(up_edge)"
  [ ! -e "$record" ] || fail "ended by $1, the record is still there: $(cat "$record")"
  stop_x
done

start_x
start_panel
within 100 holds 40 || fail "the game did not switch the profile: $(up_edge)"
end_panel KILL 137
holds 40 || fail "SIGKILL put the settings back: what else ran?"
[ -s "$record" ] || fail "SIGKILL took the record away"
stop_game
start_panel
within 100 holds 31 || fail "the next start did not put the settings from before back: $(up_edge)"
within 50 test ! -e "$record" || fail "the next start left the record: $(cat "$record")"
end_panel TERM 0
holds 31 || fail "the panel's end after the put back changed the adapter: $(up_edge)"
echo "the settings from before came back after each end"
