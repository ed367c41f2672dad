#!/usr/bin/env bash
# Installs what is missing, builds the release preset and starts the game: in a window when there
# is a display, otherwise a short headless run that prints what is on screen.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/release/src/app/pawstreet "$@"
fi
echo "play: no display here (DISPLAY is not set), so the game runs headless; on a desktop, run this again from a graphical session, or try: xvfb-run bash scripts/play.sh" >&2
exec build/release/src/app/pawstreet --headless --script scripts/demo.script "$@"
