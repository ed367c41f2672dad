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
  postgresql-15 libpq-dev libpqxx-dev redis-server libhiredis-dev
  xvfb xauth
  python3-matplotlib
  clang-14 libclang-rt-14-dev
  python3-pil
  chromium nodejs  # the console's browser test (Playwright from npm drives Debian's chromium)
)
# Debian's npm comes apart from its nodejs; a node that brings its own npm needs no other.
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# The console's browser test drives chromium through playwright-core from the npm registry.
browser_test_modules() {
  local dir
  dir="$(dirname "$0")/../tests/server/console_browser"
  if [ ! -d "$dir/node_modules/playwright-core" ] && command -v npm >/dev/null 2>&1; then
    npm ci --prefix "$dir" --no-audit --no-fund --loglevel=error ||
      echo "install-deps: npm could not install playwright-core; the console's browser test will be skipped" >&2
  fi
}

if [ ${#missing[@]} -eq 0 ]; then
  browser_test_modules
  exit 0
fi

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
browser_test_modules
