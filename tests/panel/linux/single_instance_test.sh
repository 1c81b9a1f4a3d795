#!/bin/sh
# A second panel ends at once with code 0 while the first runs, and brings
# the first, closed into the notification area, back to the front; once the
# first has ended, a panel starts again. Needs a display without a window
# manager: it runs its own (openbox, whose Alt+F4 is the close box) and its
# own notification area (trayer), and a runtime folder of its own
# ($XDG_RUNTIME_DIR, where the panel keeps its instance name: tests/support/gui/apart).
set -u
panel="$1"
# The socket of this user's panel on this display.
socket="$XDG_RUNTIME_DIR/vantor_control_panel_mutex_event.$DISPLAY.socket"
# The caption, as xdotool's pattern: "Vantor Control Panel (simulated)".
caption='^Vantor Control Panel \(simulated\)$'
holding() { grep -q " $socket\$" /proc/net/unix; }
released() { ! holding; }
visible() { xdotool search --onlyvisible --name "$caption" 2>/dev/null | head -n1; }
shown() { test -n "$(visible)"; }
away() { test -z "$(visible)"; }
in_front() { test "$(xdotool getactivewindow 2>/dev/null)" = "$window"; }
. "$(dirname "$0")/../../support/within.sh"

helpers=""
first=""
# openbox runs its startup command once it manages the display.
started=$(mktemp -u)
finish() {
  for pid in $first $helpers; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  rm -f "$started"
}
trap finish EXIT

if holding; then echo "another panel holds the instance name; cannot test"; exit 1; fi
openbox --startup "touch $started" >/dev/null 2>&1 &
helpers="$!"
if ! within 100 test -e "$started"; then echo "openbox did not start (another window manager runs?)"; exit 1; fi
trayer >/dev/null 2>&1 &
helpers="$helpers $!"
if ! within 100 xdotool search --class trayer >/dev/null 2>&1; then echo "trayer gave no notification area"; exit 1; fi

"$panel" --simulate 0 &
first=$!
if ! within 100 holding; then echo "the first panel never took the instance name"; exit 1; fi
if ! within 200 shown; then echo "the first panel never showed its window"; exit 1; fi
window=$(visible)
xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
if ! within 50 away; then echo "closing the first panel did not put it away"; exit 1; fi
if ! kill -0 $first 2>/dev/null; then echo "closing the first panel ended it"; exit 1; fi

start=$(date +%s%N)
timeout 20 "$panel" --simulate 0
second=$?
elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
if [ $second -ne 0 ]; then echo "second start exited $second, not 0"; exit 1; fi
echo "second start ended with 0 after ${elapsed_ms} ms"
if ! within 50 shown; then echo "the second start left the first panel hidden"; exit 1; fi
if ! within 50 in_front; then echo "the first panel came back behind other windows"; exit 1; fi
echo "the first panel came back to the front"

kill $first
wait $first 2>/dev/null
first=""
if ! within 100 released; then echo "the name outlived the first panel"; exit 1; fi
timeout 60 "$panel" --simulate 0 --exit-when-shown
third=$?
if [ $third -ne 0 ]; then echo "a start after the first ended exited $third"; exit 1; fi
echo "a start after the first ended ran and showed its window"
