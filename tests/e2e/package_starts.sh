#!/usr/bin/env bash
# The Debian package, unpacked into a staging root (dpkg -x, nothing installed
# on the system), starts from its installed path on Xvfb under Openbox: a main
# window that is not blank comes up, and the base the package ships reaches the
# player's QA/ folder from the package's data folder.
# Usage: package_starts.sh PACKAGE.deb
set -euo pipefail
. "$(dirname "$0")/desktop.sh"
deb=$(realpath "$1")
root=$(mktemp -d)
dpkg -x "$deb" "$root"
game=$root/usr/games/kvizarion
[ -x "$game" ] || e2e_fail "the package has no usr/games/kvizarion"
"$game" --version | grep -q '^kvizarion ' || e2e_fail "--version did not answer"

e2e_start_desktop 1024x768
export XDG_DATA_DIRS=$root/usr/share:/usr/local/share:/usr/share
e2e_start_game "$game"
main=$(e2e_window "Квизарион! Zenitra") || e2e_fail "no main window: $(cat "$E2E_HOME/game.log")"
e2e_window "Замена имени" >/dev/null || e2e_fail "no player-name dialog"
sleep 2
shot=$E2E_HOME/screen.png
import -window root "$shot"
colours=$(identify -format '%k' "$shot")
[ "$colours" -gt 500 ] || e2e_fail "the screen is nearly blank ($colours colours)"
base=$XDG_DATA_HOME/Kvizarion/QA/Base.QA
cmp -s "$base" "$root/usr/share/kvizarion/QA/Base.QA" || e2e_fail "the shipped base did not reach QA/"
rm -rf "$root"
echo "the packaged game starts: $colours colours on screen, shipped base in place"
