#!/bin/sh
# A Windows program of ours is a 32-bit GUI program that needs no DLL beside
# it: every DLL it imports is one of the system's (in the system folder of a
# fresh wine prefix).
#   system_dlls_only_test.sh WINE_ENV OBJDUMP PROGRAM.exe SUBSYSTEM
# SUBSYSTEM is "Windows GUI" or "Windows CUI".
set -u
wine_env="$1"
objdump="$2"
program="$3"
subsystem="$4"
system=$("$wine_env" prefix)/drive_c/windows/system32
failed=0

headers=$("$objdump" -p "$program") || { echo "objdump cannot read $program"; exit 1; }
echo "$headers" | grep -q "file format pei-i386" || { echo "not a 32-bit Windows program"; failed=1; }
echo "$headers" | grep -q "^Subsystem.*($subsystem)" || { echo "not a $subsystem program"; failed=1; }

dlls=$(echo "$headers" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr -d '\r')
[ -n "$dlls" ] || { echo "no imports found: objdump's output changed?"; exit 1; }
for dll in $dlls; do
  if [ -z "$(find "$system" -maxdepth 1 -iname "$dll" -print -quit)" ]; then
    echo "imports $dll, which is no system DLL"
    failed=1
  fi
done
[ $failed -eq 0 ] && echo "imports only system DLLs: $(echo "$dlls" | paste -s -d ' ')"
exit $failed
