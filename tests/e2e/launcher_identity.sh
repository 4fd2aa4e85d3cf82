#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a desktop's launcher sees of the game on X11: the main window's class is
# the one the desktop file names in StartupWMClass (kvizarion/Kvizarion), and a
# game started with a start-up notification id ends that notification as soon
# as its first window shows, so the launcher's busy cursor stops.
# Usage: launcher_identity.sh GAME DESKTOP_FILE
set -euo pipefail
. "$(dirname "$0")/desktop.sh"

game=$1 desktop_file=$2
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop_file")
[ -n "$wm_class" ] || e2e_fail "$desktop_file names no StartupWMClass"

e2e_start_desktop 1280x1024
# Every start-up message sent to the root window, as a launcher listens for them.
xev -root -event property >"$E2E_HOME/root-events" 2>&1 &
xev_pid=$!
sleep 0.5
DESKTOP_STARTUP_ID=kvizarion-e2e-42_TIME0 e2e_start_game "$game"
main=$(e2e_window "Квизарион! Zenitra") || e2e_fail "the main window did not appear"

class=$(xprop -id "$main" WM_CLASS)
[ "$class" = "WM_CLASS(STRING) = \"kvizarion\", \"$wm_class\"" ] ||
  e2e_fail "the main window's class is not kvizarion/$wm_class: $class"

sent=
for _ in $(seq 50); do
  if grep -q '_NET_STARTUP_INFO_BEGIN' "$E2E_HOME/root-events"; then sent=yes; break; fi
  sleep 0.1
done
kill "$xev_pid" 2>/dev/null || true
[ -n "$sent" ] || e2e_fail "the game did not end its start-up notification: $(cat "$E2E_HOME/root-events")"
echo "the main window is $class, as the desktop file says, and the start-up notification ends"
