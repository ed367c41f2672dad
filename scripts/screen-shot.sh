#!/usr/bin/env bash
# screen-shot.sh GAME SCRIPT OUT.png [OPTION...]: plays a screen script on a fresh data directory, headless
# with a fixed seed and a fixed clock (the chat's times of day among what it shows), and saves the
# picture at its end, the same picture whenever it is made. A script whose first line is
# "# start: returning" plays a returning player: scripts/new-band.script names the band first.
# Options go to the picture's run (--outline). The game's log is shown only when a run fails.
set -euo pipefail
game=$1 script=$2 out=$3
shift 3
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
# 2026-01-01 00:00 UTC, read in UTC.
run() { TZ=UTC "$game" --data-dir "$data/player" --seed 1 --clock-start 1767225600 "$@" >/dev/null 2>>"$data/log" || { cat "$data/log" >&2; exit 1; }; }
if head -n 1 "$script" | grep -q "start: returning"; then
  run --headless --script "$(dirname "$0")/new-band.script"
fi
run --screenshot "$out" --script "$script" "$@"
