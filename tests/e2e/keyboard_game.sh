#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A whole game with the keyboard alone, on a real X server under a real window
# manager: a name and Return, F2 for a new game, an answer by its letter, F2 to
# take the money (when the answer was right), Return to close the Top 5, Ctrl+Q
# to leave. The game must end by itself with the game recorded in its base.
# Usage: keyboard_game.sh GAME QA_TOOL
set -euo pipefail
. "$(dirname "$0")/desktop.sh"
qa=$(realpath "$2")

e2e_start_desktop 1024x768
e2e_start_game "$1"
main=$(e2e_window "Квизарион! Zenitra") || e2e_fail "the main window did not appear"
e2e_window "Замена имени" >/dev/null || e2e_fail "the player-name dialog did not appear"
sleep 2.5 # the about splash hides after two seconds

xdotool type --delay 40 Player
xdotool key Return
for _ in $(seq 50); do e2e_window "Замена имени" >/dev/null 2>&1 || break; sleep 0.1; done
if e2e_window "Замена имени" >/dev/null 2>&1; then e2e_fail "Return did not confirm the name"; fi

xdotool key F2
sleep 1
xdotool key a
sleep 0.5
# A right answer goes on: take the money. A wrong one ends the game at once.
if ! top5=$(e2e_window "Top 5" 2>/dev/null); then
  xdotool key F2
  top5=$(e2e_window "Top 5") || e2e_fail "taking the money showed no Top 5"
fi
xdotool key Return
sleep 0.5
e2e_mapped "$top5" && e2e_fail "Return did not close the Top 5"

xdotool key ctrl+q
for _ in $(seq 50); do kill -0 "$E2E_GAME" 2>/dev/null || break; sleep 0.1; done
kill -0 "$E2E_GAME" 2>/dev/null && e2e_fail "Ctrl+Q did not close the game"
wait "$E2E_GAME" || e2e_fail "the game exited with an error: $(cat "$E2E_HOME/game.log")"
E2E_GAME=

summary=$("$qa" check "$XDG_DATA_HOME/Kvizarion/QA/Base.QA" || true)
[[ $summary == *"games played: 1"* ]] || e2e_fail "the game was not recorded: $summary"
# (A game that ends with nothing won does not enter the table; the name is in
# the settings.)
grep -q Player "$XDG_DATA_HOME/Kvizarion/Kvizarion.ini" || e2e_fail "the name was not remembered"
echo "a whole game played with the keyboard alone"
