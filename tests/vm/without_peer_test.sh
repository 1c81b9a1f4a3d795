#!/bin/sh
# With the peer neither cached nor fetchable, tests/vm/with_peer says so
# and never starts the VM; it then fails with CI=true and gives ctest's
# skip code (77) elsewhere. A cached peer is handed to the runner as
# --dynamic-tool programs.
# Usage: without_peer_test.sh WITH_PEER
set -u
with_peer="$1"
. "$(dirname "$0")/offline_archive.sh"
mkdir -p "$tmp/cache/vm"
# Stands in for tests/vm/run: shows what it was given.
printf '#!/bin/sh\necho "run: $*"\n' > "$tmp/run"
chmod +x "$tmp/run"

sentence="interception-tools is not cached and Debian's archive cannot be reached"
status=0
for ci in "" true; do
  out=$(env CI="$ci" APT_CONFIG="$tmp/apt.conf" VANTOR_VM_CACHE="$tmp/cache/vm" \
          "$with_peer" "$tmp/run" TEST 2>&1)
  code=$?
  if [ -n "$ci" ]; then want=1; else want=77; fi
  [ $code -eq $want ] || { echo "CI=$ci: exit $code, not $want"; status=1; }
  case "$out" in
    *"$sentence"*) ;;
    *) echo "CI=$ci: the reason is missing"; status=1 ;;
  esac
  case "$out" in
    *"run:"*) echo "CI=$ci: the runner was started without the peer"; status=1 ;;
  esac
  echo "CI=$ci, exit $code: $out"
done

# A peer unpacked before is used offline, its two programs passed on.
peer="$tmp/cache/peer/interception-tools_1_libyaml-cpp0.7_1"
mkdir -p "$peer/root/usr/bin"
for p in interception uinput; do printf '#!/bin/sh\n' > "$peer/root/usr/bin/$p"; chmod +x "$peer/root/usr/bin/$p"; done
touch "$peer/complete"
out=$(env CI=true APT_CONFIG="$tmp/apt.conf" VANTOR_VM_CACHE="$tmp/cache/vm" "$with_peer" "$tmp/run" TEST 2>&1)
code=$?
want="run: --dynamic-tool $peer/root/usr/bin/interception --dynamic-tool $peer/root/usr/bin/uinput TEST"
case "$out" in
  *"$want"*) ;;
  *) echo "cached peer: not passed on as expected (exit $code): $out"; status=1 ;;
esac
exit $status
