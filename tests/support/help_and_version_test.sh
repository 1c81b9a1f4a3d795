#!/bin/sh
# --help and -h print the usage, --version the version, on standard output
# with nothing on standard error, and the program ends with 0.
# Usage: help_and_version_test.sh NAME VERSION COMMAND...
set -u
name=$1 version=$2
shift 2
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
status=0
for option in --help -h --version; do
  code=0
  "$@" "$option" >"$out" 2>"$err" || code=$?
  first=$(head -n 1 "$out" | tr -d '\r')
  case $option in
    --version) expected="$name $version" ;;
    *) expected="usage: $name [--simulate N [--state FILE]]"
       first=$(printf '%s\n' "$first" | cut -c1-${#expected}) ;;
  esac
  [ "$code" -eq 0 ] || { echo "FAIL: $name $option ended with $code"; status=1; }
  [ "$first" = "$expected" ] || { echo "FAIL: $name $option printed \"$first\", not \"$expected\""; status=1; }
  [ ! -s "$err" ] || { echo "FAIL: $name $option wrote to standard error:"; cat "$err"; status=1; }
done
exit $status
