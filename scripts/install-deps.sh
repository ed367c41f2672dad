#!/usr/bin/env bash
# Installs every Debian 12 package Pawstreet needs to build, test and play. Safe to run again:
# it only asks apt for what is missing. Runs as root, or through sudo.
set -euo pipefail

packages=(
  cmake ninja-build pkg-config g++ git dpkg-dev
  libsqlite3-dev sqlite3 nlohmann-json3-dev libsodium-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev fonts-nanum
  libcpp-httplib-dev libboost1.81-dev
  xvfb xauth
  python3-matplotlib
  chromium nodejs  # the console's browser test (Playwright from npm drives Debian's chromium)
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "install-deps: these packages are missing and I am neither root nor able to sudo:" >&2
  echo "  ${missing[*]}" >&2
  echo "install-deps: run 'apt-get install ${missing[*]}' as root, then try again." >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
if ! "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q ||
   ! "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"; then
  echo "install-deps: apt could not install ${missing[*]} (is this Debian 12 with its package archive reachable?)" >&2
  exit 1
fi
