#!/usr/bin/env bash
# screen-shot.sh GAME SCRIPT OUT.png [OPTION...]: plays a screen script on a fresh data directory, headless
# and with a fixed seed, and saves the picture at its end. A script whose first line is
# "# start: returning" plays a returning player: scripts/new-band.script names the band first.
# Options go to the picture's run (--outline). The game's log is shown only when a run fails.
set -euo pipefail
game=$1 script=$2 out=$3
shift 3
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
run() { "$game" --data-dir "$data/player" --seed 1 "$@" >/dev/null 2>>"$data/log" || { cat "$data/log" >&2; exit 1; }; }
if head -n 1 "$script" | grep -q "start: returning"; then
  run --headless --script "$(dirname "$0")/new-band.script"
fi
run --screenshot "$out" --script "$script" "$@"
