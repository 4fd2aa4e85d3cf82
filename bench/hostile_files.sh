#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What each hostile file costs the game now: the game is started on Xvfb under
# Openbox with one hostile file in its folder; printed are the time until the
# player-name dialog is on screen and the peak resident memory after it.
# Usage: bench/hostile_files.sh GAME QA_TOOL
set -euo pipefail
game=$(realpath "$1")
qa=$(realpath "$2")
. "$(dirname "$0")/../tests/e2e/desktop.sh"

codec() { python3 -c 'import sys; d=sys.stdin.buffer.read(); sys.stdout.buffer.write(bytes((287-b)%256 for b in d))'; }

# prepare CASE DATA_DIR: lays out the hostile file of a case.
prepare() {
  local data=$2/Kvizarion
  mkdir -p "$data/QA"
  "$qa" build "$(dirname "$0")/../content/kvizarion" -o "$data/QA/Base.QA" >/dev/null 2>&1
  case $1 in
    baseline) ;;
    fifo) mkfifo "$data/QA/Fifo.QA"; printf '[Base]=Fifo.QA\r\n[Names]=0\r\n' >"$data/Kvizarion.ini" ;;
    dev-zero) ln -s /dev/zero "$data/QA/Zero.QA"; printf '[Base]=Zero.QA\r\n[Names]=0\r\n' >"$data/Kvizarion.ini" ;;
    base-name-1MB) { printf '[Base]='; head -c 1000000 /dev/zero | tr '\0' b; printf '\r\n[Names]=0\r\n'; } >"$data/Kvizarion.ini" ;;
    name-128KB) { printf '[Base]=Base.QA\r\n[Names]=1\r\n'; head -c 131072 /dev/zero | tr '\0' n; printf '\r\n'; } >"$data/Kvizarion.ini" ;;
    title-10MB)
      { head -c 10000000 /dev/zero | tr '\0' A | codec; printf '\r\n\r\n'; printf 0 | codec; printf '\r\n'; printf 0 | codec
        printf '\r\n1\r\n'; printf 'Q' | codec; printf '\r\n'; } >"$data/QA/Title.QA"
      printf '[Base]=Title.QA\r\n[Names]=0\r\n' >"$data/Kvizarion.ini" ;;
    empty-lines-10MB)
      { printf 'T' | codec; printf '\r\n\r\n'; printf 0 | codec; printf '\r\n'; printf 0 | codec
        printf '\r\n5000000'; for _ in $(seq 2 15); do printf '\0230'; done; printf '\r\n'
        head -c 10000000 /dev/zero | tr '\0' '\n'; } >"$data/QA/Empty.QA"
      printf '[Base]=Empty.QA\r\n[Names]=0\r\n' >"$data/Kvizarion.ini" ;;
  esac
}

printf '%-18s %24s %14s\n' case "dialog or message shown" "peak memory"
for c in baseline fifo dev-zero base-name-1MB name-128KB title-10MB empty-lines-10MB; do
  e2e_start_desktop 1024x768
  prepare "$c" "$XDG_DATA_HOME"
  start=$(date +%s%N)
  e2e_start_game "$game"
  # The player-name dialog, or the message that says why the chosen base
  # cannot be read (it comes first when there is one).
  shown="not in 10 s"
  for _ in $(seq 200); do
    for id in $(xdotool search --onlyvisible --pid "$E2E_GAME" 2>/dev/null); do
      title=$(xdotool getwindowname "$id" 2>/dev/null || true)
      if [ "$title" = "Замена имени" ] || [ "$title" = Kvizarion ]; then
        shown="$(( ($(date +%s%N) - start) / 1000000 )) ms ($([ "$title" = Kvizarion ] && echo message || echo dialog))"
        break 2
      fi
    done
    sleep 0.05
  done
  sleep 1
  peak=$(awk '/VmHWM/ {printf "%.1f MiB", $2/1024}' "/proc/$E2E_GAME/status" 2>/dev/null || echo "?")
  printf '%-18s %24s %14s\n' "$c" "$shown" "$peak"
  e2e_stop
  E2E_GAME= E2E_WM= E2E_XVFB= E2E_HOME=
done
