#!/usr/bin/env bash
# Set-up, then every test: the normal build, the sanitizer build and the fuzzers.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)

cmake --preset default
cmake --build --preset default -j "$jobs"
ctest --preset default

# The whole suite again with AddressSanitizer and UndefinedBehaviorSanitizer.
cmake --preset asan
cmake --build --preset asan -j "$jobs"
ctest --preset asan

# The fuzzers: a bounded run of each with a fixed seed. A finding fails the
# run, but only after the totals are printed.
cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs"
rm -f build-fuzz/tests/fuzz/*.result
fuzz_status=0
ctest --preset fuzz || fuzz_status=$?
executions=0 findings=0
for result in build-fuzz/tests/fuzz/*.result; do
  [ -e "$result" ] || continue
  read -r n f <"$result"
  executions=$((executions + n)) findings=$((findings + f))
done
echo "fuzz executions: $executions"
echo "fuzz findings: $findings"
[ "$findings" -eq 0 ] || fuzz_status=1
exit "$fuzz_status"
