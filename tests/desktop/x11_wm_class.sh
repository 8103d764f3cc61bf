#!/usr/bin/env bash
# x11_wm_class.sh PROGRAM DESKTOP_FILE: on X11 the class in the program's WM_CLASS is the desktop entry's
# StartupWMClass, so that a dock ties the window to the entry. Run under scripts/with-xvfb.sh.
set -uo pipefail
here=$(dirname "$0")
source "$here/../lib/program.sh"
source "$here/desktop_entry.sh"
program=$1
entry=$2
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

expected=$(entry_key "$entry" StartupWMClass)
[ -n "$expected" ] || fail "$entry names no StartupWMClass"
"$program" &
pid=$!
window=$(find_window 20) && [ -n "$window" ] || fail "the program showed no window"
# WM_CLASS(STRING) = "instance", "class"
wm_class=$(xprop -id "$window" WM_CLASS) || fail "xprop could not read WM_CLASS"
class=$(sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p' <<<"$wm_class")
[ "$class" = "$expected" ] || fail "$wm_class: the class is \"$class\", the entry's StartupWMClass \"$expected\""
echo "PASS: $wm_class"
