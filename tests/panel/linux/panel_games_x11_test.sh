#!/bin/sh
# The panel switches profiles per game on X11: a window of a test program
# comes to the front under a window manager, and the simulated adapter (its
# settings in a state file) holds the program's profile; the window goes,
# and the adapter holds its settings from before again. Needs a display
# without a window manager: it runs its own (openbox, which sets
# _NET_ACTIVE_WINDOW).
set -u
panel="$1" vantorctl="$2" window="$3" window_option="${4:-}"
unset WAYLAND_DISPLAY
program=$(basename "$window")
work=$(mktemp -d)
export VANTOR_PROFILES_DIR="$work/Profiles"
state="$work/adapters.state"

. "$(dirname "$0")/../../support/within.sh"
up_edge() { "$vantorctl" --simulate 1 --state "$state" show 1 | grep '^UpEdge = '; }
holds() { [ "$(up_edge)" = "UpEdge = $1" ]; }
fail() {
  echo "$1"
  echo "--- the panel said:"
  cat "$work/panel.out"
  exit 1
}

helpers="" shown="" started_panel=""
started="$work/openbox-started"
finish() {
  for pid in $shown $started_panel $helpers; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap finish EXIT

openbox --startup "touch $started" >/dev/null 2>&1 &
helpers="$!"
within 100 test -e "$started" || fail "openbox did not start (another window manager runs?)"

mkdir -p "$VANTOR_PROFILES_DIR"
printf '[GunProfile]\r\nUpEdge=40\r\n' >"$VANTOR_PROFILES_DIR/hotd.ini"
"$vantorctl" --simulate 1 --state "$state" games set "$program" hotd >/dev/null || fail "games set failed"
holds 31 || fail "the adapter does not start with its own settings: $(up_edge)"

"$panel" --simulate 1 --state "$state" >"$work/panel.out" 2>&1 &
started_panel=$!
sleep 2
holds 31 || fail "the panel switched with no game in front: $(up_edge)"

"$window" ${window_option:+"$window_option"} &
shown=$!
within 100 holds 40 || fail "the window in front did not switch the profile: $(up_edge)"

kill "$shown"; wait "$shown" 2>/dev/null; shown=""
within 100 holds 31 || fail "the window's end did not put the settings back: $(up_edge)"
echo "switched in and back"
