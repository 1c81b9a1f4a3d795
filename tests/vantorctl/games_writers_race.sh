#!/bin/sh
# Two vantorctl processes change the games file at once, each setting
# programs of its own, beside a line written by hand: every line is there
# at the end, as each change reads the file under the writers' lock.
# Usage: games_writers_race.sh VANTORCTL [EACH]
# For a Windows build, VANTOR_RUN is what runs the program (wine).
set -eu
vantorctl=$1
each=${2:-50}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
mkdir "$work/Profiles"
printf '[GunProfile]\r\nUpEdge=40\r\n' >"$work/Profiles/hotd.ini"
printf '; by hand\n[xlogo]\n1=hotd\n' >"$work/Profiles/Games.cfg"
VANTOR_PROFILES_DIR=$work/Profiles
export VANTOR_PROFILES_DIR
ctl() { ${VANTOR_RUN:-} "$vantorctl" --simulate 2 "$@"; }

writer() {
  i=1
  while [ "$i" -le "$each" ]; do
    ctl games set "$1$i.exe" hotd --adapter "$2" >/dev/null 2>>"$work/$1.err" ||
      echo "$1$i" >>"$work/$1.failed"
    i=$((i + 1))
  done
}
writer a 1 &
first=$!
writer b 2
wait "$first"
for side in a b; do
  [ ! -s "$work/$side.failed" ] || fail "writer $side failed: $(cat "$work/$side.err")"
done
ctl games list | tr -d '\r' >"$work/list"
lines=$(grep -c 'uses the profile' "$work/list")
expected=$((2 * each + 1))
[ "$lines" -eq "$expected" ] || fail "$lines assignments of $expected: lines were lost"
grep -q '^  xlogo: 1 ' "$work/list" || fail "the line written by hand is gone"
head -n 3 "$work/Profiles/Games.cfg" | tr -d '\r' | grep -q '^; by hand$' ||
  fail "the comment written by hand is gone"
echo "ok: $lines assignments"
