#!/usr/bin/env bash
# Plays a local match on our own server: two teams of the five client roles,
# each with its online coach, on simserver in synch mode. Installs what is
# missing and builds first. Shows progress while it runs and ends with the
# result, the commands of every player and where the logs are.
set -euo pipefail
HERE=$(pwd)   # SOCCER_BUILD_DIR and SOCCER_MATCH_DIR are the caller's paths
cd "$(dirname "$0")/.."
ROOT=$(pwd)

usage() {
  cat <<'EOF_USAGE'
usage: scripts/play.sh [--left NAME] [--right NAME] [--half SECONDS] [--seed N]
                       [--port N] [--fast | --real-time] [--record] [--trace] [--watch]
                       [--no-build]

Plays a local match on simserver: two teams of five players and their coaches.
  --left NAME, --right NAME  team names (default Reds and Blues): 1 to 15 letters,
                             digits, '_', '+' or '-'
  --half SECONDS    length of a half in seconds of match time, 1 to 100000
                    (default 300: 3000 cycles of 100 ms, 6000 for the match)
  --seed N          replay the same noise and player types (0 to 2147483647)
  --port N          player port N (default 6000); the coaches use port N+2,
                    so N is 1 to 65533
  --fast            fast mode instead of synch mode: a cycle ends once every
                    player answered its see, or after 3 ms
  --real-time       100 ms a cycle instead of synch mode
  --record          keep every player's messages (TEAM-ROLE.record, for client --replay)
  --trace           keep every player's see trace (TEAM-ROLE.trace)
  --watch           watch the match in fieldview (needs a display; best with --real-time)
  --no-build        use the built programs as they are (SOCCER_BUILD_DIR: another tree)
The files of the match go to build/match/DATE-TIME (SOCCER_MATCH_DIR: another folder).
EOF_USAGE
}
fail() { echo "play.sh: $*" >&2; echo "(try scripts/play.sh --help)" >&2; exit 2; }
# A whole number from LOW to HIGH, without leading zeros or signs.
whole_in() { [[ "$1" =~ ^(0|[1-9][0-9]{0,9})$ ]] && [ "$1" -ge "$2" ] && [ "$1" -le "$3" ]; }

LEFT=Reds
RIGHT=Blues
HALF=300
SEED=
PORT=6000
MODE=synch
BUILD=1
RECORD=0
TRACE=0
WATCH=0
while [ $# -gt 0 ]; do
  case "$1" in
    --left|--right|--half|--seed|--port)
      [ $# -ge 2 ] || fail "$1 needs a value"
      case "$1" in
        --left) LEFT=$2 ;;
        --right) RIGHT=$2 ;;
        --half) HALF=$2 ;;
        --seed) SEED=$2 ;;
        --port) PORT=$2 ;;
      esac
      shift 2 ;;
    --real-time) MODE=real; shift ;;
    --fast) MODE=fast; shift ;;
    --record) RECORD=1; shift ;;
    --trace) TRACE=1; shift ;;
    --watch) WATCH=1; shift ;;
    --no-build) BUILD=0; shift ;;
    -h|--help) usage; exit 0 ;;
    *) fail "unknown option '$1'" ;;
  esac
done
for name in "$LEFT" "$RIGHT"; do
  [[ "$name" =~ ^[A-Za-z0-9_+-]{1,15}$ ]] || fail "a team name is 1 to 15 letters, digits, '_', '+' or '-': '$name'"
done
[ "$LEFT" != "$RIGHT" ] || fail "the two teams need different names"
whole_in "$HALF" 1 100000 || fail "--half takes whole seconds from 1 to 100000, got '$HALF'"
whole_in "$PORT" 1 65533 || fail "--port takes a port from 1 to 65533 (the coaches use N+2), got '$PORT'"
[ -z "$SEED" ] || whole_in "$SEED" 0 2147483647 || fail "--seed takes a number from 0 to 2147483647, got '$SEED'"
COACH_PORT=$((PORT + 2))

if [ "$BUILD" = 1 ]; then
  scripts/setup.sh
  echo "== building (release tree build/release)"
  scripts/build.sh
fi
BIN=$(cd "$HERE" && realpath -m "${SOCCER_BUILD_DIR:-$ROOT/build/release}")   # another built tree, with --no-build
SERVER=$BIN/simserver/simserver
CLIENT=$BIN/client/app/client
COACH=$BIN/coach/app/coach
for program in "$SERVER" "$CLIENT" "$COACH"; do
  [ -x "$program" ] || { echo "play.sh: $program was not built" >&2; exit 1; }
done

OUT=$(cd "$HERE" && realpath -m "${SOCCER_MATCH_DIR:-$ROOT/build/match/$(date +%Y%m%d-%H%M%S)}")   # another match folder
mkdir -p "$OUT"
ROLES=(goalie offenderleft offenderright defenderleft defenderright)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
FIELDVIEW=$BIN/fieldview/fieldview
# Where the server's logs are and how to watch the match again.
show_logs() {
  local rcg rcl
  rcg=$(sed -n 's/^game log: //p' "$OUT/server.log" 2>/dev/null)
  rcl=$(sed -n 's/^text log: //p' "$OUT/server.log" 2>/dev/null)
  echo "game log:   ${rcg:-none}"
  echo "text log:   ${rcl:-none} (every command as the server received it)"
  if [ -f "$rcg" ]; then
    echo "watch it:   $FIELDVIEW $rcg   (live next time: scripts/play.sh --watch)"
  fi
}
trap cleanup EXIT
stopped() {
  echo
  echo "play.sh: stopped"
  # The server ends its logs (named ...-stopped) before it exits.
  kill "$SERVER_PID" 2>/dev/null && wait "$SERVER_PID" 2>/dev/null
  show_logs
  exit 130
}
SERVER_PID=
trap stopped INT TERM

# Children run without a window, reporting on the terminal (into files in $OUT).

# Synch mode: every program says when its turn is done (client --synch, coach
# -synch on), and the first cycle waits until all twelve are in, so that the
# same seed plays the same match. Fast mode and real time kick off 30 cycles
# of real time after the start.
args=(server::port="$PORT" server::olcoach_port="$COACH_PORT" server::auto_mode=true
      server::half_time="$HALF" server::nr_extra_halfs=0 server::penalty_shoot_outs=false
      server::game_log_dir="$OUT" server::text_log_dir="$OUT")
SYNCH_CLIENT=()
SYNCH_COACH=()
case "$MODE" in
  synch) args+=(server::synch_mode=true server::start_clients=12 server::connect_wait=5)
         SYNCH_CLIENT=(--synch); SYNCH_COACH=(-synch on); MODE_TEXT=', synch mode' ;;
  fast)  args+=(server::fast_mode=true server::connect_wait=30); MODE_TEXT=', fast mode' ;;
  real)  args+=(server::connect_wait=30); MODE_TEXT=', real time' ;;
esac
[ -n "$SEED" ] && args+=(server::random_seed="$SEED")
echo "== match $LEFT vs $RIGHT on simserver (players on port $PORT, coaches on port $COACH_PORT$MODE_TEXT), files in $OUT"
"$SERVER" "${args[@]}" >"$OUT/server.log" 2>&1 &
SERVER_PID=$!
pids+=("$SERVER_PID")
for _ in $(seq 500); do
  grep -q "players on port" "$OUT/server.log" 2>/dev/null && break
  kill -0 "$SERVER_PID" 2>/dev/null || break
  sleep 0.01
done
if ! kill -0 "$SERVER_PID" 2>/dev/null; then
  echo "play.sh: the server did not start:" >&2
  cat "$OUT/server.log" >&2
  exit 1
fi

# --watch: fieldview on the match from before the kick-off, when there is a
# display to show it on.
WATCH_PID=
if [ "$WATCH" = 1 ]; then
  if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "play.sh: --watch needs a display (neither DISPLAY nor WAYLAND_DISPLAY is set); playing without a window"
  elif [ ! -x "$FIELDVIEW" ]; then
    echo "play.sh: --watch: $FIELDVIEW was not built; playing without a window"
  else
    "$FIELDVIEW" --host 127.0.0.1 --port "$PORT" >"$OUT/fieldview.out" 2>&1 &
    WATCH_PID=$!
    pids+=("$WATCH_PID")
    echo "watching in fieldview (its output in $OUT/fieldview.out)"
  fi
fi
[ -n "$WATCH_PID" ] || echo "watch live: $FIELDVIEW --port $PORT   (or scripts/play.sh --watch; any monitor of protocol 3 to 5)"

start_client() { # team role
  local files=()
  [ "$RECORD" = 1 ] && files+=(--record "$OUT/$1-$2.record")
  [ "$TRACE" = 1 ] && files+=(--trace "$OUT/$1-$2.trace")
  (cd "$OUT" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
      "$CLIENT" "${SYNCH_CLIENT[@]}" "${files[@]}" "$1" "$2" 127.0.0.1 "$PORT" >"$OUT/$1-$2.out" 2>&1) &
  pids+=($!)
}
# One by one, each after the previous one's init reply, so that the uniform
# numbers come in a fixed order (and the first team in plays on the left).
for team in "$LEFT" "$RIGHT"; do
  for role in "${ROLES[@]}"; do
    start_client "$team" "$role"
    for _ in $(seq 500); do
      grep -q ': Connected' "$OUT/$team-$role.out" 2>/dev/null && break
      sleep 0.01
    done
    if ! grep -q ': Connected' "$OUT/$team-$role.out" 2>/dev/null; then
      echo "play.sh: $team's $role did not connect within 5 s:" >&2
      cat "$OUT/$team-$role.out" >&2
      exit 1
    fi
  done
done
echo "players connected: $(cat "$OUT"/*-*.out 2>/dev/null | grep -c ': Connected') of 10"
# A coach must name a team that already has players. It keeps file names of
# up to 49 characters, so its logs are named relative to its folder, $OUT.
for team in "$LEFT" "$RIGHT"; do
  (cd "$OUT" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
      "$COACH" -team_name "$team" -host 127.0.0.1 -port "$COACH_PORT" -init_change_player_type on \
      "${SYNCH_COACH[@]}" -do_mat_log on -mat_file_name "coach-$team-messages.log" \
      -do_act_log on -act_file_name "coach-$team-actions.log" \
      </dev/null >"$OUT/coach-$team.out" 2>&1) &
  pids+=($!)
done

# Progress: the server's own lines (cycle, play mode, score) as they come.
tail -n +1 -f -s 0.05 --pid="$SERVER_PID" "$OUT/server.log" 2>/dev/null |
  grep --line-buffered -E '^(cycle [0-9]|players|result|simserver)' |
  sed -u 's/^/  /' || true
wait "$SERVER_PID" || true

echo
echo "== $(grep '^result:' "$OUT/server.log" || echo 'no result: the server ended early')"
echo "commands per player (sent = received by the server; executed = took effect):"
printf '  %-8s %-15s %-5s %8s %9s\n' team role unum sent executed
for team in "$LEFT" "$RIGHT"; do
  for role in "${ROLES[@]}"; do
    unum=$(sed -n 's/.*#\([0-9]*\): Connected.*/\1/p' "$OUT/$team-$role.out" | head -n 1)
    line=""
    [ -n "$unum" ] && line=$(grep -E "^  $team $unum( \(goalie\))?: " "$OUT/server.log" | head -n 1 || true)
    sent=$(sed -n 's/.*received \([0-9]*\),.*/\1/p' <<<"$line")
    done_=$(sed -n 's/.*executed \([0-9]*\).*/\1/p' <<<"$line")
    printf '  %-8s %-15s %-5s %8s %9s\n' "$team" "$role" "${unum:--}" "${sent:-0}" "${done_:-0}"
  done
done
grep -E '^(wall time|fast mode|synch mode|cycle timing)' "$OUT/server.log" | sed 's/^/  /' || true
show_logs
echo "coach logs: $OUT/coach-$LEFT-messages.log, $OUT/coach-$LEFT-actions.log,"
echo "            $OUT/coach-$RIGHT-messages.log, $OUT/coach-$RIGHT-actions.log"
[ "$RECORD" = 1 ] && echo "records:    $OUT/TEAM-ROLE.record (client --replay FILE TEAM ROLE)"
[ "$TRACE" = 1 ] && echo "traces:     $OUT/TEAM-ROLE.trace"
echo "all output: $OUT"
if [ -n "$WATCH_PID" ] && kill -0 "$WATCH_PID" 2>/dev/null; then
  echo "(fieldview stays open on the match; close its window to finish)"
  wait "$WATCH_PID" || true
fi
