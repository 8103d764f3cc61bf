#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# spdx_lines.sh SOURCE_DIR: every source file of the tree names its licence in an
# SPDX line near its top. Binary assets, generated pictures, fuzz seeds, JSON
# (which has no comments) and the documents shipped for people to read carry none.
set -uo pipefail
src=$1
cd "$src" || exit 1
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files)
else
  mapfile -t files < <(find . -path ./build\* -prune -o -type f -print | sed 's|^\./||')
fi
missing=0 checked=0
for f in "${files[@]}"; do
  case $f in
    tests/fuzz/corpus/* | *.jpg | *.png | *.ico | *.svg | *.json | *.md | LICENSE | dist/changelog | dist/copyright | dist/windows/README.txt.in) continue ;;
    *.cpp | *.h | *.rc | *.nsi | *.cmake | CMakeLists.txt | */CMakeLists.txt | *.sh | *.py | *.supp | *.desktop | *.dict | *.in | *.manifest | \
      .ci/run | .clang-format | .gitignore) ;;
    *) continue ;;
  esac
  [ -f "$f" ] || continue
  checked=$((checked + 1))
  head -n 3 "$f" | grep -q 'SPDX-License-Identifier: ' || { echo "no SPDX line: $f"; missing=$((missing + 1)); }
done
echo "spdx: $checked files checked, $missing without an SPDX line"
[ "$missing" -eq 0 ]
