#!/usr/bin/env bash
# Starts our whole team against a running server, the way the field's team
# start scripts are called: the five client roles, then the online coach.
#
#   scripts/start-team.sh -h HOST -p PORT -t TEAM [--coach-port P] [--no-coach]
#                         [--synch] [--log-dir DIR] [--bin DIR]
#
# -h HOST       server host (default 127.0.0.1)
# -p PORT       server's player port (default 6000)
# -t TEAM       team name, one word of letters, digits, '_', '+' or '-'
# --coach-port  the server's online coach port (default PORT + 2)
# --no-coach    start the five players only
# --synch       players and coach answer the server's synch mode (think/done)
# --log-dir     where each program's terminal output goes (default .)
# --bin         the built tree holding the programs (default build/release)
#
# The goalie joins first, then the field players; the coach joins once the
# team's players are in. The script waits until all of them have ended, and
# ends them all when it is stopped (Ctrl-C, SIGTERM). Exit status: 0 when
# every program ended with 0, 1 when one of them did not, 2 on a bad option.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)

HOST=127.0.0.1
PORT=6000
TEAM=
COACH_PORT=
COACH=1
SYNCH=0
LOG_DIR=.
BIN=${SOCCER_BUILD_DIR:-$ROOT/build/release}
usage() { awk 'NR > 1 && !/^#/ { exit } NR > 1' "$0" | sed 's/^# \{0,1\}//'; }
need() { [ $# -ge 2 ] && [ -n "$2" ] || { echo "start-team.sh: $1 needs a value" >&2; exit 2; }; }
while [ $# -gt 0 ]; do
  case "$1" in
    -h) need "$@"; HOST=$2; shift 2 ;;
    -p) need "$@"; PORT=$2; shift 2 ;;
    -t) need "$@"; TEAM=$2; shift 2 ;;
    --coach-port) need "$@"; COACH_PORT=$2; shift 2 ;;
    --no-coach) COACH=0; shift ;;
    --synch) SYNCH=1; shift ;;
    --log-dir) need "$@"; LOG_DIR=$2; shift 2 ;;
    --bin) need "$@"; BIN=$2; shift 2 ;;
    --help) usage; exit 0 ;;
    *) echo "start-team.sh: unknown option $1 (try --help)" >&2; exit 2 ;;
  esac
done
valid_port() { [[ "$1" =~ ^[0-9]{1,5}$ ]] && [ "$1" -ge 1 ] && [ "$1" -le 65535 ]; }
[[ "$TEAM" =~ ^[A-Za-z0-9_+-]{1,15}$ ]] ||
  { echo "start-team.sh: -t takes a team name of 1 to 15 letters, digits, '_', '+' or '-'" >&2; exit 2; }
valid_port "$PORT" || { echo "start-team.sh: -p takes a port from 1 to 65535" >&2; exit 2; }
[ -n "$COACH_PORT" ] || COACH_PORT=$((PORT + 2))
valid_port "$COACH_PORT" || { echo "start-team.sh: --coach-port takes a port from 1 to 65535" >&2; exit 2; }
[[ "$HOST" =~ ^[A-Za-z0-9.:-]+$ ]] || { echo "start-team.sh: -h takes a host name or address" >&2; exit 2; }
CLIENT=$BIN/client/app/client
COACH_BIN=$BIN/coach/app/coach
for program in "$CLIENT" "$COACH_BIN"; do
  [ -x "$program" ] || { echo "start-team.sh: $program is not built (scripts/build.sh)" >&2; exit 1; }
done
mkdir -p "$LOG_DIR" || exit 1
LOG_DIR=$(cd "$LOG_DIR" && pwd)

ROLES=(goalie offenderleft offenderright defenderleft defenderright)
pids=()
stop_all() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
}
trap 'stop_all; exit 143' TERM
trap 'stop_all; exit 130' INT
trap 'stop_all' EXIT

client_opts=()
coach_opts=()
if [ "$SYNCH" = 1 ]; then client_opts+=(--synch); coach_opts+=(-synch on); fi

# Every program runs without a window; its terminal output goes to a file.
HEADLESS=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
connected() { grep -q ': Connected' "$1" 2>/dev/null; }
wait_connected() { # file pid: up to 20 s (a loaded machine)
  for _ in $(seq 200); do
    connected "$1" && return 0
    kill -0 "$2" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

for role in "${ROLES[@]}"; do
  out=$LOG_DIR/$TEAM-$role.out
  (cd "$LOG_DIR" && exec "${HEADLESS[@]}" "$CLIENT" "${client_opts[@]}" "$TEAM" "$role" "$HOST" "$PORT") >"$out" 2>&1 &
  pids+=($!)
  # One at a time, so that uniform numbers are given in the same order.
  wait_connected "$out" "$!" || echo "start-team.sh: $TEAM $role did not connect (see $out)" >&2
done
if [ "$COACH" = 1 ]; then
  (cd "$LOG_DIR" && exec "${HEADLESS[@]}" "$COACH_BIN" -team_name "$TEAM" -host "$HOST" -port "$COACH_PORT" \
      -init_change_player_type on "${coach_opts[@]}") </dev/null >"$LOG_DIR/coach-$TEAM.out" 2>&1 &
  pids+=($!)
fi

status=0
for p in "${pids[@]}"; do
  wait "$p" || status=1
done
pids=()
exit $status
