#!/usr/bin/env bash
# clicks-under-memcheck.sh PROGRAM SUPPRESSIONS LOG SCREEN_COLOUR [CLICKS]
# Run inside scripts/with-xvfb.sh. Starts PROGRAM under valgrind's memcheck,
# clicks the window's keys CLICKS times (300 by default) in a fixed
# pseudo-random order at their screen positions, ends with a check, and
# presses Escape. Passes when the verdict showed up (so the clicks arrived) and
# the program ended by itself with no invalid access and no definite leak
# outside the named suppressions.
set -uo pipefail
program=$1 suppressions=$2 log=$3 screen_colour=$4 clicks=${5:-300}
source "$(dirname "$0")/../lib/program.sh"
verdict_line=(248 228 137 36) # L_ver on the screen
red_or_green=(FF0000 008000)

# Centres of the keys in screen pixels: the window stands at (120, 40), each
# key at its place in the layout. "Выход" is left out: it would end the run.
keys=(
  "440 248"                      # Далее
  "192 248"                      # Проверка
  "169 448" "241 448" "313 448"  # 7 8 9
  "169 488" "241 488" "313 488"  # 4 5 6
  "169 528" "241 528" "313 528"  # 1 2 3
  "169 568" "241 568" "313 568"  # 0 , BSpase
)

valgrind --tool=memcheck --error-exitcode=99 --leak-check=full --show-leak-kinds=definite \
  --errors-for-leak-kinds=definite --num-callers=40 --gen-suppressions=all \
  --child-silent-after-fork=yes \
  --suppressions="$suppressions" --log-file="$log" "$program" &
pid=$!

fail() {
  echo "memcheck: $*"
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  exit 1
}

# Valgrind makes the start slow; wait for the window to be mapped.
window=$(find_window 180)
[ -n "$window" ] || fail "the window did not appear"
sleep 2
"$screen_colour" "${verdict_line[@]}" "${red_or_green[@]}" && fail "the verdict line is not blank at start"

RANDOM=1 # the same clicks on every run
for ((i = 0; i < clicks; i += 25)); do
  batch=()
  for ((j = i; j < i + 25 && j < clicks; ++j)); do
    batch+=(mousemove ${keys[RANDOM % ${#keys[@]}]} click 1)
  done
  xdotool "${batch[@]}" || fail "xdotool could not click"
  sleep 0.3 # lets the slowed program keep up
done

# Проверка last: the verdict it shows proves that the clicks got through.
xdotool mousemove 192 248 click 1 || fail "xdotool could not click"
wait_for_colour 120 "$screen_colour" "${verdict_line[@]}" "${red_or_green[@]}" ||
  fail "no verdict on the screen 120 s after the last click"

close_with_escape "$pid" "$window" 60

grep -E 'ERROR SUMMARY|definitely lost|indirectly lost|possibly lost|suppressed:' "$log" | sed 's/^==[0-9]*== /memcheck: /'
case $status in
  0) echo "memcheck: $clicks clicks and Escape: no invalid access, no definite leak" ;;
  99) echo "memcheck: errors found (full log: $log)"; grep -v '^{\|^}\|^   ' "$log" | tail -n 150; exit 1 ;;
  *) echo "memcheck: the program ended with status $status (full log: $log)"; tail -n 60 "$log"; exit 1 ;;
esac
