#!/usr/bin/env bash
# Every C++ file of the tree is laid out as .clang-format says: clang-format
# --dry-run reports nothing. The files are found as the shell scripts are:
# among the files git knows (kept or new, not ignored) or, in a tree without
# git, among all files but the build folders.
# Usage: format_test.sh SOURCE_DIR
set -euo pipefail
top=$(cd "$1" && pwd)
cd "$top"
command -v clang-format >/dev/null ||
  { echo "clang-format is not installed (scripts/install-deps tests installs it)"; exit 1; }

if [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$top" ]; then
  files=$(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
else
  files=$(find . \( -path ./.git -o -path './build*' -o -path ./.cache \) -prune -o \
    -type f \( -name '*.cpp' -o -name '*.h' \) -print)
fi

sources=()
while IFS= read -r file; do
  [ -f "$file" ] && sources+=("$file")
done <<<"$files"
[ ${#sources[@]} -gt 0 ] || { echo "no C++ files found in $top"; exit 1; }

if clang-format --dry-run --Werror "${sources[@]}"; then
  echo "clang-format: ${#sources[@]} files, nothing reported"
else
  echo "clang-format would change the above; run: clang-format -i FILE"
  exit 1
fi
