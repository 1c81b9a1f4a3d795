#!/bin/sh
# A test program's output, both streams through one pipe as ctest's test
# discovery reads them, ends with the program under a wine prefix made just
# now: wine's background processes, started for it, must not hold the pipe.
# Checked after `wine-env start` on a new prefix, and after the server was
# stopped, when `wine-env run` starts one of its own.
#   wine_env_test.sh WINE_ENV PROGRAM.exe
set -u
wine_env="$1"
program="$2"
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
"$wine_env" stop
list_within "with no server running"
exit $failed
