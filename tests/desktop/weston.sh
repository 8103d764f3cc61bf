# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the Wayland tests: a private weston on its headless backend, with a plain magenta desktop and no
# panel, and the program started on it. The caller defines fail MESSAGE, which must not return.

weston_background='#ff00ff'
weston_work=$(mktemp -d)
weston_pid=
program_pid=

stop_weston() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null && wait "$program_pid" 2>/dev/null
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
  rm -rf "$weston_work"
}
trap stop_weston EXIT

# start_weston: starts weston with its own runtime folder and socket; skips the test (status 77) if it cannot.
start_weston() {
  command -v weston >/dev/null || { echo "SKIP: weston is not installed"; exit 77; }
  export XDG_RUNTIME_DIR=$weston_work/runtime
  mkdir -m 0700 "$XDG_RUNTIME_DIR"
  cat >"$weston_work/weston.ini" <<INI
[core]
idle-time=0
[shell]
background-color=0xff${weston_background#\#}
panel-position=none
INI
  local socket=tavrolin-test t
  weston --backend=headless-backend.so --use-pixman --debug --socket="$socket" --width=1024 --height=768 \
    --config="$weston_work/weston.ini" >"$weston_work/weston.log" 2>&1 &
  weston_pid=$!
  for ((t = 0; t < 100; ++t)); do
    [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
    kill -0 "$weston_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -S "$XDG_RUNTIME_DIR/$socket" ]; then
    echo "SKIP: weston could not start:"
    tail -n 5 "$weston_work/weston.log"
    exit 77
  fi
  export WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland
  unset DISPLAY
}

# start_program PROGRAM: starts the program on the compositor.
start_program() {
  "$1" >"$weston_work/program.log" 2>&1 &
  program_pid=$!
}

# program_view SECONDS: waits until the compositor shows the program's window and prints the scene graph's
# lines on it, from "View … top-level window 'Form1' …" to the next view or layer.
program_view() {
  local t view
  for ((t = 0; t < $1 * 10; ++t)); do
    view=$(timeout 5 weston-debug scene-graph 2>/dev/null |
      sed -n "/top-level window 'Form1'/,/^\t*\(View\|Layer\) /p" | sed '$d')
    [ -n "$view" ] && { echo "$view"; return 0; }
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended: $(cat "$weston_work/program.log")"
    sleep 0.1
  done
  return 1
}
