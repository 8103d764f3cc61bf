#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# wayland_app_id.sh PROGRAM DESKTOP_FILE: on Wayland the program's window carries the desktop entry's name
# (its file name without .desktop) as its app_id, which is how a dock ties the window to the entry. The program
# starts the way a Wayland session starts it, with WAYLAND_DISPLAY alone choosing the platform.
set -uo pipefail
here=$(dirname "$0")
fail() { echo "FAIL: $*" >&2; exit 1; }
source "$here/weston.sh"
program=$1
expected=$(basename "$2" .desktop)

start_weston
unset QT_QPA_PLATFORM
start_program "$program"
view=$(program_view 20) || fail "weston shows no window of the program"
# View 0 (role xdg_toplevel, PID …, surface ID …, top-level window 'Form1' of APP_ID, 0x…):
app_id=$(sed -n "s/.*top-level window 'Form1' of \([^,]*\), .*/\1/p" <<<"$view")
[ "$app_id" = "$expected" ] || fail "the window's app_id is \"$app_id\", the desktop file's name \"$expected\": $view"
echo "PASS: app_id $app_id"
