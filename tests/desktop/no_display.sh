#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# no_display.sh PROGRAM: started with nothing that names a display, the program says so in one line and exits
# with status 1; a display that cannot be opened, or a platform chosen in the environment, is still Qt's to
# handle. Qt's own command-line options never reach Qt.
set -uo pipefail
program=$1
hint='tavrolin: no display to open: set DISPLAY or WAYLAND_DISPLAY'
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
ulimit -c 0  # Qt's own handling aborts; no core files from the cases that reach it
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# run NAME [VAR=VALUE...] [-- ARGUMENTS]: runs the program with a clean display environment plus the given
# variables and command-line arguments.
run() {
  local name=$1 settings=()
  shift
  while [ $# -gt 0 ] && [ "$1" != -- ]; do settings+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${settings[@]}" "$program" "$@" \
    >"$work/$name.out" 2>"$work/$name.err"
}

# Cases with no display named (Qt takes an empty variable for an unset one): the name and the environment.
while read -r name setting; do
  run "$name" $setting
  status=$?
  [ "$status" -eq 1 ] || fail "$name: exit status $status, expected 1"
  [ "$(cat "$work/$name.err")" = "$hint" ] || fail "$name: stderr was: $(cat "$work/$name.err")"
  [ -s "$work/$name.out" ] && fail "$name: stdout was: $(cat "$work/$name.out")"
done <<'CASES'
nothing_set
all_empty DISPLAY= WAYLAND_DISPLAY= QT_QPA_PLATFORM=
platform_on_command_line -- -platform xcb
CASES

# Cases that are Qt's: the name, the environment and arguments, and what Qt says.
while IFS='|' read -r name setting qt_says; do
  run "$name" $setting 2>/dev/null  # the shell's note that Qt aborted
  status=$?
  grep -qF "$hint" "$work/$name.err" && fail "$name: the program gave the no-display hint"
  grep -qF "$qt_says" "$work/$name.err" || fail "$name: stderr lacks Qt's \"$qt_says\": $(cat "$work/$name.err")"
  [ "$status" -ne 0 ] || fail "$name: exit status 0"
done <<'CASES'
display_without_server|DISPLAY=:1023|could not connect to display
xcb_chosen|QT_QPA_PLATFORM=xcb|could not connect to display
wayland_chosen|QT_QPA_PLATFORM=wayland|Failed to create wl_display
CASES

# The offscreen platform needs no display: the program starts and keeps running until it is closed.
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen "$program" >"$work/offscreen.out" 2>"$work/offscreen.err" &
pid=$!
sleep 2
kill -0 "$pid" 2>/dev/null || fail "offscreen: the program ended: $(cat "$work/offscreen.err")"
grep -qF "$hint" "$work/offscreen.err" && fail "offscreen: the program gave the no-display hint"

[ "$failures" -eq 0 ] && echo "PASS"
exit $((failures > 0))
