#!/usr/bin/env bash
# screen-shot.sh GAME SCRIPT OUT.png: plays a screen script on a fresh data directory, headless
# and with a fixed seed, and saves the picture at its end. A script whose first line is
# "# start: returning" plays a returning player: scripts/new-band.script names the band first.
set -euo pipefail
game=$1 script=$2 out=$3
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
if head -n 1 "$script" | grep -q "start: returning"; then
  "$game" --headless --data-dir "$data" --seed 1 --script "$(dirname "$0")/new-band.script" >/dev/null
fi
"$game" --screenshot "$out" --data-dir "$data" --seed 1 --script "$script" >/dev/null
