#!/bin/sh
# A test program's output, both streams through one pipe as ctest's test
# discovery reads them, ends with the program under a wine prefix made just
# now: wine's background processes, started for it, must not hold the pipe.
# Checked after `wine-env start` on a new prefix, and after the server was
# stopped, when `wine-env run` starts one of its own. The same for a program
# that looks at the desktop while another one stays on it, as ctest runs
# them two at a time.
#   wine_env_test.sh WINE_ENV PROGRAM.exe DESKTOP_VISITOR.exe
set -u
wine_env="$1"
program="$2"
visitor="$3"
VANTOR_WINEPREFIX=$(mktemp -d)/prefix
export VANTOR_WINEPREFIX
trap '"$wine_env" stop; rm -rf "$(dirname "$VANTOR_WINEPREFIX")"' EXIT
failed=0

# The listing takes well under a second once wine is up; the pipe held by
# wine's background processes stays open for the server's life (minutes).
list_within() {
  started=$(date +%s)
  lines=$(timeout 30 "$wine_env" run "$program" --gtest_list_tests 2>&1 | wc -l)
  took=$(($(date +%s) - started))
  if [ "$took" -ge 30 ]; then
    echo "$1: the listing's pipe was still open after 30 s"
    failed=1
  elif [ "$lines" -lt 2 ]; then
    echo "$1: the program listed no test"
    failed=1
  else
    echo "$1: $lines lines in $took s"
  fi
}

"$wine_env" start || { echo "wine-env start failed on a new prefix"; exit 1; }
# The build runs between the two in the test run: time enough for a server
# that was not made persistent to end.
sleep 10
list_within "after start on a new prefix"

# A desktop that a program before made for itself ends a second after it:
# the visitor below must be the first on the desktop, as a test program in a
# run can be.
desktop_up() {
  for pid in $(pgrep -f 'explorer\.exe /desktop'); do
    grep -qzxF "WINEPREFIX=$VANTOR_WINEPREFIX" "/proc/$pid/environ" 2>/dev/null && return 0
  done
  return 1
}
tries=0
while desktop_up && [ "$tries" -lt 50 ]; do
  sleep 0.1
  tries=$((tries + 1))
done
# One visitor stays 3 s, another one 20 s from a second later: the first
# one's pipe ends with it, not with the other.
started=$(date +%s)
(sleep 1; "$wine_env" run "$visitor" 20 >/dev/null 2>&1) &
other=$!
timeout 30 "$wine_env" run "$visitor" 3 2>&1 | wc -l >/dev/null
took=$(($(date +%s) - started))
wait "$other"
if [ "$took" -ge 12 ]; then
  echo "a program on the desktop: its pipe stayed open $took s, while another program was on it"
  failed=1
else
  echo "a program on the desktop: its pipe ended after $took s"
fi
"$wine_env" stop
list_within "with no server running"
exit $failed
