#!/usr/bin/env bash
# Installs what is missing, builds from scratch with warnings as errors, and
# runs the whole test suite, then the same for the 32-bit Windows build
# under wine (scripts/test-windows). Without a display (CI runs as root with
# none) the GUI tests get a virtual one: an Xvfb started here and stopped
# again. The last lines give each part's time and, when the run fails, the
# part that failed and why.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/lib/parts.sh

xvfb_pid=""
number_file=""
windows_libs_group=""
finish() {
  local status=$?
  [ -n "$xvfb_pid" ] && { kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; }
  [ -n "$windows_libs_group" ] && kill -- "-$windows_libs_group" 2>/dev/null
  [ -n "$number_file" ] && rm -f "$number_file"
  parts_report "$status"
  exit "$status"
}
trap finish EXIT

part_begin "install"
part_why "installing Debian packages failed"
scripts/install-deps tests
scripts/install-deps-windows
part_end

# wx and GoogleTest for Windows, built from Debian's source once and then
# taken from ~/.cache/vantor, build while the Linux part runs: at the lowest
# priority, on what the Linux part leaves of the cores, and at full priority
# from the Windows part on (renice needs root, as in CI; elsewhere it stays low).
# setsid puts the build in a process group of its own, whose number is its
# process's: the script has no job control, so setsid needs no fork. A new
# session is a scheduling group of its own too, which competes with the
# run's as an equal whatever its processes' nice value: the group's own
# priority is lowered as well, once the session exists.
mkdir -p build
JOBS=$(nproc) setsid nice -n 19 sh -c 'scripts/build-gtest-msw && scripts/build-wx-msw' \
  >build/windows-libs.log 2>&1 &
windows_libs_pid=$!
windows_libs_group=$windows_libs_pid
for _ in $(seq 50); do
  [ "$(ps -o sid= -p "$windows_libs_pid" | tr -d ' ')" = "$windows_libs_pid" ] && break
  sleep 0.1
done
if [ "$(ps -o sid= -p "$windows_libs_pid" | tr -d ' ')" = "$windows_libs_pid" ]; then
  echo 19 >"/proc/$windows_libs_pid/autogroup" 2>/dev/null || true
fi

part_begin "Linux build"
rm -rf build/test build/bench-release build/mingw-check
part_why "the Linux build (build/test) failed"
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DVANTOR_WERROR=ON \
  -DVANTOR_VM_BENCHMARKS_FROM="$PWD/build/bench-release" >/dev/null
cmake --build build/test -j"$(nproc)"
# The VM's benchmarks time the build users run: Release.
part_why "the Release build of the VM's benchmarks (build/bench-release) failed"
cmake -S . -B build/bench-release -DCMAKE_BUILD_TYPE=Release -DVANTOR_WERROR=ON >/dev/null
cmake --build build/bench-release -j"$(nproc)" --target vm_input_latency vm_discovery_cost vm_hidapi_rounds
# The libraries that know no platform build for 32-bit Windows as well:
# compiled with the mingw-w64 cross compiler, nothing run.
part_why "the platform-free libraries did not build for 32-bit Windows (build/mingw-check)"
cmake -S . -B build/mingw-check -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake \
  -DVANTOR_PLATFORM_FREE_ONLY=ON -DVANTOR_WERROR=ON >/dev/null
cmake --build build/mingw-check -j"$(nproc)"
part_end

if [ -z "${DISPLAY:-}" ]; then
  # Xvfb picks a free display number and writes it to fd 3 once it listens.
  number_file=$(mktemp)
  # -noreset: the server would otherwise reset whenever its last client
  # goes, between two GUI tests, and the next one could meet it resetting.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$number_file" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$number_file" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
    sleep 0.1
  done
  [ -s "$number_file" ] || { echo "Xvfb did not answer" >&2; exit 1; }
  DISPLAY=":$(head -n1 "$number_file")"
  export DISPLAY
fi

# Sanitizers and fuzzers: the suite again under ASan and UBSan, then each
# fuzz target for 30 s (see docs/testing.md).
part_begin "Linux sanitizers and fuzzing"
part_why "a test under the sanitizers or a fuzz target failed (see the lines above)"
tests/sanitize_and_fuzz.sh
part_end

part_begin "Linux tests, the VM included"
status=0
(cd build/test && ctest --output-on-failure -j"$(nproc)") | tee build/test/ctest.log || status=$?
# ctest shows a passing test's output only on request; the VM's own results
# (each test case inside it, the latency figures) are worth seeing anyway.
if [ -f build/test/tests/vm/work/results.txt ]; then
  echo "Inside the VM (tests/vm):"
  cat build/test/tests/vm/work/results.txt
fi
vm_seconds=$(sed -nE 's/.* vm\.real_kernel .* ([0-9.]+) sec$/\1/p' build/test/ctest.log)
if [ "$status" -ne 0 ]; then
  part_why "$(ctest_failure build/test/ctest.log)"
  exit "$status"
fi
# With CI=true a skipped test is a failure: a run that could not test
# something must not look green.
if [ "${CI:-}" = true ] && grep -q '(Skipped)$' build/test/ctest.log; then
  grep '(Skipped)$' build/test/ctest.log >&2
  part_why "with CI=true a skipped test is a failure: $(grep -c '(Skipped)$' build/test/ctest.log) skipped (listed above)"
  exit 1
fi
part_end
[ -n "$vm_seconds" ] && part_times+=("$(printf '    %-30s %5.0f s' "of which the VM" "$vm_seconds")")

part_begin "wx and GoogleTest for Windows (rest)"
renice -n 0 -g "$windows_libs_group" >/dev/null 2>&1 || true
echo 0 >"/proc/$windows_libs_pid/autogroup" 2>/dev/null || true
part_why "building GoogleTest or wx for Windows failed (build/windows-libs.log)"
status=0
wait "$windows_libs_pid" || status=$?
windows_libs_group=""
if [ "$status" -ne 0 ]; then
  tail -n 30 build/windows-libs.log >&2
  exit "$status"
fi
part_end
wx_seconds=$(sed -n 's/^Built wx in \([0-9]*\) s$/\1/p' build/windows-libs.log)
[ -n "$wx_seconds" ] && part_times+=("$(printf '    %-30s %5d s' "wx from its start, in all" "$wx_seconds")")

# The Windows build, its tests under wine on the same display.
part_begin "Windows build and tests"
rm -rf build/test-win32
status=0
scripts/test-windows build/test-win32 2>&1 | tee build/test-win32.log || status=$?
if [ "$status" -ne 0 ]; then
  part_why "$(sed -n 's/^test-windows: //p' build/test-win32.log | tail -n1)"
  exit "$status"
fi
if [ "${CI:-}" = true ] && grep -q '(Skipped)$' build/test-win32.log; then
  grep '(Skipped)$' build/test-win32.log >&2
  part_why "with CI=true a skipped test is a failure: $(grep -c '(Skipped)$' build/test-win32.log) skipped under wine (listed above)"
  exit 1
fi
part_end

# Both ctest verdicts are the last word before the times.
echo "Linux:"
grep -E '^[0-9]+% tests passed' build/test/ctest.log
echo "Windows (wine):"
grep -E '^[0-9]+% tests passed' build/test-win32/ctest.log
