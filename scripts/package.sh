#!/usr/bin/env bash
# Builds the release preset and makes the Debian package (build/package/pawstreet_*.deb). With
# --check it then looks inside the package and starts the game it holds, headless, from an
# unpacked copy: the files a desktop install needs are there and the executables find their data.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
rm -rf build/package
cpack --config build/release/CPackConfig.cmake -B build/package >/dev/null
deb=$(ls build/package/pawstreet_*.deb)
echo "package: $deb"
[ "${1:-}" = "--check" ] || exit 0

# Read once: a grep -q that stops reading early would fail the pipe under pipefail.
info=$(dpkg-deb --info "$deb")
grep -E '^ (Package|Version|Depends):' <<<"$info"
contents=$(dpkg-deb --contents "$deb")
for path in ./usr/bin/pawstreet ./usr/bin/pawstreet-data ./usr/lib/pawstreet/pawstreet-window.so \
            ./usr/bin/pawstreet-server ./usr/lib/pawstreet/pawstreet-remote.so \
            ./usr/share/pawstreet/charts/Cat_Data.csv \
            ./usr/share/pawstreet/text/CatData.csv ./usr/share/pawstreet/backend/tables.json \
            ./usr/share/applications/pawstreet.desktop ./usr/share/icons/hicolor/scalable/apps/pawstreet.svg \
            ./usr/share/man/man6/pawstreet.6; do
  grep -q " $path\$" <<<"$contents" || { echo "package: $path is missing from $deb" >&2; exit 1; }
done
grep -q 'Depends:.*fonts-nanum' <<<"$info" || { echo "package: no dependency on fonts-nanum" >&2; exit 1; }
grep -q 'Depends:.*libsdl2' <<<"$info" || { echo "package: no dependency on SDL for the window module" >&2; exit 1; }
grep -q 'Depends:.*libpq' <<<"$info" || { echo "package: no dependency on libpq for the module of the shared stores" >&2; exit 1; }

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked/root"
"$unpacked/root/usr/bin/pawstreet" --version
"$unpacked/root/usr/bin/pawstreet-data" check >/dev/null
printf 'wait 5\ntexts\n' | "$unpacked/root/usr/bin/pawstreet" --headless --data-dir "$unpacked/play" --script - \
  | grep -q '"texts"' || { echo "package: the unpacked game did not play headless" >&2; exit 1; }
# A picture needs the window module, which the game finds under its own prefix.
printf 'frames 2\nscreenshot %s\n' "$unpacked/picture.png" | "$unpacked/root/usr/bin/pawstreet" --headless \
  --data-dir "$unpacked/play" --script - >/dev/null && [ -s "$unpacked/picture.png" ] \
  || { echo "package: the unpacked game could not load its window module" >&2; exit 1; }
# A server on PostgreSQL needs the module of the shared stores, found under the same prefix: with
# no database to reach, the refusal must come from libpq, not from a missing module.
refusal=$("$unpacked/root/usr/bin/pawstreet-server" list-operators --store 'postgresql://nobody@127.0.0.1:1/none' 2>&1 || true)
if grep -q 'pawstreet-remote.so' <<<"$refusal" || ! grep -qi 'connect\|server' <<<"$refusal"; then
  echo "package: the unpacked server could not load its module of the shared stores: $refusal" >&2; exit 1
fi
echo "package: $deb holds the game, its window and shared-store modules, its data and its desktop files, and the unpacked game plays headless and draws"
