#!/bin/sh
# With udev neither cached nor fetchable, tests/vm/with_udev says so and
# never starts the VM; it then fails with CI=true and gives ctest's skip
# code (77) elsewhere. Packages unpacked before are used offline: udevadm
# as the daemon, their library folders, and the rule where udev keeps its
# own.
# Usage: without_udev_test.sh WITH_UDEV
set -u
with_udev="$1"
. "$(dirname "$0")/offline_archive.sh"
mkdir -p "$tmp/cache/vm"
# Stands in for tests/vm/run: shows what it was given.
printf '#!/bin/sh\necho "run: $*"\n' > "$tmp/run"
chmod +x "$tmp/run"
printf 'SUBSYSTEM=="hidraw"\n' > "$tmp/rule.rules"

sentence="udev is not cached and Debian's archive cannot be reached"
status=0
for ci in "" true; do
  out=$(env CI="$ci" APT_CONFIG="$tmp/apt.conf" VANTOR_VM_CACHE="$tmp/cache/vm" \
          "$with_udev" "$tmp/rule.rules" "$tmp/run" TEST 2>&1)
  code=$?
  if [ -n "$ci" ]; then want=1; else want=77; fi
  [ $code -eq $want ] || { echo "CI=$ci: exit $code, not $want"; status=1; }
  case "$out" in
    *"$sentence"*) ;;
    *) echo "CI=$ci: the reason is missing"; status=1 ;;
  esac
  case "$out" in
    *"run:"*) echo "CI=$ci: the runner was started without udev"; status=1 ;;
  esac
  echo "CI=$ci, exit $code: $out"
done

# Cached from before: the newest version of each package is used.
vm="$tmp/cache/vm"
mkdir -p "$vm/udev_1/root/bin" "$vm/udev_2/root/bin" "$vm/udev_2/root/lib/udev/rules.d" \
         "$vm/libudev1_2/root/usr/lib/x86_64-linux-gnu" "$vm/libkmod2_2/root/usr/lib/x86_64-linux-gnu" \
         "$vm/libcap2_1%3a2/root/lib/x86_64-linux-gnu"
for v in 1 2; do printf '#!/bin/sh\n' > "$vm/udev_$v/root/bin/udevadm"; chmod +x "$vm/udev_$v/root/bin/udevadm"; done
touch "$vm/udev_1/complete" "$vm/udev_2/complete" "$vm/libudev1_2/complete" "$vm/libkmod2_2/complete" \
      "$vm/libcap2_1%3a2/complete"
out=$(env CI=true APT_CONFIG="$tmp/apt.conf" VANTOR_VM_CACHE="$vm" \
        "$with_udev" "$tmp/rule.rules" "$tmp/run" TEST 2>&1)
code=$?
want="run: TEST --dynamic-tool systemd-udevd=$vm/udev_2/root/bin/udevadm"
want="$want --library-path $vm/libudev1_2/root/usr/lib/x86_64-linux-gnu"
want="$want --library-path $vm/libkmod2_2/root/usr/lib/x86_64-linux-gnu"
want="$want --library-path $vm/libcap2_1%3a2/root/lib/x86_64-linux-gnu"
want="$want --file $tmp/rule.rules=/lib/udev/rules.d/rule.rules"
case "$out" in
  *"$want"*) ;;
  *) echo "cached udev: not passed on as expected (exit $code): $out"; status=1 ;;
esac
exit $status
