#!/usr/bin/env bash
# Throwaway PostgreSQL and Redis on loopback for the tests and demos that need them.
#
#   eval "$(scripts/services.sh start)"   starts both in a new temporary folder and prints the
#                                         variables that point the tests at them
#   scripts/services.sh stop              stops what `start` started ($PAWSTREET_SERVICES_DIR)
#   scripts/services.sh restart-postgres  restarts that PostgreSQL on its port (a test's outage)
#
# PostgreSQL refuses to run as root, so as root the cluster belongs to the `postgres` user that
# Debian's package creates. Both listen on 127.0.0.1 only, on a free port found by trying; the
# database has a password made fresh for each start, kept in a file only its owner reads.
set -euo pipefail

pg_bin=/usr/lib/postgresql/15/bin

as_db_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

random_port() { echo $((20000 + RANDOM % 40000)); }

start_postgres() {
  local dir=$1
  mkdir -p "$dir/pg" "$dir/pg-socket"
  head -c 18 /dev/urandom | base64 | tr -d '/+=' >"$dir/pg-password"
  chmod 600 "$dir/pg-password"
  if [ "$(id -u)" -eq 0 ]; then chown -R postgres "$dir/pg" "$dir/pg-socket" "$dir/pg-password"; fi
  as_db_owner "$pg_bin/initdb" -D "$dir/pg/data" -U pawstreet --auth=scram-sha-256 \
    --pwfile="$dir/pg-password" -E UTF8 --locale=C.UTF-8 >"$dir/pg/initdb.log" 2>&1
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    local port
    port=$(random_port)
    if as_db_owner "$pg_bin/pg_ctl" -D "$dir/pg/data" -l "$dir/pg/server.log" -w -t 30 \
      -o "-c listen_addresses=127.0.0.1 -p $port -k $dir/pg-socket -c fsync=on" start >/dev/null 2>&1; then
      echo "$port" >"$dir/pg-port"
      return 0
    fi
  done
  echo "services: PostgreSQL did not start (see $dir/pg/server.log)" >&2
  return 1
}

start_redis() {
  local dir=$1
  mkdir -p "$dir/redis"
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    local port
    port=$(random_port)
    redis-server --bind 127.0.0.1 --port "$port" --protected-mode yes --save '' --appendonly no \
      --dir "$dir/redis" --pidfile "$dir/redis/redis.pid" --logfile "$dir/redis/redis.log" --daemonize yes
    for _ in $(seq 50); do
      if redis-cli -h 127.0.0.1 -p "$port" ping 2>/dev/null | grep -q PONG; then
        echo "$port" >"$dir/redis-port"
        return 0
      fi
      [ -f "$dir/redis/redis.pid" ] && kill -0 "$(cat "$dir/redis/redis.pid")" 2>/dev/null || break
      sleep 0.1
    done
  done
  echo "services: Redis did not start (see $dir/redis/redis.log)" >&2
  return 1
}

stop_all() {
  local dir=$1
  [ -d "$dir" ] || return 0
  if [ -f "$dir/pg/data/postmaster.pid" ]; then
    as_db_owner "$pg_bin/pg_ctl" -D "$dir/pg/data" -m fast -w stop >/dev/null 2>&1 || true
  fi
  if [ -f "$dir/redis/redis.pid" ]; then
    local pid
    pid=$(cat "$dir/redis/redis.pid")
    kill "$pid" 2>/dev/null || true
    # Redis writes its log as it shuts down: removing the folder before it has gone races that.
    for _ in $(seq 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
  fi
  rm -rf "$dir"
}

case "${1:-}" in
  start)
    if [ ! -x "$pg_bin/initdb" ] || ! command -v redis-server >/dev/null; then
      echo "services: PostgreSQL 15 or Redis is not installed (scripts/install-deps.sh installs them)" >&2
      exit 1
    fi
    dir=$(mktemp -d /tmp/pawstreet-services.XXXXXX)
    chmod 755 "$dir"
    if ! start_postgres "$dir" || ! start_redis "$dir"; then
      stop_all "$dir"
      exit 1
    fi
    password=$(cat "$dir/pg-password")
    echo "export PAWSTREET_SERVICES_DIR=$dir"
    echo "export PAWSTREET_TEST_POSTGRES=postgresql://pawstreet:$password@127.0.0.1:$(cat "$dir/pg-port")/postgres"
    echo "export PAWSTREET_TEST_REDIS=redis://127.0.0.1:$(cat "$dir/redis-port")"
    ;;
  stop)
    stop_all "${PAWSTREET_SERVICES_DIR:?services: PAWSTREET_SERVICES_DIR is not set}"
    ;;
  restart-postgres)
    dir=${PAWSTREET_SERVICES_DIR:?services: PAWSTREET_SERVICES_DIR is not set}
    as_db_owner "$pg_bin/pg_ctl" -D "$dir/pg/data" -l "$dir/pg/server.log" -m fast -w -t 30 restart >/dev/null
    ;;
  *)
    echo "usage: $0 start|stop|restart-postgres" >&2
    exit 2
    ;;
esac
