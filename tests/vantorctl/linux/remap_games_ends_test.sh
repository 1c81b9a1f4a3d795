#!/bin/sh
# "remap --games" ended while a game's profile is in a simulated adapter
# (its settings in a state file): SIGTERM and SIGHUP put the settings from
# before back and take their record away. SIGKILL leaves both; the next
# "remap", with or without --games, puts the settings back and says so.
# The program in front is one that runs (WAYLAND_DISPLAY names no display):
# a copy of sleep under a name of the test's own.
set -u
vantorctl="$1"
work=$(mktemp -d)
export VANTOR_PROFILES_DIR="$work/Profiles" XDG_STATE_HOME="$work/state"
export WAYLAND_DISPLAY=vantor-test-no-such-display
game="vantor-game-$$"
state="$work/adapters.state"
record="$state.before"
out="$work/remap.out"
back="Zel Vantor 1 is back to its settings from before: the panel or remap that changed them"
back="$back ended without putting them back."

. "$(dirname "$0")/../../support/within.sh"
said() { grep -q -F -x "$1" "$out"; }
up_edge() { "$vantorctl" --simulate 1 --state "$state" show 1 | grep '^UpEdge = '; }
holds() { [ "$(up_edge)" = "UpEdge = $1" ]; }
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

# Its output starts empty before the test looks at it: a redirection in the
# background would empty it only once the child runs.
run_remap() {  # its arguments after "remap"
  : >"$out"
  "$vantorctl" --simulate 1 --state "$state" remap "$@" >>"$out" 2>"$work/remap.err" &
  remap=$!
}
start_remap() {  # its arguments after "remap"
  run_remap "$@"
  within 100 said "Zel Vantor 1 now uses the profile 'hotd' for $game." ||
    fail "the running game did not switch the profile"
  holds 40 || fail "the adapter does not hold the profile: $(up_edge)"
  [ -s "$record" ] || fail "no record of the settings from before while the profile is in"
}
end_remap() {  # signal, exit code
  kill -"$1" "$remap"
  wait "$remap"
  code=$?
  remap=""
  [ "$code" -eq "$2" ] || fail "ended by $1, remap gave exit code $code, not $2"
}

mkdir -p "$VANTOR_PROFILES_DIR"
cp "$(command -v sleep)" "$work/$game"
printf '[GunProfile]\r\nUpEdge=40\r\n' >"$VANTOR_PROFILES_DIR/hotd.ini"
"$vantorctl" --simulate 1 --state "$state" games set "$game" hotd >/dev/null ||
  fail "games set failed"
"$work/$game" 60 &
running=$!

for signal in TERM HUP; do
  start_remap --games
  end_remap "$signal" 0
  holds 31 || fail "ended by $signal, the adapter kept the game's profile: $(up_edge)"
  [ ! -e "$record" ] || fail "ended by $signal, the record is still there: $(cat "$record")"
done

# After SIGKILL, the next remap (first without --games, then with it, the
# game still running) puts the settings back before anything else.
for next in "" --games; do
  start_remap --games
  end_remap KILL 137
  holds 40 || fail "SIGKILL put the settings back: what else ran?"
  # shellcheck disable=SC2086 # no argument, or one
  run_remap $next
  within 100 said "$back" || fail "the next remap $next did not say it put the settings back"
  if [ -z "$next" ]; then
    holds 31 || fail "the next remap did not put the settings back: $(up_edge)"
    [ ! -e "$record" ] || fail "the next remap left the record: $(cat "$record")"
  else
    # The game runs: its profile goes in again, over the settings put back.
    within 50 said "Zel Vantor 1 now uses the profile 'hotd' for $game." ||
      fail "the next remap --games did not switch again"
    [ "$(grep -n -F -x "$back" "$out" | cut -d: -f1)" -lt \
      "$(grep -n -F "now uses" "$out" | cut -d: -f1)" ] || fail "put back after the switch"
  fi
  end_remap TERM 0
  holds 31 || fail "the adapter does not hold its own settings at the end: $(up_edge)"
  [ ! -e "$record" ] || fail "the record is still there at the end: $(cat "$record")"
done
echo "the settings from before came back after each end"
