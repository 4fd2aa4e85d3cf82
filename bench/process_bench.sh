#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Whole-process figures of the game beside a bare Qt window, on Xvfb under
# Openbox, every figure a median with its spread (lowest–highest):
#   start to the name dialog's first painted frame (XDamage, bench_first_frame),
#   CPU time to that frame, resident memory 6 s after start and its peak up to
#   then; game and bare window started in turn, RUNS times each;
#   CPU (share of one core, all threads) and wake-ups per second (context
#   switches of all threads) with the name dialog up, with the menu panel
#   sliding out and back, with no dialog and the pointer away, with the about
#   box scrolling, and during a question with the countdown running.
# Usage: bench/process_bench.sh GAME BARE_WINDOW FIRST_FRAME_PROBE [WIDTHxHEIGHT]
# RUNS (environment, default 7) sets how many starts of each are measured.
# PANEL_ONLY=1 (environment) measures the menu panel's slides alone and prints
# only their row: no starts, no other activity.
set -euo pipefail
game=$(realpath "$1")
bare=$(realpath "$2")
probe=$(realpath "$3")
size=${4:-1024x768}
runs=${RUNS:-7}
. "$(dirname "$0")/../tests/e2e/desktop.sh"

name_title="Замена имени"

# "median (lowest–highest)" of the numbers on stdin, with printf format $1.
spread() {
  sort -g | awk -v f="$1" '{a[NR] = $1} END {
    m = NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2
    printf f " (" f "–" f ")", m, a[1], a[NR]}'
}
median() { sort -g | awk '{a[NR] = $1} END {print NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

# Scheduler time of all live threads of a process in ns, and their wake-ups:
# the times a thread went to sleep and was woken (voluntary context switches;
# being preempted by other work on the machine is no wake-up).
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%.0f", s}'; }
switches() {
  cat /proc/"$1"/task/*/status 2>/dev/null |
    awk '/^voluntary_ctxt_switches/ {s += $2} END {print s + 0}'
}

# measure PID SECONDS [ACTION]: "cpu% wakeups/s" of PID over the seconds given
# (ACTION, when given, is run at the start and its time counts).
measure() {
  local pid=$1 secs=$2 c0 s0 c1 s1 x0 x1
  c0=$(cpu_ns "$pid"); s0=$(switches "$pid"); x0=$(cpu_ns "$E2E_XVFB")
  local t0; t0=$(date +%s%N)
  if [ $# -gt 2 ]; then "${@:3}"; fi
  local left; left=$(awk -v t0="$t0" -v now="$(date +%s%N)" -v s="$secs" 'BEGIN {l = s - (now - t0) / 1e9; print (l > 0 ? l : 0)}')
  sleep "$left"
  c1=$(cpu_ns "$pid"); s1=$(switches "$pid"); x1=$(cpu_ns "$E2E_XVFB")
  awk -v c=$((c1 - c0)) -v s=$((s1 - s0)) -v x=$((x1 - x0)) -v t="$secs" \
    'BEGIN {printf "%.3f %.1f %.3f\n", 100 * c / 1e9 / t, s / t, 100 * x / 1e9 / t}'
}
# windows PID COUNT SECONDS: COUNT measurements in a row, one line each.
windows() { local i; for i in $(seq "$3"); do measure "$1" "$2"; done; }
# "cpu% (spread), wake-ups/s (spread)" of measurement lines on stdin.
summarise() {
  local lines; lines=$(cat)
  printf '%s %% of a core, %s wake-ups/s (X server %s %%)' \
    "$(awk '{print $1}' <<<"$lines" | spread %.2f)" \
    "$(awk '{print $2}' <<<"$lines" | spread %.0f)" \
    "$(awk '{print $3}' <<<"$lines" | median)"
}

e2e_start_desktop "$size"
width=${size%x*}; height=${size#*x}

# Start, CPU and memory: game and bare window in turn.
: >"$E2E_HOME/game.runs"; : >"$E2E_HOME/bare.runs"
panel_only=${PANEL_ONLY:-0}
[ "$panel_only" = 1 ] && runs=0
for _ in $(seq "$runs"); do
  rm -rf "$XDG_DATA_HOME/Kvizarion"
  "$probe" "$name_title" 6 "$game" >>"$E2E_HOME/game.runs" 2>/dev/null || echo "game: no frame" >&2
  "$probe" "bare window" 6 "$bare" >>"$E2E_HOME/bare.runs" 2>/dev/null || echo "bare: no frame" >&2
done

# Activity of one game run.
rm -rf "$XDG_DATA_HOME/Kvizarion"
e2e_start_game "$game"
e2e_window "$name_title" >/dev/null || e2e_fail "the name dialog did not appear"
xdotool mousemove 10 10
sleep 3 # the splash is gone
idle_name=$(windows "$E2E_GAME" 5 2 | summarise)
xdotool type --delay 20 Bench; xdotool key Return
sleep 4 # the menu shows itself to the new player, then slides back

# The panel: the pointer onto the strip of it that shows at the right edge,
# then far to the left, five times; each slide takes half a second.
scale=$(awk -v w="$width" -v h="$height" 'BEGIN {s = w / 800; if (h / 600 < s) s = h / 600; print s}')
strip_x=$(awk -v w="$width" -v s="$scale" 'BEGIN {printf "%d", (w - 800 * s) / 2 + 797 * s}')
away_x=$(awk -v w="$width" -v s="$scale" 'BEGIN {printf "%d", (w - 800 * s) / 2 + 100 * s}')
mid_y=$((height / 2))
panel=$(for _ in $(seq 5); do
  measure "$E2E_GAME" 0.6 xdotool mousemove "$strip_x" "$mid_y"
  sleep 0.3
  measure "$E2E_GAME" 0.6 xdotool mousemove "$away_x" "$mid_y"
  sleep 0.3
done | summarise)
if [ "$panel_only" = 1 ]; then
  printf '| activity | game |\n|---|---|\n'
  printf '| menu panel sliding out and back (10 windows of 0.6 s, each a slide of 0.5 s) | %s |\n' "$panel"
  exit 0
fi
xdotool mousemove 10 10; sleep 1
idle_none=$(windows "$E2E_GAME" 5 2 | summarise)
# The about box from the menu's «?» (F1 is the help): the panel out, then a
# click on the «?» at (545 + 183 + 16, 2 + 12) of the stage.
about_x=$(awk -v w="$width" -v s="$scale" 'BEGIN {printf "%d", (w - 800 * s) / 2 + 744 * s}')
about_y=$(awk -v h="$height" -v s="$scale" 'BEGIN {printf "%d", (h - 600 * s) / 2 + 14 * s}')
xdotool mousemove "$strip_x" "$mid_y"; sleep 1
xdotool mousemove "$about_x" "$about_y"; sleep 0.3
xdotool click 1; sleep 0.5
xdotool mousemove 10 10; sleep 1
about=$(windows "$E2E_GAME" 6 5 | summarise)
xdotool key Escape; sleep 0.5
xdotool key F2; sleep 1.5
question=$(windows "$E2E_GAME" 5 2 | summarise)
"$bare" >/dev/null 2>&1 & bare_pid=$!
sleep 2
idle_bare=$(windows "$bare_pid" 5 2 | summarise)
kill $bare_pid; wait $bare_pid 2>/dev/null || true

col() { awk -v c="$1" -v d="${2:-1}" '{print $c / d}' "$E2E_HOME/$3.runs"; }
ratio() { awk -v a="$(col "$1" "$2" game | median)" -v b="$(col "$1" "$2" bare | median)" 'BEGIN {printf "%.2f×", a / b}'; }
row() { # label column divisor format
  printf '| %s | %s | %s | %s |\n' "$1" "$(col "$2" "$3" game | spread "$4")" "$(col "$2" "$3" bare | spread "$4")" \
    "$(ratio "$2" "$3")"
}
echo "Whole process on Xvfb $size under Openbox, $runs starts each in turn (this machine: $(nproc) cores, $(awk '/model name/ {$1=$2=$3=""; print; exit}' /proc/cpuinfo | xargs))"
printf '| figure | game | bare window | game / bare (medians) |\n|---|---|---|---|\n'
row "start to the name dialog's first painted frame, ms" 1 1 %.0f
row "start to that window mapped, ms" 2 1 %.0f
row "CPU time to the first frame, ms" 3 1 %.0f
row "resident memory 6 s after start, MiB" 4 1024 %.1f
row "peak resident memory up to then, MiB" 5 1024 %.1f
printf '| peak above the 6 s figure, MiB | %s | %s | — |\n' \
  "$(awk '{print ($5 - $4) / 1024}' "$E2E_HOME/game.runs" | spread %.1f)" \
  "$(awk '{print ($5 - $4) / 1024}' "$E2E_HOME/bare.runs" | spread %.1f)"
echo
printf '| activity | game | bare window idle |\n|---|---|---|\n'
printf '| idle, name dialog up (5 × 2 s) | %s | %s |\n' "$idle_name" "$idle_bare"
printf '| menu panel sliding out and back (10 windows of 0.6 s, each a slide of 0.5 s) | %s | — |\n' "$panel"
printf '| idle, no dialog, pointer away (5 × 2 s) | %s | — |\n' "$idle_none"
printf '| about box scrolling (6 × 5 s) | %s | — |\n' "$about"
printf '| a question, countdown running (5 × 2 s) | %s | — |\n' "$question"
