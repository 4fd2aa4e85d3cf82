#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Whole-process figures of the game beside a bare Qt window, on Xvfb:
#   start to window mapped (median of 7 starts), CPU time to then, peak
#   resident memory, and idle CPU and wake-ups per second (all threads) with
#   the name dialog up, with no dialog, with the about box open, and during a
#   question (countdown running).
# Usage: bench/process_bench.sh GAME BARE_WINDOW [WIDTHxHEIGHT]
set -euo pipefail
game=$(realpath "$1")
bare=$(realpath "$2")
size=${3:-1024x768}
. "$(dirname "$0")/../tests/e2e/desktop.sh"
hz=$(getconf CLK_TCK)

# Visible windows of the process whose title is $2 (any title when empty).
mapped() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
    [ -z "$2" ] && return 0
    [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$2" ] && return 0
  done
  return 1
}
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
switches() {
  local total=0 t v n
  for t in /proc/"$1"/task/*; do
    v=$(awk '/^voluntary_ctxt_switches/ {print $2}' "$t/status" 2>/dev/null || echo 0)
    n=$(awk '/^nonvoluntary_ctxt_switches/ {print $2}' "$t/status" 2>/dev/null || echo 0)
    total=$((total + v + n))
  done
  echo $total
}
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

# start BINARY TITLE: prints "ms cpu_ms" at the moment the window is mapped.
start_once() {
  local t0 pid
  t0=$(date +%s%N)
  "$1" >/dev/null 2>&1 &
  pid=$!
  until mapped "$pid" "$2"; do sleep 0.002; done
  local ms=$(( ($(date +%s%N) - t0) / 1000000 ))
  local cpu=$(( $(cpu_ticks $pid) * 1000 / hz ))
  sleep 1.5
  local rss
  rss=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
  kill $pid; wait $pid 2>/dev/null || true
  echo "$ms $cpu $rss"
}

# idle PID SECONDS: "cpu% wakeups/s" over the given seconds.
idle() {
  local c0 s0 c1 s1
  c0=$(cpu_ticks "$1"); s0=$(switches "$1")
  sleep "$2"
  c1=$(cpu_ticks "$1"); s1=$(switches "$1")
  awk -v c=$((c1 - c0)) -v s=$((s1 - s0)) -v t="$2" -v hz="$hz" \
    'BEGIN {printf "%.2f %.1f", 100 * c / hz / t, s / t}'
}

e2e_start_desktop "$size"
declare -A figures
for who in game bare; do
  bin=$game; title="Замена имени"
  [ $who = bare ] && { bin=$bare; title="bare window"; }
  runs=()
  for _ in $(seq 7); do
    rm -rf "$XDG_DATA_HOME/Kvizarion"
    runs+=("$(start_once "$bin" "$title")")
  done
  figures[$who.ms]=$(printf '%s\n' "${runs[@]}" | awk '{print $1}' | median)
  figures[$who.cpu]=$(printf '%s\n' "${runs[@]}" | awk '{print $2}' | median)
  figures[$who.rss]=$(printf '%s\n' "${runs[@]}" | awk '{print $3}' | sort -n | tail -1)
done

# Idle and in-game figures of one game run.
rm -rf "$XDG_DATA_HOME/Kvizarion"
e2e_start_game "$game"
until mapped "$E2E_GAME" "Замена имени"; do sleep 0.05; done
sleep 3 # the splash is gone
figures[idle.name]=$(idle "$E2E_GAME" 10)
xdotool type --delay 20 Bench; xdotool key Return; sleep 1
xdotool mousemove 10 10; sleep 1 # the pointer away from the panel
figures[idle.none]=$(idle "$E2E_GAME" 10)
xdotool key F1; sleep 0.5
figures[idle.about]=$(idle "$E2E_GAME" 30)
xdotool key Escape; sleep 0.5
xdotool key F2; sleep 1
figures[question]=$(idle "$E2E_GAME" 10)
"$bare" >/dev/null 2>&1 & bare_pid=$!
sleep 2
figures[idle.bare]=$(idle "$bare_pid" 10)
kill $bare_pid; wait $bare_pid 2>/dev/null || true

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
echo "Whole process on Xvfb $size (this machine: $(nproc) cores, $(awk '/model name/ {$1=$2=$3=""; print; exit}' /proc/cpuinfo | xargs))"
printf '| figure | game | bare window | ratio |\n|---|---|---|---|\n'
printf '| start to name dialog mapped, median of 7 | %s ms | %s ms | %s |\n' "${figures[game.ms]}" "${figures[bare.ms]}" "$(ratio "${figures[game.ms]}" "${figures[bare.ms]}")"
printf '| CPU time to then | %s ms | %s ms | %s |\n' "${figures[game.cpu]}" "${figures[bare.cpu]}" "$(ratio "${figures[game.cpu]}" "${figures[bare.cpu]}")"
mib() { awk -v k="$1" 'BEGIN {printf "%.1f", k / 1024}'; }
printf '| peak resident memory | %s MiB | %s MiB | %s |\n' "$(mib "${figures[game.rss]}")" "$(mib "${figures[bare.rss]}")" "$(ratio "${figures[game.rss]}" "${figures[bare.rss]}")"
read -r c w <<<"${figures[idle.bare]}"
for k in idle.name idle.none idle.about question; do
  read -r gc gw <<<"${figures[$k]}"
  case $k in
    idle.name) what="idle, name dialog up (10 s)" ;;
    idle.none) what="idle, no dialog, pointer away (10 s)" ;;
    idle.about) what="about box open, a whole scroll cycle (30 s)" ;;
    question) what="during a question, countdown running (10 s)" ;;
  esac
  printf '| %s: CPU, wake-ups | %s %% of a core, %s/s | %s %%, %s/s | — |\n' "$what" "$gc" "$gw" "$c" "$w"
done
