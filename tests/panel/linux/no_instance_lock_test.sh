#!/bin/sh
# When the one-instance lock cannot be had for another reason than a panel
# running, the panel says why on stderr and ends with code 1, before it
# needs a display: here a folder stands where its lock file goes, in a
# runtime folder of the test's own.
set -u
panel="$1"
runtime=$(mktemp -d "${TMPDIR:-/tmp}/vantor-runtime.XXXXXX") || exit 1
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
lock="$runtime/vantor_control_panel_mutex_event.none.lock"
mkdir "$lock"
expected="VantorPanel cannot make sure that it runs only once: cannot open $lock: Is a directory."
out=$(env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$runtime" \
      timeout 20 "$panel" --simulate 1 2>&1)
code=$?
failed=0
if [ $code -ne 1 ]; then echo "exit code $code, not 1"; failed=1; fi
if [ "$out" != "$expected" ]; then printf 'said\n%s\nnot\n%s\n' "$out" "$expected"; failed=1; fi
exit $failed
