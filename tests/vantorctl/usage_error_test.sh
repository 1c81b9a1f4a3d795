#!/bin/sh
# vantorctl ARGS... with arguments it does not take: it ends with 2 and says
# one sentence and where the usage is, not the whole usage (which would push
# the sentence out of sight). Without any argument it gives the usage.
# Usage: usage_error_test.sh [EMULATOR] VANTORCTL [ARGS...]; wine's own
# notes on stderr are not counted, nor the CR of a Windows line end.
set -u
said=$("$@" 2>&1 >/dev/null)
status=$?
[ $status -eq 2 ] || { echo "ended with $status, not 2"; exit 1; }
said=$(printf '%s\n' "$said" | tr -d '\r' | grep -v -e ':fixme:' -e ':err:' -e ':warn:')
last=$(printf '%s\n' "$said" | tail -n 1)
lines=$(printf '%s\n' "$said" | wc -l)
case "$said" in
  usage:*) exit 0 ;;  # no arguments at all
esac
if [ "$lines" -ne 2 ] || [ "$last" != "See vantorctl --help." ]; then
  echo "said, in $lines lines:"
  printf '%s\n' "$said"
  exit 1
fi
