# Sourced by the shell tests that drive the real program on an X display.
# The caller defines fail MESSAGE, which must not return.

# find_window SECONDS: prints the id of the program's visible window "Form1".
find_window() {
  timeout "$1" xdotool search --sync --onlyvisible --name '^Form1$' 2>/dev/null | head -n 1
}

# wait_for_colour SECONDS SCREEN_COLOUR X Y W H COLOUR...: waits until the
# screen rectangle shows one of the colours (SCREEN_COLOUR is the probe tool).
wait_for_colour() {
  local seconds=$1 t
  shift
  for ((t = 0; t < seconds * 10; ++t)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# close_with_escape PID WINDOW SECONDS: presses Escape and waits up to SECONDS
# for PID to end; leaves its exit status in $status.
close_with_escape() {
  local pid=$1 window=$2 seconds=$3 t
  xdotool mousemove 300 300 windowfocus --sync "$window" key Escape || fail "xdotool could not press Escape"
  for ((t = 0; t < seconds * 10; ++t)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "the program was still running $seconds s after Escape"
  wait "$pid"
  status=$?
}
