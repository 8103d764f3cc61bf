#!/usr/bin/env bash
# shape-refused.sh PROGRAM SHIM WINDOW_PROBE SCREEN_COLOUR
# Run inside scripts/with-xvfb.sh. Starts the real PROGRAM with SHIM
# preloaded, so that the X server seems to have no SHAPE extension, and checks
# that the window still opens at its place and size (square, since nothing can
# cut its corners), answers clicks, and closes on Escape.
set -uo pipefail
program=$1 shim=$2 probe=$3 screen_colour=$4
source "$(dirname "$0")/../lib/program.sh"

# The preload comes after the sanitizer runtime in a sanitizer build.
ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0 LD_PRELOAD=$shim "$program" &
pid=$!
fail() {
  echo "shape refused: $*"
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  exit 1
}

window=$(find_window 60)
[ -n "$window" ] || fail "the window did not appear"
sleep 1
read -r x y width height shaped < <("$probe" "$window") || fail "cannot read the window"
echo "shape refused: window at ($x, $y), $width x $height, shaped=$shaped"
[ "$shaped" = 0 ] || fail "the window is shaped: SHAPE was not hidden from the program"
[ "$x $y $width $height" = "120 40 393 612" ] || fail "the window is not at (120, 40) with size 393 x 612"
# Its top-left corner, which the outline would have cut, is the window's own white.
"$screen_colour" 120 40 1 1 FFFFFF || fail "the window's corner does not show"

# 7 , 5 then Проверка: a verdict in red or green shows that the clicks arrive.
xdotool mousemove 169 448 click 1 mousemove 241 568 click 1 mousemove 241 488 click 1 \
  mousemove 192 248 click 1 || fail "xdotool could not click"
wait_for_colour 10 "$screen_colour" 248 228 137 36 FF0000 008000 || fail "no verdict after the clicks"

close_with_escape "$pid" "$window" 10
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "shape refused: the square window worked and closed on Escape"
