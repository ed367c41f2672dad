#!/usr/bin/env bash
# Draws one screen of the game to a PNG and prints its name: `scripts/look.sh shop-packages`
# plays scripts/screens/NN-shop-packages.script headlessly and screenshots its end (default
# /tmp/pawstreet-look/NAME.png, or the second argument). `scripts/look.sh --outline NAME` outlines
# and names every rect over the picture. Builds only the game. With no argument it lists the
# screens.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -eq 0 ]; then
  for script in scripts/screens/*.script; do basename "$script" .script | sed 's/^[0-9]*-//'; done
  exit 0
fi
options=()
if [ "${1:-}" = "--outline" ]; then options=(--outline); shift; fi
[ $# -gt 0 ] || { echo "look: which screen? (scripts/look.sh lists them)" >&2; exit 2; }
screen=$1
script=$(ls scripts/screens/[0-9][0-9]-"$screen".script 2>/dev/null | head -n 1 || true)
[ -n "$script" ] || { echo "look: no screen named $screen (scripts/look.sh lists them)" >&2; exit 2; }
out=${2:-/tmp/pawstreet-look/$screen.png}
mkdir -p "$(dirname "$out")"
cmake --preset release >/dev/null
CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-5} cmake --build --preset release --target pawstreet >/dev/null
scripts/screen-shot.sh build/release/src/app/pawstreet "$script" "$out" "${options[@]}"
echo "$out"
