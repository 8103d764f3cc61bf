#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# run-fuzzer.sh FUZZER SEEDS SECONDS OUT [--seed=FILE]... [LIBFUZZER_FLAG]...
# One bounded libFuzzer run with a fixed seed. The fuzzer works on a scratch
# copy of the seed corpus, so the source tree never changes. The full log goes
# to OUT.log, findings to OUT-findings/, and "EXECUTIONS FINDINGS" to
# OUT.result for scripts/test.sh to add up.
set -uo pipefail
fuzzer=$1 seeds=$2 seconds=$3 out=$4
shift 4
name=$(basename "$fuzzer")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -R "$seeds"/. "$work"/
flags=()
for arg in "$@"; do
  case $arg in
    --seed=*) cp "${arg#--seed=}" "$work"/ ;;
    *) flags+=("$arg") ;;
  esac
done
rm -rf "$out-findings" "$out.result"
mkdir -p "$out-findings"

"$fuzzer" -seed=1 -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix="$out-findings/" "${flags[@]}" "$work" >"$out.log" 2>&1
status=$?

# "Done N runs" closes a run that ended on time; after a finding only the
# final statistics are there.
runs=$(sed -n 's/^Done \([0-9]*\) runs.*/\1/p' "$out.log" | tail -n 1)
[ -n "$runs" ] || runs=$(sed -n 's/^stat::number_of_executed_units: *\([0-9]*\).*/\1/p' "$out.log" | tail -n 1)
[ -n "$runs" ] || runs=0
findings=$(find "$out-findings" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
if [ "$status" -ne 0 ] && [ "$findings" -eq 0 ]; then
  findings=1 # the fuzzer died without saving its input (e.g. it could not start)
fi
echo "$runs $findings" >"$out.result"

echo "fuzz $name: $runs executions, $findings findings ($seconds s, seed 1, log $out.log)"
if [ "$findings" -ne 0 ]; then
  echo "---- last lines of the log ----"
  tail -n 60 "$out.log"
  find "$out-findings" -type f -printf 'finding saved: %p\n'
  exit 1
fi
