# shellcheck shell=sh
# Sourced by the tests' shell scripts.
# Waits up to $1 tenths of a second for the command that follows to succeed.
within() {
  tenths=$1
  shift
  i=0
  until "$@"; do
    i=$((i + 1))
    [ $i -gt "$tenths" ] && return 1
    sleep 0.1
  done
}
