#!/usr/bin/env bash
# Installs what is missing, builds the dev preset (debug, AddressSanitizer, UBSan, warnings as
# errors) and runs every test, then checks the shipped design data and gives each fuzz target a
# short run (its kept crash cases first). The tests that need PostgreSQL and Redis run against
# throwaway servers on loopback (scripts/services.sh), stopped again at the end; where those
# cannot start, the tests say so and are skipped.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset dev
cmake --build --preset dev
if services=$(scripts/services.sh start); then
  eval "$services"
  trap 'scripts/services.sh stop' EXIT
else
  echo "test: PostgreSQL and Redis did not start; the tests that need them will be skipped" >&2
fi
ctest --preset dev
if [ -x build/dev/src/app/pawstreet-data ]; then
  build/dev/src/app/pawstreet-data check data
fi
bash scripts/fuzz.sh 10
# The Debian package holds the game, its data and desktop files, and the game it holds starts.
scripts/package.sh --check
