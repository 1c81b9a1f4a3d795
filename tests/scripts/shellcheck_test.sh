#!/usr/bin/env bash
# Every shell script of the tree passes shellcheck at its default level.
# The scripts are found, not listed: files that end in .sh or whose first
# line starts a shell (#! with sh, bash or dash), among the files git knows
# (kept or new, not ignored) or, in a tree without git, among all files but
# the build folders.
# Usage: shellcheck_test.sh SOURCE_DIR
set -euo pipefail
top=$(cd "$1" && pwd)
cd "$top"
command -v shellcheck >/dev/null ||
  { echo "shellcheck is not installed (scripts/install-deps tests installs it)"; exit 1; }

if [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$top" ]; then
  files=$(git ls-files --cached --others --exclude-standard)
else
  files=$(find . \( -path ./.git -o -path './build*' -o -path ./.cache \) -prune -o -type f -print)
fi

scripts=()
while IFS= read -r file; do
  [ -f "$file" ] || continue  # gone from the folder, not yet from git's index
  case "$file" in
    *.sh) scripts+=("$file") ;;
    *) if head -n 1 "$file" | grep -qE '^#!.*\b(sh|bash|dash)\b'; then scripts+=("$file"); fi ;;
  esac
done <<<"$files"
# Finding none means the search is broken, not that all is well.
[ ${#scripts[@]} -gt 0 ] || { echo "no shell scripts found in $top"; exit 1; }

if shellcheck "${scripts[@]}"; then
  echo "shellcheck: ${#scripts[@]} scripts, nothing reported"
else
  echo "shellcheck reported the above in ${#scripts[@]} scripts"
  exit 1
fi
