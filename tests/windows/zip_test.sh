#!/bin/sh
# The zip as a user gets it: unpacked, it holds the two programs, which
# import system DLLs only, and an empty Profiles folder; under wine vantorctl.exe lists two simulated
# adapters, VantorPanel.exe --simulate 2 shows them in its list, and a
# second start ends at once with 0 while the first runs. Needs a display.
#   zip_test.sh ZIP WINE_ENV panel_window_probe.exe OBJDUMP
set -u
zip="$1"
wine_env="$2"
probe="$3"
objdump="$4"
here=$(dirname "$0")
work=$(mktemp -d)
first=""
cleanup() {
  [ -n "$first" ] && kill "$first" 2>/dev/null && wait "$first" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "$*"; exit 1; }

(cd "$work" && cmake -E tar xf "$zip") || fail "cannot unpack $zip"
dir="$work/$(basename "$zip" .zip)"
for file in VantorPanel.exe vantorctl.exe; do
  [ -f "$dir/$file" ] || fail "$file is not in the zip's folder"
done
[ -d "$dir/Profiles" ] || fail "no Profiles folder"
[ -z "$(ls -A "$dir/Profiles")" ] || fail "the Profiles folder is not empty"
extra=$(find "$dir" -mindepth 1 -maxdepth 1 ! -name VantorPanel.exe ! -name vantorctl.exe \
          ! -name Profiles -printf '%f\n' | sort)
[ -z "$extra" ] || fail "the zip holds more: $extra"
sh "$here/system_dlls_only_test.sh" "$wine_env" "$objdump" "$dir/VantorPanel.exe" "Windows GUI" || fail "VantorPanel.exe"
sh "$here/system_dlls_only_test.sh" "$wine_env" "$objdump" "$dir/vantorctl.exe" "Windows CUI" || fail "vantorctl.exe"

listed=$(cd "$dir" && timeout 60 "$wine_env" run vantorctl.exe --simulate 2 list 2>&1)
if ! echo "$listed" | grep -q "Zel Vantor 1" || ! echo "$listed" | grep -q "Zel Vantor 2"; then
  fail "vantorctl.exe --simulate 2 list said: $listed"
fi
echo "vantorctl.exe --simulate 2 list names Zel Vantor 1 and 2"

(cd "$dir" && exec "$wine_env" run VantorPanel.exe --simulate 2) >/dev/null 2>&1 &
first=$!
shown=$(timeout 60 "$wine_env" run "$probe" "Vantor Control Panel (simulated)" 40 | tr -d '\r')
[ "$shown" = "Zel Vantor 1
Zel Vantor 2" ] || fail "the panel's list shows: $shown"
echo "VantorPanel.exe --simulate 2 shows Zel Vantor 1 and Zel Vantor 2"

start=$(date +%s%N)
(cd "$dir" && timeout 30 "$wine_env" run VantorPanel.exe --simulate 2) >/dev/null 2>&1
second=$?
elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
[ $second -eq 0 ] || fail "the second start exited $second, not 0"
kill -0 "$first" 2>/dev/null || fail "the first panel did not keep running"
echo "a second start ended with 0 after ${elapsed_ms} ms while the first ran"
