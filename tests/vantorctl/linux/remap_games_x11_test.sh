#!/bin/sh
# "remap --games" on X11: a window of a test program comes to the front
# under a window manager, and the simulated adapter (its settings in a state
# file) holds the program's profile; the window goes, and the adapter holds
# its settings from before again; a line changed while remap runs is used by
# the next switch; the same when remap stops while the window is in front.
# Needs a display without a window manager: it runs its own (openbox, which
# sets _NET_ACTIVE_WINDOW).
set -u
vantorctl="$1" window="$2"
unset WAYLAND_DISPLAY
program=$(basename "$window")
work=$(mktemp -d)
export VANTOR_PROFILES_DIR="$work/Profiles"
state="$work/adapters.state"
out="$work/remap.out"

. "$(dirname "$0")/../../support/within.sh"
said() { grep -c -F -x "$1" "$out" 2>/dev/null; }
said_times() { [ "$(said "$1")" = "$2" ]; }
up_edge() { "$vantorctl" --simulate 1 --state "$state" show 1 | grep '^UpEdge = '; }
fail() {
  echo "$1"
  echo "--- remap said:"
  cat "$out" "$work/remap.err"
  exit 1
}

helpers="" remap="" shown=""
started="$work/openbox-started"
finish() {
  for pid in $shown $remap $helpers; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap finish EXIT

openbox --startup "touch $started" >/dev/null 2>&1 &
helpers="$!"
within 100 test -e "$started" || fail "openbox did not start (another window manager runs?)"

mkdir -p "$VANTOR_PROFILES_DIR"
printf '[GunProfile]\r\nUpEdge=40\r\n' >"$VANTOR_PROFILES_DIR/hotd.ini"
"$vantorctl" --simulate 1 --state "$state" games set "$program" hotd >/dev/null || fail "games set failed"
[ "$(up_edge)" = "UpEdge = 31" ] || fail "the adapter does not start with its own settings: $(up_edge)"

"$vantorctl" --simulate 1 --state "$state" remap --games >"$out" 2>"$work/remap.err" &
remap=$!
within 100 said_times "A game's profile is used while its window is in front." 1 ||
  fail "remap did not watch the window in front"

in_game="Zel Vantor 1 now uses the profile 'hotd' for $program."
back="Zel Vantor 1 is back to its settings from before $program."

"$window" &
shown=$!
within 100 said_times "$in_game" 1 || fail "the window in front did not switch the profile"
[ "$(up_edge)" = "UpEdge = 40" ] || fail "the adapter does not hold the profile: $(up_edge)"

kill "$shown"; wait "$shown" 2>/dev/null; shown=""
within 100 said_times "$back" 1 || fail "the window's end did not put the settings back"
[ "$(up_edge)" = "UpEdge = 31" ] || fail "the adapter does not hold its settings again: $(up_edge)"

# The program's line changed while remap runs: the next switch uses it.
printf '[GunProfile]\r\nUpEdge=50\r\n' >"$VANTOR_PROFILES_DIR/arcade.ini"
"$vantorctl" --simulate 1 --state "$state" games set "$program" arcade >/dev/null ||
  fail "games set while remap runs failed"
"$window" &
shown=$!
within 100 said_times "Zel Vantor 1 now uses the profile 'arcade' for $program." 1 ||
  fail "the line set while remap ran was not used"
[ "$(up_edge)" = "UpEdge = 50" ] || fail "the adapter does not hold the new profile: $(up_edge)"
kill "$shown"; wait "$shown" 2>/dev/null; shown=""
within 100 said_times "$back" 2 || fail "the window's end did not put the settings back again"
"$vantorctl" --simulate 1 --state "$state" games set "$program" hotd >/dev/null ||
  fail "games set back to hotd failed"

# Stopped while the game is in front: the settings from before go back.
"$window" &
shown=$!
within 100 said_times "$in_game" 2 || fail "the window did not switch the profile a second time"
kill -TERM "$remap"; wait "$remap"; status=$?; remap=""
[ $status -eq 0 ] || fail "remap ended with $status"
said_times "$back" 3 || fail "stopping did not put the settings back"
said_times "Stopped." 1 || fail "remap did not say it stopped"
[ "$(up_edge)" = "UpEdge = 31" ] || fail "after the stop the adapter holds $(up_edge)"
echo "switched in and back, and back on stop"
