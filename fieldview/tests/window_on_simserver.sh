#!/usr/bin/env bash
# The window with real input on a virtual display: fieldview watches our own
# server, which waits for a monitor's kick-off (no auto mode); the K key
# (typed with xdotool into the focused window) starts the match, which is
# then played to its end; Ctrl+Q closes the window with status 0 and the
# settings file written. Then the match's log is opened, keys drive the
# player, and Ctrl-C ends it with status 0, its settings kept.
#   window_on_simserver.sh FIELDVIEW SIMSERVER CLIENT     (under xvfb-run -a)
set -uo pipefail
FV=$1
SERVER=$2
CLIENT=$3
WORK=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; for f in "$WORK"/*.out; do echo "--- $f"; tail -5 "$f"; done; exit 1; }
export XDG_CONFIG_HOME=$WORK/config
[ -n "${DISPLAY:-}" ] || fail "no display (run under xvfb-run -a)"

"$SERVER" server::port=0 server::olcoach_port=0 server::auto_mode=false server::fast_mode=true \
  server::kick_off_wait=5 server::game_over_wait=5 server::half_time=3 server::nr_extra_halfs=0 \
  server::penalty_shoot_outs=false server::game_log_dir="$WORK" server::text_log_dir="$WORK" >"$WORK/server.out" 2>&1 &
SERVER_PID=$!
pids+=($SERVER_PID)
port=
for _ in $(seq 600); do
  port=$(sed -n 's/^simserver: players on port \([0-9]*\).*/\1/p' "$WORK/server.out")
  [ -n "$port" ] && break
  sleep 0.05
done
[ -n "$port" ] || fail "simserver did not say its port"
for team in Reds Blues; do
  "$CLIENT" "$team" goalie 127.0.0.1 "$port" >"$WORK/$team.out" 2>&1 &
  pids+=($!)
done

"$FV" --host 127.0.0.1 --port "$port" >"$WORK/fieldview.out" 2>&1 &
FV_PID=$!
pids+=($FV_PID)
WID=$(timeout 60 xdotool search --sync --onlyvisible --name "^fieldview - 127.0.0.1:$port\$" | head -n 1)
[ -n "$WID" ] || fail "no fieldview window"
xdotool windowfocus --sync "$WID"
sleep 2  # connected, and the server has waited a while
grep -q "kick_off_l" "$WORK/server.out" && fail "the match started without the kick-off"
# Without auto mode only a monitor's (dispstart) starts the match; the second
# half waits for it as well.
xdotool key k
for _ in $(seq 600); do grep -q "kick_off_l" "$WORK/server.out" && break; sleep 0.1; done
grep -q "kick_off_l" "$WORK/server.out" || fail "K did not start the match"
for _ in $(seq 100); do grep -q "kick_off_r" "$WORK/server.out" && break; xdotool key k; sleep 0.3; done
grep -q "kick_off_r" "$WORK/server.out" || fail "K did not start the second half"
for _ in $(seq 1800); do kill -0 $SERVER_PID 2>/dev/null || break; sleep 0.1; done
kill -0 $SERVER_PID 2>/dev/null && fail "the match did not end"
xdotool key ctrl+q
for _ in $(seq 300); do kill -0 $FV_PID 2>/dev/null || break; sleep 0.1; done
wait $FV_PID
status=$?
[ "$status" = 0 ] || fail "fieldview ended with status $status"
[ -f "$WORK/config/fieldview.conf" ] || fail "no settings file"

# The match's log in the window: End, then + twice and V; Ctrl-C (SIGINT)
# ends it cleanly, and the settings keep them.
LOG=$(ls "$WORK"/*.rcg | head -n 1)
[ -f "$LOG" ] || fail "no game log"
"$FV" "$LOG" >"$WORK/player.out" 2>&1 &
FV_PID=$!
pids+=($FV_PID)
WID=$(timeout 60 xdotool search --sync --onlyvisible --name "^fieldview - $(basename "$LOG")\$" | head -n 1)
[ -n "$WID" ] || fail "no log player window"
xdotool windowfocus --sync "$WID"
sleep 0.5
xdotool key End plus plus v
sleep 0.3
kill -INT $FV_PID
for _ in $(seq 300); do kill -0 $FV_PID 2>/dev/null || break; sleep 0.1; done
wait $FV_PID
status=$?
[ "$status" = 0 ] || fail "the log player ended with status $status"
grep -q "^speed=4$" "$WORK/config/fieldview.conf" || fail "the speed keys were not kept: $(cat "$WORK/config/fieldview.conf")"
grep -q "^view_cones=1$" "$WORK/config/fieldview.conf" || fail "V was not kept"
echo "kick-off by key, match watched to its end, log player keys kept"
