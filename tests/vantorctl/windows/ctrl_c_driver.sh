#!/bin/sh
# Runs a Windows test program under wine and gives it the console's Ctrl+C
# each time it prints a line "Press Ctrl+C": wine has no console to raise it
# on from inside, and turns SIGINT into it. The program's output follows
# once it has ended, and its exit code is the script's.
# Usage: ctrl_c_driver.sh PROGRAM [ARGS...]
set -u
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$@" >"$out" 2>&1 &
pid=$!
sent=0
while kill -0 $pid 2>/dev/null; do
  asked=$(grep -c "^Press Ctrl+C" "$out")
  while [ "$sent" -lt "$asked" ]; do
    kill -INT $pid
    sent=$((sent + 1))
  done
  sleep 0.05
done
wait $pid
code=$?
cat "$out"
exit $code
