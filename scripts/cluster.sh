#!/usr/bin/env bash
# A whole game back end on loopback, for tests and demos: PostgreSQL and Redis (scripts/services.sh)
# and two or three pawstreet-server nodes sharing them, each on a free port.
#
#   eval "$(scripts/cluster.sh up [NODES])"   NODES 2 (default) or 3; prints PAWSTREET_CLUSTER_DIR
#                                             and PAWSTREET_NODES (the nodes' URLs, space-separated)
#   scripts/cluster.sh down                   stops the nodes, then PostgreSQL and Redis
#
# A game plays against any node: `pawstreet --server URL`. The nodes use the release build if
# there is one, else the dev build (PAWSTREET_SERVER names another binary).
set -euo pipefail
cd "$(dirname "$0")/.."

server_binary() {
  if [ -n "${PAWSTREET_SERVER:-}" ]; then echo "$PAWSTREET_SERVER"; return; fi
  for candidate in build/release/src/app/pawstreet-server build/dev/src/app/pawstreet-server; do
    if [ -x "$candidate" ]; then echo "$PWD/$candidate"; return; fi
  done
  echo "cluster: no pawstreet-server built (cmake --build --preset release)" >&2
  exit 1
}

up() {
  local nodes=${1:-2}
  if [ "$nodes" != 2 ] && [ "$nodes" != 3 ]; then
    echo "cluster: NODES is 2 or 3" >&2
    exit 2
  fi
  local binary
  binary=$(server_binary)
  local services
  services=$(scripts/services.sh start)
  eval "$services"
  local dir=$PAWSTREET_SERVICES_DIR
  echo "$services" >"$dir/services.env"
  local urls=()
  for n in $(seq "$nodes"); do
    "$binary" --listen 127.0.0.1:0 --config data/backend --charts data/charts \
      --store "$PAWSTREET_TEST_POSTGRES" --rankings "$PAWSTREET_TEST_REDIS" --chat-bus "$PAWSTREET_TEST_REDIS" \
      </dev/null >/dev/null 2>"$dir/node$n.log" &
    echo $! >"$dir/node$n.pid"
    local port=""
    for _ in $(seq 300); do
      port=$(sed -n 's/.*"event":"listening".*"port":\([0-9]*\).*/\1/p' "$dir/node$n.log" | head -1)
      [ -n "$port" ] && break
      kill -0 "$(cat "$dir/node$n.pid")" 2>/dev/null || break
      sleep 0.1
    done
    if [ -z "$port" ]; then
      echo "cluster: node $n did not start:" >&2
      cat "$dir/node$n.log" >&2
      PAWSTREET_CLUSTER_DIR=$dir down
      exit 1
    fi
    urls+=("http://127.0.0.1:$port")
  done
  echo "export PAWSTREET_CLUSTER_DIR=$dir"
  echo "export PAWSTREET_NODES=\"${urls[*]}\""
}

down() {
  local dir=${PAWSTREET_CLUSTER_DIR:?cluster: PAWSTREET_CLUSTER_DIR is not set}
  [ -d "$dir" ] || return 0
  for pidfile in "$dir"/node*.pid; do
    [ -f "$pidfile" ] || continue
    local pid
    pid=$(cat "$pidfile")
    kill -TERM "$pid" 2>/dev/null || true
    for _ in $(seq 150); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null || true
  done
  PAWSTREET_SERVICES_DIR=$dir scripts/services.sh stop
}

case "${1:-}" in
  up) up "${2:-2}" ;;
  down) down ;;
  *)
    echo "usage: $0 up [2|3] | down" >&2
    exit 2
    ;;
esac
