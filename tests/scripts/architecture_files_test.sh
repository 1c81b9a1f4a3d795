#!/usr/bin/env bash
# docs/architecture.md's table of each folder's files lists every source
# file of the programs (a header with its .cpp as one entry, a .cpp without
# a header alone), and no file that is gone.
# Usage: architecture_files_test.sh SOURCE_DIR
set -euo pipefail
cd "$1"
command -v python3 >/dev/null ||
  { echo "python3 is not installed (scripts/install-deps tests installs it)"; exit 1; }
python3 - <<'PY'
import os, re, sys

sources = []
for top in ("device", "diagnostics", "events", "files", "front", "input", "pages", "panel",
            "profiles", "tools"):
    for folder, _, names in os.walk(top):
        sources += [os.path.join(folder, n) for n in names if n.endswith((".h", ".cpp"))]
units = {f for f in sources if not (f.endswith(".cpp") and f[:-4] + ".h" in sources)}
if not units:
    sys.exit("no source files found")

doc = open("docs/architecture.md", encoding="utf-8").read()
start = doc.index("## Each folder's files")
section = doc[start:doc.index("\n## ", start + 1)]
listed, folder = set(), None
for line in section.splitlines():
    heading = re.match(r"### `(.+)/`", line)
    if heading:
        folder = heading.group(1)
    row = re.match(r"\| `([^`]+)` \|", line)
    if row and folder:
        listed.add(folder + "/" + row.group(1))

missing, gone = sorted(units - listed), sorted(listed - units)
for f in missing:
    print("not in docs/architecture.md's table of files:", f)
for f in gone:
    print("in docs/architecture.md's table of files, but gone:", f)
if missing or gone:
    sys.exit(1)
print(f"docs/architecture.md lists all {len(units)} source files")
PY
