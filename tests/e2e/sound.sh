#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real sound path: a PulseAudio server with a null sink as the only output,
# its monitor recorded while the game plays under Xvfb and Openbox. A new game,
# a right answer and a wrong one must be heard; after M nothing may be, and the
# choice must be remembered. (The other end-to-end tests run with no sound
# server at all and must pass as before.)
# Usage: sound.sh GAME
set -euo pipefail
. "$(dirname "$0")/desktop.sh"

e2e_start_desktop 1024x768

# The sound server in the test's own runtime folder, with a null sink.
pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --use-pid-file=no \
  --load="module-native-protocol-unix" --load="module-null-sink sink_name=kvz rate=48000 channels=1" \
  >"$E2E_HOME/pulseaudio.log" 2>&1 &
pulse=$!
recorder=
stop_sound() {
  [ -n "$recorder" ] && kill "$recorder" 2>/dev/null
  kill "$pulse" 2>/dev/null
  e2e_stop
}
trap stop_sound EXIT
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl info >/dev/null 2>&1 || e2e_fail "PulseAudio did not start: $(cat "$E2E_HOME/pulseaudio.log")"
pactl set-default-sink kvz

rec=$E2E_HOME/monitor.raw
parec -d kvz.monitor --format=s16le --rate=48000 --channels=1 --latency-msec=20 >"$rec" &
recorder=$!
# Where the recording stands now, in seconds.
now() { python3 -c "import os,sys; print(os.path.getsize(sys.argv[1]) / 96000)" "$rec"; }
# The loudest 50 ms (dBFS) of the recording between two times.
loudest() {
  python3 - "$rec" "$1" "$2" <<'PY'
import array, math, sys
data = array.array('h')
with open(sys.argv[1], 'rb') as f:
    data.frombytes(f.read())
start, end = (int(float(t) * 48000) for t in sys.argv[2:4])
block, best = 2400, 0.0
for at in range(max(0, start), min(len(data), end) - block + 1, block):
    best = max(best, sum(v * v for v in data[at:at + block]) / block)
print(round(10 * math.log10(max(best, 1e-9) / 32768 ** 2), 1))
PY
}
# heard FROM TO WHAT / silent FROM TO WHAT
heard() {
  local level; level=$(loudest "$1" "$2")
  python3 -c "import sys; sys.exit(0 if float(sys.argv[1]) > -45 else 1)" "$level" ||
    e2e_fail "$3 was not heard (loudest $level dBFS)"
  echo "$3: loudest $level dBFS"
}
silent() {
  local level; level=$(loudest "$1" "$2")
  python3 -c "import sys; sys.exit(0 if float(sys.argv[1]) < -70 else 1)" "$level" ||
    e2e_fail "$3 was not silent (loudest $level dBFS)"
  echo "$3: loudest $level dBFS"
}

e2e_start_game "$1" --window
e2e_window "Квизарион! Zenitra" >/dev/null || e2e_fail "the main window did not appear"
e2e_window "Замена имени" >/dev/null || e2e_fail "the player-name dialog did not appear"
sleep 2.5 # the about splash hides after two seconds
xdotool type --delay 40 Player
xdotool key Return
sleep 1
quiet=$(now)
sleep 1.5
silent "$quiet" "$(now)" "the idle game"

# New games until one answer was right and one wrong (the answer's place is
# drawn at random): each must sound.
right= wrong=
for _ in $(seq 20); do
  started=$(now)
  xdotool key F2
  sleep 3
  heard "$started" "$(now)" "the start of a game"
  while :; do
    answered=$(now)
    xdotool key a
    sleep 2.5
    if top5=$(e2e_window "Top 5" 2>/dev/null); then
      [ -n "$wrong" ] || { heard "$answered" "$(now)" "a wrong answer"; wrong=1; }
      xdotool key Return
      sleep 0.5
      break
    fi
    [ -n "$right" ] || { heard "$answered" "$(now)" "a right answer"; right=1; }
    [ -n "$wrong" ] && { xdotool key F2; top5=$(e2e_window "Top 5"); xdotool key Return; sleep 0.5; break; }
  done
  [ -n "$right" ] && [ -n "$wrong" ] && break
done
[ -n "$right" ] && [ -n "$wrong" ] || e2e_fail "twenty games brought no right and wrong answer"

# M: a game and its answers in silence; the choice is stored.
xdotool key m
sleep 1
muted=$(now)
xdotool key F2
sleep 2
xdotool key a
sleep 2.5
if top5=$(e2e_window "Top 5" 2>/dev/null); then
  xdotool key Return
else
  xdotool key F2
  top5=$(e2e_window "Top 5") && xdotool key Return
fi
sleep 0.5
silent "$muted" "$(now)" "a game after M"

xdotool key ctrl+q
for _ in $(seq 50); do kill -0 "$E2E_GAME" 2>/dev/null || break; sleep 0.1; done
wait "$E2E_GAME" || e2e_fail "the game exited with an error: $(cat "$E2E_HOME/game.log")"
E2E_GAME=
grep -q '\[Mute\]=1' "$XDG_DATA_HOME/Kvizarion/Kvizarion.win" || e2e_fail "the sound's state was not remembered"
echo "the game is heard, and silent after M"
