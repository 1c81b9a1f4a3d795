#!/usr/bin/env bash
# The test run's last line names the part that failed and why: ctest_failure
# reads a ctest log, parts_report prints the times and the verdict.
#   parts_test.sh PARTS_SH
set -u
# shellcheck source=scripts/lib/parts.sh
. "$1"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
failed=0

expect() {
  local case=$1 want=$2 got
  got=$(ctest_failure "$log" wine)
  if [ "$got" != "$want" ]; then
    echo "$case: got \"$got\", want \"$want\""
    failed=1
  fi
}

cat >"$log" <<'LOG'
CMake Error at /usr/share/cmake-3.25/Modules/GoogleTestAddTests.cmake:112 (message):
  Error running test executable.

    Path: '/b/build/test-win32/tests/device/device_tests.exe'
    Result: Process terminated due to timeout
    Output:
      SettingsReport.
Errors while running CTest
LOG
expect "discovery timed out" \
  "test discovery of device_tests.exe failed under wine: Process terminated due to timeout"

cat >"$log" <<'LOG'
97% tests passed, 2 tests failed out of 70

The following tests FAILED:
	 12 - Profiles.LoadsAll (Failed)
	 40 - wine_env.output_ends_with_the_program (Timeout)
Errors while running CTest
LOG
expect "tests failed" "2 test(s) failed: Profiles.LoadsAll wine_env.output_ends_with_the_program"

printf 'Errors while running CTest\n' >"$log"
expect "ctest's own error" "ctest reported errors (see the lines above)"

printf 'Test project /b\nNo tests were found!!!\n' >"$log"
expect "nothing ran" "no test ran"

printf '100%% tests passed, 0 tests failed out of 3\n' >"$log"
expect "all passed" ""

# The verdict is the last line, after the times.
part_begin "install"
part_end
part_begin "Windows build and tests"
part_why "Windows tests: 1 test(s) failed: A.B"
last=$(parts_report 1 | tail -n1)
want="FAILED in Windows build and tests: Windows tests: 1 test(s) failed: A.B"
[ "$last" = "$want" ] || { echo "report: got \"$last\", want \"$want\""; failed=1; }
parts_report 0 | grep -q FAILED && { echo "a run that passed was reported as failed"; failed=1; }

[ $failed -eq 0 ] && echo "ctest_failure and parts_report: all cases as expected"
exit $failed
