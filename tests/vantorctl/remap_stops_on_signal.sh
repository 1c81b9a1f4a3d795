#!/bin/sh
# vantorctl remap with simulated adapters runs until the signal, then ends
# with exit code 0. Under wine, SIGINT is the console's Ctrl+C.
# Usage: remap_stops_on_signal.sh SIGNAL VANTORCTL [...]   (TERM, INT)
set -u
signal=$1
shift
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$@" --simulate 2 remap >"$out" 2>&1 &
pid=$!
# The running line comes once the signals are taken over.
tries=0
until grep -q "stop with Ctrl+C" "$out"; do
  tries=$((tries + 1))
  if [ $tries -gt 600 ] || ! kill -0 $pid 2>/dev/null; then
    echo "remap did not start:"; cat "$out"; kill $pid 2>/dev/null; exit 1
  fi
  sleep 0.05
done
kill -"$signal" $pid
wait $pid
code=$?
cat "$out"
# Windows ends its lines with CR LF.
[ $code -eq 0 ] && tr -d '\r' <"$out" | grep -q "^Stopped\.$"
