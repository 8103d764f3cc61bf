#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Set-up, then every test: the Windows builds (64-bit and 32-bit) under Wine,
# the WebAssembly build and its web page, the normal build, the sanitizer build
# and the fuzzers. With --quick: set-up, the normal build and only its engine,
# picture and offscreen window tests (the "quick" test preset).
set -euo pipefail
cd "$(dirname "$0")/.."
quick=false
case "${1-}" in
  --quick) quick=true ;;
  "") ;;
  *) echo "usage: scripts/test.sh [--quick]" >&2; exit 2 ;;
esac
bash scripts/setup.sh test
jobs=$(nproc)

if $quick; then
  cmake --preset default
  cmake --build --preset default -j "$jobs"
  exec ctest --preset quick
fi
# Every ctest summary goes here too, for the totals at the end.
summaries=$(mktemp)
trap 'rm -f "$summaries"' EXIT

# The Windows programs first, run under Wine: the normal build's end-to-end
# tests drive the Win32 window too, in the Wine prefix that this build makes.
cmake --preset windows
cmake --build --preset windows -j "$jobs"
ctest --preset windows | tee -a "$summaries"

# The same program for 32-bit Windows under wine32, with the checks of its binary: after the 64-bit build, whose
# program its screen reader's client reads too, and before the normal build, which drives it as well.
cmake --preset windows-x86
cmake --build --preset windows-x86 -j "$jobs"
ctest --preset windows-x86 | tee -a "$summaries"

# The engine in WebAssembly under node, and the web page in Chromium and Firefox; before the normal build,
# whose e2e.side_by_side.web compares this build's page with the Qt window.
cmake --preset emscripten
cmake --build --preset emscripten -j "$jobs"
ctest --preset emscripten | tee -a "$summaries"

cmake --preset default
cmake --build --preset default -j "$jobs"
ctest --preset default | tee -a "$summaries"

# The whole suite again with AddressSanitizer and UndefinedBehaviorSanitizer.
cmake --preset asan
cmake --build --preset asan -j "$jobs"
ctest --preset asan | tee -a "$summaries"

# The fuzzers: a bounded run of each with a fixed seed. A finding fails the
# run, but only after the totals are printed.
cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs"
rm -f build-fuzz/tests/fuzz/*.result
fuzz_status=0
ctest --preset fuzz | tee -a "$summaries" || fuzz_status=$?
executions=0 findings=0
for result in build-fuzz/tests/fuzz/*.result; do
  [ -e "$result" ] || continue
  read -r n f <"$result"
  executions=$((executions + n)) findings=$((findings + f))
done
echo "fuzz executions: $executions"
echo "fuzz findings: $findings"
[ "$findings" -eq 0 ] || fuzz_status=1
# One closing line over the six builds: "N tests failed out of M" from each summary.
read -r failed total < <(sed -n 's/.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*/\1 \2/p' "$summaries" |
  awk '{ f += $1; t += $2 } END { print f + 0, t + 0 }')
echo "builds: $((total - failed)) passed, $failed failed"
exit "$fuzz_status"
