#!/usr/bin/env bash
# Makes docs/main-screen.png again (or the PNG named as the first argument): the main screen of a
# returning player after 10 s of play, drawn off screen, so no display is needed. A first session
# names the band; the second starts as a returning player and plays.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/main-screen.png}
cmake --preset release >/dev/null
cmake --build --preset release >/dev/null
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
game=build/release/src/app/pawstreet
"$game" --headless --data-dir "$data" --seed 1 --script scripts/new-band.script >/dev/null
"$game" --screenshot "$out" --data-dir "$data" --seed 1 --script scripts/main-screen.script >/dev/null
echo "wrote $out"
