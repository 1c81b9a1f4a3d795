#!/bin/sh
# The one-instance lock, met by the program itself before it needs a
# display, in a runtime folder of the test's own:
# - when it cannot be had for another reason than a panel running (a folder
#   stands where its lock file goes), the panel says why on stderr and ends
#   with code 1;
# - when a panel holds it but cannot be asked (its socket is gone), the new
#   start says so and ends with 0, as a second start does.
set -u
panel="$1"
runtime=$(mktemp -d "${TMPDIR:-/tmp}/vantor-runtime.XXXXXX") || exit 1
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
lock="$runtime/vantor_control_panel_mutex_event.none.lock"
failed=0
check() {  # name, expected exit code, expected words, then the command
  name="$1" code="$2" expected="$3"; shift 3
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$runtime" "$@" 2>&1)
  got=$?
  if [ $got -ne "$code" ]; then echo "$name: exit code $got, not $code"; failed=1; fi
  if [ "$out" != "$expected" ]; then printf '%s: said\n%s\nnot\n%s\n' "$name" "$out" "$expected"; failed=1; fi
}
mkdir "$lock"
check "no lock file" 1 \
  "VantorPanel cannot make sure that it runs only once: cannot open $lock: Is a directory." \
  timeout 20 "$panel" --simulate 1
rmdir "$lock"
check "a holder without its socket" 0 \
  "VantorPanel runs already, but could not be asked to come to the front." \
  flock "$lock" timeout 20 "$panel" --simulate 1
exit $failed
