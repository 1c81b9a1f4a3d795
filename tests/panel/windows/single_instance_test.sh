#!/bin/sh
# Under wine: a second panel ends at once with code 0 while the first runs,
# and brings the first, closed into the notification area, back; once the
# first has ended, a panel starts again. Needs a display.
#   single_instance_test.sh WINE_ENV VantorPanel.exe instance_probe.exe
set -u
wine_env="$1"
panel="$2"
probe="$3"
name=vantor_control_panel_mutex_event
# The probe holds the name for a moment only ("lock" exits 1 while another
# process holds it).
holding() {
  "$wine_env" run "$probe" lock $name >/dev/null 2>&1
  [ $? -eq 1 ]
}

if holding; then echo "another panel holds the instance name; cannot test"; exit 1; fi
start_first() {
  "$wine_env" run "$panel" --simulate 0 >/dev/null 2>&1 &
  first=$!
}
start_first
i=0
until holding; do
  i=$((i + 1))
  if [ $i -gt 60 ]; then echo "the first panel never took the instance name"; kill $first; exit 1; fi
  # The probe's own moment with the name can make the first start end at
  # once, as a second would: start it again.
  kill -0 $first 2>/dev/null || start_first
  sleep 0.5
done

caption="Vantor Control Panel (simulated)"
probe_says() { "$wine_env" run "$probe" "$@" >/dev/null 2>&1; }
shown() { probe_says visible "$caption"; }
away() { ! shown; }
# Waits up to $1 half seconds for the command that follows to succeed.
within() {
  halves=$1
  shift
  i=0
  until "$@"; do
    i=$((i + 1))
    [ $i -gt "$halves" ] && return 1
    sleep 0.5
  done
}
if ! within 60 shown; then echo "the first panel never showed its window"; kill $first; exit 1; fi
probe_says close "$caption"
if ! within 20 away; then echo "closing the first panel did not put it away"; kill $first; exit 1; fi

start=$(date +%s%N)
timeout 30 "$wine_env" run "$panel" --simulate 0
second=$?
elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
came_back=0
within 20 shown && came_back=1
still_running=0
kill -0 $first 2>/dev/null && still_running=1
kill $first
wait $first 2>/dev/null
if [ $second -ne 0 ]; then echo "second start exited $second, not 0"; exit 1; fi
if [ $still_running -ne 1 ]; then echo "the first panel did not keep running"; exit 1; fi
echo "second start ended with 0 after ${elapsed_ms} ms"
if [ $came_back -ne 1 ]; then echo "the second start left the first panel hidden"; exit 1; fi
echo "the first panel came back"

i=0
while holding; do
  i=$((i + 1))
  if [ $i -gt 60 ]; then echo "the name outlived the first panel"; exit 1; fi
  sleep 0.5
done
timeout 60 "$wine_env" run "$panel" --simulate 0 --exit-when-shown
third=$?
if [ $third -ne 0 ]; then echo "a start after the first ended exited $third"; exit 1; fi
echo "a start after the first ended ran and showed its window"
