#!/usr/bin/env bash
# Makes docs/gallery/NN-name.png for every screen in scripts/screens (see scripts/look.sh) and the
# contact sheet docs/gallery.png of them all. Headless, fixed seeds: the same pictures each run.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-5} cmake --build --preset release --target pawstreet >/dev/null
game=build/release/src/app/pawstreet
rm -rf docs/gallery
mkdir -p docs/gallery
for script in scripts/screens/*.script; do
  name=$(basename "$script" .script)
  scripts/screen-shot.sh "$game" "$script" "docs/gallery/$name.png"
  echo "wrote docs/gallery/$name.png"
done
# Debian's own Python, which has the python3-pil package.
/usr/bin/python3 scripts/contact-sheet.py docs/gallery docs/gallery.png
echo "wrote docs/gallery.png"
