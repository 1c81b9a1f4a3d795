#!/bin/sh
# "remap --games" where the system tells no program which window is in
# front (Wayland; here WAYLAND_DISPLAY is set, whether or not an X display
# is there too): a game counts as in front while it runs. A program of the
# test's own (a copy of sleep under a name no other process has) runs, and
# the simulated adapter holds its profile; it ends, and the adapter holds
# its settings from before. A program assigned while remap runs switches
# too.
set -u
vantorctl="$1"
work=$(mktemp -d)
export VANTOR_PROFILES_DIR="$work/Profiles"
export WAYLAND_DISPLAY=vantor-test-no-such-display
game="vantor-game-$$"
state="$work/adapters.state"
out="$work/remap.out"

. "$(dirname "$0")/../../support/within.sh"
said() { grep -q -F -x "$1" "$out"; }
up_edge() { "$vantorctl" --simulate 1 --state "$state" show 1 | grep '^UpEdge = '; }
fail() {
  echo "$1"
  echo "--- remap said:"
  cat "$out" "$work/remap.err"
  exit 1
}

remap="" running=""
finish() {
  for pid in $running $remap; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap finish EXIT

mkdir -p "$VANTOR_PROFILES_DIR"
cp "$(command -v sleep)" "$work/$game"
printf '[GunProfile]\r\nUpEdge=40\r\n' >"$VANTOR_PROFILES_DIR/hotd.ini"
"$vantorctl" --simulate 1 --state "$state" games set "$game" hotd >/dev/null || fail "games set failed"

"$vantorctl" --simulate 1 --state "$state" remap --games >"$out" 2>"$work/remap.err" &
remap=$!
within 100 said "A game's profile is used while the program runs." || fail "remap did not watch the programs that run"

"$work/$game" 60 &
running=$!
within 50 said "Zel Vantor 1 now uses the profile 'hotd' for $game." || fail "the program's start did not switch the profile"
[ "$(up_edge)" = "UpEdge = 40" ] || fail "the adapter does not hold the profile: $(up_edge)"
kill "$running"; wait "$running" 2>/dev/null; running=""
within 50 said "Zel Vantor 1 is back to its settings from before $game." || fail "the program's end did not put the settings back"
[ "$(up_edge)" = "UpEdge = 31" ] || fail "the adapter does not hold its settings again: $(up_edge)"

# A program assigned while remap runs (by vantorctl, as by the panel) is
# watched from remap's next look at the programs that run.
late="vantor-late-$$"
cp "$(command -v sleep)" "$work/$late"
"$vantorctl" --simulate 1 --state "$state" games set "$late" hotd >/dev/null ||
  fail "games set while remap runs failed"
"$work/$late" 60 &
running=$!
within 50 said "Zel Vantor 1 now uses the profile 'hotd' for $late." ||
  fail "a program assigned while remap ran did not switch"
kill "$running"; wait "$running" 2>/dev/null; running=""
within 50 said "Zel Vantor 1 is back to its settings from before $late." ||
  fail "the late program's end did not put the settings back"
echo "switched while the program ran, and for a program assigned meanwhile"
