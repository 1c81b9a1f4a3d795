# shellcheck shell=bash
# Sourced by ./test.sh: times the run's parts and, when the run fails, says
# in its last line which part failed and why.
#
#   part_begin NAME    a part starts; part_why says what is being done
#   part_why TEXT      what a failure from here on would mean
#   part_end           the part ended well; its time is kept
#   parts_report STATUS   prints each part's time and, unless STATUS is 0,
#                         "FAILED in NAME: WHY"

part_name=""
part_reason=""
part_started=0
part_times=()

part_begin() {
  part_name=$1
  part_reason=""
  part_started=$SECONDS
}

part_why() {
  part_reason=$1
}

part_end() {
  part_times+=("$(printf '  %-32s %5d s' "$part_name" $((SECONDS - part_started)))")
  part_name=""
  part_reason=""
}

parts_report() {
  local status=$1
  echo "Times:"
  local line
  for line in "${part_times[@]}"; do
    echo "$line"
  done
  if [ -n "$part_name" ]; then
    printf '  %-32s %5d s\n' "$part_name (unfinished)" $((SECONDS - part_started))
  fi
  printf '  %-32s %5d s\n' "whole run" "$SECONDS"
  if [ "$status" -ne 0 ]; then
    echo "FAILED in ${part_name:-an unnamed step}: ${part_reason:-exit status $status}"
  fi
}

# Why a ctest run failed, from its log, in one line: a test program that
# could not list its tests (the test discovery), the tests that failed, or
# ctest's own last word. Prints nothing when the log shows no failure.
ctest_failure() {
  local log=$1 runner=${2:-}
  local path result failed
  path=$(grep -m1 -A4 'Error running test executable' "$log" | sed -n "s/.*Path: '\\(.*\\)'.*/\\1/p")
  if [ -n "$path" ]; then
    result=$(grep -m1 -A4 'Error running test executable' "$log" | sed -n 's/.*Result: //p')
    echo "test discovery of ${path##*/} failed${runner:+ under $runner}: ${result:-no result}"
    return
  fi
  if grep -q 'Specified test executable does not exist' "$log"; then
    path=$(grep -m1 -A2 'Specified test executable does not exist' "$log" | sed -n "s/.*Path: '\\(.*\\)'.*/\\1/p")
    echo "test program ${path##*/} was not built"
    return
  fi
  failed=$(sed -n '/The following tests FAILED:/,$p' "$log" | grep -E '^[[:space:]]+[0-9]+ - ' |
    sed -E 's/^[[:space:]]+[0-9]+ - ([^ ]+).*/\1/')
  if [ -n "$failed" ]; then
    local count first
    count=$(echo "$failed" | wc -l)
    first=$(echo "$failed" | head -n 5 | paste -sd ' ')
    [ "$count" -gt 5 ] && first="$first ..."
    echo "$count test(s) failed: $first"
    return
  fi
  if grep -q 'Errors while running CTest' "$log"; then
    echo "ctest reported errors (see the lines above)"
    return
  fi
  if ! grep -qE '^[0-9]+% tests passed' "$log"; then
    echo "no test ran"
  fi
}
