# SPDX-License-Identifier: GPL-3.0-or-later
# Shared steps of the end-to-end tests: a real X server (Xvfb) with a real
# window manager (Openbox), the game started in a fresh home folder, and small
# helpers to find its windows. Sourced by the tests; needs xvfb, openbox,
# xdotool and x11-utils.

e2e_fail() { echo "FAIL: $*" >&2; exit 1; }

# e2e_start_desktop WIDTHxHEIGHT: Xvfb on a free display, then Openbox on it.
e2e_start_desktop() {
  local size=$1
  E2E_HOME=$(mktemp -d)
  export HOME=$E2E_HOME XDG_DATA_HOME=$E2E_HOME/data XDG_CONFIG_HOME=$E2E_HOME/config
  export XDG_RUNTIME_DIR=$E2E_HOME/run
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  unset WAYLAND_DISPLAY QT_QPA_PLATFORM
  local n
  for n in $(seq 90 140); do
    [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] || break
  done
  export DISPLAY=:$n
  Xvfb "$DISPLAY" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
  E2E_XVFB=$!
  trap e2e_stop EXIT
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  xdpyinfo >/dev/null 2>&1 || e2e_fail "Xvfb did not start on $DISPLAY"
  # Openbox now and then fails to open a display that has just come up: retry.
  local wm= attempt
  for attempt in 1 2 3; do
    openbox --sm-disable >"$E2E_HOME/openbox.log" 2>&1 &
    E2E_WM=$!
    for _ in $(seq 50); do
      # (Captured, not piped into grep -q: with pipefail an early exit of grep
      # would fail the check.)
      wm=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null || true)
      [[ $wm == *"window id"* ]] && break 2
      kill -0 "$E2E_WM" 2>/dev/null || break
      sleep 0.1
    done
    kill "$E2E_WM" 2>/dev/null || true
    wait "$E2E_WM" 2>/dev/null || true
    sleep 0.5
  done
  [[ $wm == *"window id"* ]] || e2e_fail "Openbox did not start on $DISPLAY: $(cat "$E2E_HOME/openbox.log")"
}

e2e_stop() {
  [ -n "${E2E_GAME:-}" ] && kill "$E2E_GAME" 2>/dev/null
  [ -n "${E2E_WM:-}" ] && kill "$E2E_WM" 2>/dev/null
  [ -n "${E2E_XVFB:-}" ] && kill "$E2E_XVFB" 2>/dev/null
  wait 2>/dev/null
  [ -n "${E2E_HOME:-}" ] && rm -rf "$E2E_HOME"
  return 0
}

# e2e_start_game GAME [ARGS...]
e2e_start_game() {
  "$@" >"$E2E_HOME/game.log" 2>&1 &
  E2E_GAME=$!
}

# e2e_window TITLE: the id of the game's mapped window with exactly that title
# (waits up to 10 s). Titles are compared as text: xdotool's own name search
# does not match non-ASCII patterns reliably.
e2e_window() {
  local id
  for _ in $(seq 100); do
    for id in $(xdotool search --onlyvisible --pid "$E2E_GAME" 2>/dev/null); do
      if [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ]; then
        echo "$id"
        return 0
      fi
    done
    sleep 0.1
  done
  return 1
}

# e2e_mapped ID: whether the window is viewable.
e2e_mapped() { [[ $(xwininfo -id "$1" 2>/dev/null) == *"Map State: IsViewable"* ]]; }

# e2e_above A B: whether the window manager stacks A above B.
e2e_above() {
  local list a b i=0 ia=-1 ib=-1
  list=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
  a=$(printf '0x%x' "$1"); b=$(printf '0x%x' "$2")
  for w in $list; do
    w=$(printf '0x%x' "$w")
    [ "$w" = "$a" ] && ia=$i
    [ "$w" = "$b" ] && ib=$i
    i=$((i + 1))
  done
  [ "$ia" -ge 0 ] && [ "$ib" -ge 0 ] && [ "$ia" -gt "$ib" ]
}
