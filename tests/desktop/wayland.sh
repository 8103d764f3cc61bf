#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# wayland.sh PROGRAM CHECKER: the program on weston shows its whole window, with the desktop showing through its
# cut corners. The last screenshot stays as wayland.png in the current folder.
set -uo pipefail
here=$(dirname "$0")
fail() { echo "FAIL: $*" >&2; exit 1; }
source "$here/weston.sh"
program=$1
checker=$2
saved=$PWD/wayland.png

start_weston
start_program "$program"
view=$(program_view 20) || fail "weston shows no window of the program"
# position: (LEFT, TOP) -> (RIGHT, BOTTOM)
read -r left top < <(sed -n 's/^\s*position: (\(-\?[0-9]*\), \(-\?[0-9]*\)).*/\1 \2/p' <<<"$view")
[ -n "${left:-}" ] || fail "no position in the scene graph: $view"

# The first frames may still be on their way: a few screenshots, until one shows the painted window.
mkdir "$weston_work/shots"
for ((attempt = 1; attempt <= 20; ++attempt)); do
  rm -f "$weston_work"/shots/*.png
  (cd "$weston_work/shots" && weston-screenshooter) || fail "weston-screenshooter failed"
  shot=$(ls "$weston_work"/shots/wayland-screenshot-*.png 2>/dev/null | head -n 1)
  [ -n "$shot" ] || fail "weston-screenshooter wrote no screenshot"
  cp "$shot" "$saved"
  if QT_QPA_PLATFORM=offscreen "$checker" "$shot" "$left" "$top" "$weston_background" 2>"$weston_work/check.log"
  then
    echo "PASS"
    exit 0
  fi
  sleep 0.5
done
cat "$weston_work/check.log" >&2
fail "the screenshot ($saved) does not show the window whole"
