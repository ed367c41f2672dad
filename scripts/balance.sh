#!/usr/bin/env bash
# Plays the balance bots on the real headless game and makes the plots and the milestones table
# of docs/balance.md again:  bash scripts/balance.sh [pawstreet-sim options]
# (default: three bots of each strategy for ten days, four at once: other builds share the machine).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-4}" cmake --build --preset release --target pawstreet-sim
run=build/balance-run
rm -rf "$run"
# The players' databases on a RAM disk when there is one: the game's synced writes are most of
# the wall time otherwise.
tmp="${TMPDIR:-/tmp}"
[ -d /dev/shm ] && [ -w /dev/shm ] && tmp=/dev/shm
TMPDIR="$tmp" build/release/src/app/pawstreet-sim --out "$run" --bots 3 --days 10 --jobs 4 "$@" 2>"$run.log" ||
  { tail -20 "$run.log" >&2; exit 1; }
/usr/bin/python3 scripts/balance-plots.py "$run" docs/balance | tee docs/balance/milestones.md
