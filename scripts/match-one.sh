#!/usr/bin/env bash
# Plays one match on simserver for scripts/matches.sh and writes its result
# as one CSV row. Every program of the match runs in the match's folder:
# the server's and the teams' output, the game log and result.csv.
#
#   scripts/match-one.sh --index I --port P --half SECONDS --dir DIR
#       [--seed S] [--a-cmd CMD] [--b-cmd CMD] [--a NAME] [--b NAME]
#       [--swap] [--mode synch|fast] [--time-limit SECONDS] [--bin DIR]
#
# Team A (--a, --a-cmd) plays on the left and team B on the right, or the
# other way round with --swap. A team command is given `-h HOST -p PORT -t
# TEAM` as its last arguments; the default is our own scripts/start-team.sh.
# The coach port is PORT + 2. In synch mode (the default) our own team answers
# the server's (think) and, when both teams are ours, the first cycle waits
# for all twelve programs; fast mode is for teams that do not speak synch mode. The match is stopped at --time-limit seconds
# of wall time from its start and recorded as "timeout"; a match that ended
# without both teams on the field is "team_missing". The goals go to the
# teams by the names the server reports. The row is written in every case.
set -uo pipefail
case "${1:-}" in
  -h|--help) sed -n '2,/^[^#]/{/^#/{s/^# \{0,1\}//;p}}' "$0"; exit 0 ;;
esac
ROOT=$(cd "$(dirname "$0")/.." && pwd)

INDEX=
PORT=
HALF=
DIR=
SEED=
A_CMD=
B_CMD=
A=Reds
B=Blues
SWAP=0
LIMIT=0
MODE=synch
BIN=${SOCCER_BUILD_DIR:-$ROOT/build/release}
while [ $# -gt 0 ]; do
  case "$1" in
    --index) INDEX=$2; shift 2 ;;
    --port) PORT=$2; shift 2 ;;
    --half) HALF=$2; shift 2 ;;
    --dir) DIR=$2; shift 2 ;;
    --seed) SEED=$2; shift 2 ;;
    --a-cmd) A_CMD=$2; shift 2 ;;
    --b-cmd) B_CMD=$2; shift 2 ;;
    --a) A=$2; shift 2 ;;
    --b) B=$2; shift 2 ;;
    --swap) SWAP=1; shift ;;
    --mode) MODE=$2; shift 2 ;;
    --time-limit) LIMIT=$2; shift 2 ;;
    --bin) BIN=$2; shift 2 ;;
    *) echo "match-one.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
for v in INDEX PORT HALF DIR; do
  [ -n "${!v}" ] || { echo "match-one.sh: --${v,,} is required" >&2; exit 2; }
done
mkdir -p "$DIR" || exit 1
DIR=$(cd "$DIR" && pwd)
SERVER=$BIN/simserver/simserver
OUR_TEAM="$ROOT/scripts/start-team.sh --bin $BIN"
[ "$MODE" = synch ] && OUR_TEAM+=" --synch"
OUR_TEAM+=" --log-dir"
COACH_PORT=$((PORT + 2))

if [ "$SWAP" = 1 ]; then
  LEFT=$B; RIGHT=$A; LEFT_CMD=$B_CMD; RIGHT_CMD=$A_CMD; A_SIDE=r
else
  LEFT=$A; RIGHT=$B; LEFT_CMD=$A_CMD; RIGHT_CMD=$B_CMD; A_SIDE=l
fi

pids=()
stop_all() {
  # Each program was started in a process group of its own: end the whole group.
  for p in "${pids[@]}"; do kill -TERM -- "-$p" 2>/dev/null; done
  sleep 0.5
  for p in "${pids[@]}"; do kill -KILL -- "-$p" 2>/dev/null; done
}
trap 'stop_all; exit 143' TERM INT

csv_field() { # quote a field when it holds a comma or a quote
  case "$1" in *[,\"]*) printf '"%s"' "${1//\"/\"\"}" ;; *) printf '%s' "$1" ;; esac
}

started=$(date +%s.%N)
# The time limit runs from the start, the waits for the server and the first
# team included.
deadline=$(( ${started%.*} + LIMIT ))
past_limit() { [ "$LIMIT" -gt 0 ] && [ "$(date +%s)" -ge "$deadline" ]; }
args=(server::port="$PORT" server::olcoach_port="$COACH_PORT" server::auto_mode=true
      server::half_time="$HALF"
      server::nr_extra_halfs=0 server::penalty_shoot_outs=false
      server::game_log_dir="$DIR" server::text_log_dir="$DIR" server::verbose=true)
case "$MODE" in
  synch)
    args+=(server::synch_mode=true)
    if [ -z "$A_CMD$B_CMD" ]; then args+=(server::start_clients=12 server::connect_wait=5)
    else args+=(server::connect_wait=50); fi ;;
  fast) args+=(server::fast_mode=true server::connect_wait=50) ;;
  *) echo "match-one.sh: --mode is synch or fast" >&2; exit 2 ;;
esac
[ -n "$SEED" ] && args+=(server::random_seed="$SEED")
setsid "$SERVER" "${args[@]}" >"$DIR/server.log" 2>&1 </dev/null &
SERVER_PID=$!
pids+=("$SERVER_PID")
for _ in $(seq 400); do
  grep -q "players on port" "$DIR/server.log" 2>/dev/null && break
  kill -0 "$SERVER_PID" 2>/dev/null || break
  past_limit && break
  sleep 0.05
done

start_team() { # name cmd out
  local cmd=$2
  [ -n "$cmd" ] || cmd="$OUR_TEAM $DIR"
  # The user's own team command, as given to matches.sh, with the field's
  # usual arguments after it.
  (cd "$DIR" && exec setsid bash -c "$cmd -h 127.0.0.1 -p $PORT -t $1" </dev/null >"$3" 2>&1) &
  pids+=($!)
}
start_team "$LEFT" "$LEFT_CMD" "$DIR/team-$LEFT.out"
# The first team with a player in plays on the left.
for _ in $(seq 400); do
  grep -q "^player $LEFT " "$DIR/server.log" 2>/dev/null && break
  kill -0 "$SERVER_PID" 2>/dev/null || break
  kill -0 "${pids[1]}" 2>/dev/null || break
  past_limit && break
  sleep 0.05
done
start_team "$RIGHT" "$RIGHT_CMD" "$DIR/team-$RIGHT.out"

status=ok
while kill -0 "$SERVER_PID" 2>/dev/null; do
  if past_limit; then status=timeout; break; fi
  sleep 0.1
done
server_exit=killed
if [ "$status" = ok ]; then
  wait "$SERVER_PID"; server_exit=$?
  [ "$server_exit" = 0 ] || status=server_failed
fi
# The teams get a moment to see the server gone and end by themselves; a team
# still running then is asked to end (SIGTERM to its process group) and reads
# "stopped" when it does, "killed" when it had to be killed. This runs in the
# script's own shell, not in a $(...) subshell, since only the parent can
# wait for a team and learn its exit status.
running() { kill -0 "$1" 2>/dev/null; }
wait_gone() { for _ in $(seq 20); do running "$1" || return 0; sleep 0.1; done; ! running "$1"; }
team_exit() { # pid: sets EXIT_STATE
  if wait_gone "$1"; then wait "$1"; EXIT_STATE=$?; return; fi
  kill -TERM -- "-$1" 2>/dev/null
  if wait_gone "$1"; then wait "$1"; EXIT_STATE=stopped; return; fi
  kill -KILL -- "-$1" 2>/dev/null
  wait "$1" 2>/dev/null
  EXIT_STATE=killed
}
team_exit "${pids[1]}"; left_exit=$EXIT_STATE
right_exit=-
[ ${#pids[@]} -ge 3 ] && { team_exit "${pids[2]}"; right_exit=$EXIT_STATE; }
stop_all
wall=$(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')

result=$(grep '^result:' "$DIR/server.log" | head -n 1)
# result: LEFT SL : SR RIGHT (cycle N, mode), with "null" for a side nobody
# joined. The server puts the first team in on the left, so the sides are
# taken from its names, not from the order the teams were started in.
read -r ln sl sr rn cycles < <(sed -n 's/^result: \([^ ]*\) \([0-9]*\) : \([0-9]*\) \([^ ]*\) (cycle \([0-9]*\),.*/\1 \2 \3 \4 \5/p' <<<"$result")
a_goals=; b_goals=; cycles=${cycles:-}
if [ -z "${sl:-}" ]; then
  [ "$status" = ok ] && status=no_result
else
  [ "$ln" = "$A" ] && { a_goals=$sl; A_SIDE=l; }
  [ "$rn" = "$A" ] && { a_goals=$sr; A_SIDE=r; }
  [ "$ln" = "$B" ] && b_goals=$sl
  [ "$rn" = "$B" ] && b_goals=$sr
  if [ -z "$a_goals" ] || [ -z "$b_goals" ]; then [ "$status" = ok ] && status=team_missing; fi
fi
rcg=$(sed -n 's/^game log: //p' "$DIR/server.log" | head -n 1)
# The exits belong to the teams as they were started (team A first unless --swap).
if [ "$SWAP" = 0 ]; then a_exit=$left_exit; b_exit=$right_exit
else a_exit=$right_exit; b_exit=$left_exit; fi

{
  for f in "$INDEX" "${SEED:-}" "$A" "$B" "$A_SIDE" "$a_goals" "$b_goals" "${cycles:-}" "$wall" \
           "$status" "$server_exit" "$a_exit" "$b_exit" "$rcg" "$DIR"; do
    csv_field "$f"; printf ','
  done
} | sed 's/,$//' >"$DIR/result.csv"
echo >>"$DIR/result.csv"
# One line for the batch's progress.
echo "match $INDEX: $A ${a_goals:-?} : ${b_goals:-?} $B ($status, ${cycles:-?} cycles, ${wall} s)"
[ "$status" = ok ]
