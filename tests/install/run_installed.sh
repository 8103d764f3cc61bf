#!/usr/bin/env bash
# Starts PROGRAM on the current X display, waits for its window "Form1" to be viewable at
# (120, 40) with size 393 x 612, presses Escape and expects the program to exit with status 0.
#   run_installed.sh PROGRAM
set -uo pipefail
program=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
source "$(dirname "$0")/../lib/program.sh"

runtime=$(mktemp -d)
export XDG_RUNTIME_DIR=$runtime
"$program" &
pid=$!
trap 'kill -9 $pid 2>/dev/null; rm -rf "$runtime"' EXIT

wid=$(find_window 30)
[ -n "$wid" ] || fail "no visible window named Form1 within 30 s"
info=$(xwininfo -id "$wid")
for line in 'Map State: IsViewable' 'Width: 393' 'Height: 612' 'Absolute upper-left X:  120' 'Absolute upper-left Y:  40'; do
  grep -qF "$line" <<<"$info" || { echo "$info"; fail "window is not as expected: no '$line'"; }
done

close_with_escape "$pid" "$wid" 10
[ "$status" -eq 0 ] || fail "the program exited with status $status"
echo "window $wid shown and closed by Escape, exit status 0"
