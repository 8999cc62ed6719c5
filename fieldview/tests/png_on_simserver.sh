#!/usr/bin/env bash
# A short match on our own server, watched live by fieldview on the
# terminal; its game log is then read, summarised and drawn (with and
# without trails).
#   png_on_simserver.sh FIELDVIEW SIMSERVER CLIENT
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
export XDG_CONFIG_HOME=$WORK/config
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

"$SERVER" server::port=0 server::olcoach_port=0 server::auto_mode=true server::fast_mode=true \
  server::connect_wait=10 server::kick_off_wait=5 server::game_over_wait=5 server::half_time=5 \
  server::nr_extra_halfs=0 server::penalty_shoot_outs=false server::random_seed=7 \
  server::game_log_dir="$WORK" server::text_log_dir="$WORK" >"$WORK/server.out" 2>&1 &
SERVER_PID=$!
pids+=($SERVER_PID)
port=
for _ in $(seq 100); do
  port=$(sed -n 's/^simserver: players on port \([0-9]*\).*/\1/p' "$WORK/server.out")
  [ -n "$port" ] && break
  sleep 0.05
done
[ -n "$port" ] || { echo "FAIL: simserver did not say its port"; cat "$WORK/server.out"; exit 1; }
"$FV" --no-window --host 127.0.0.1 --port "$port" >"$WORK/live.out" 2>&1 &
LIVE_PID=$!
pids+=($LIVE_PID)
for _ in $(seq 100); do grep -q "Connected to" "$WORK/live.out" && break; sleep 0.05; done
for team in Reds Blues; do
  for role in goalie offenderleft; do
    "$CLIENT" "$team" "$role" 127.0.0.1 "$port" >"$WORK/$team-$role.out" 2>&1 &
    pids+=($!)
  done
done
for _ in $(seq 600); do kill -0 $SERVER_PID 2>/dev/null || break; sleep 0.1; done
kill -0 $SERVER_PID 2>/dev/null && { echo "FAIL: the match did not end"; tail "$WORK/server.out"; exit 1; }
# The monitor ends by itself once the server falls silent after time over.
for _ in $(seq 100); do kill -0 $LIVE_PID 2>/dev/null || break; sleep 0.1; done
wait $LIVE_PID
live=$?
cat "$WORK/live.out"
[ "$live" = 0 ] || { echo "FAIL: the live monitor ended with status $live"; exit 1; }
for want in "Connected to 127.0.0.1:$port (monitor protocol 5)" "kick_off_l" "time_over" \
            "fell silent" "the match is over"; do
  grep -q "$want" "$WORK/live.out" || { echo "FAIL: the live monitor did not show: $want"; exit 1; }
done
LOG=$(ls "$WORK"/*.rcg 2>/dev/null | head -1)
[ -n "$LOG" ] || LOG=$(ls -t "$WORK" | grep -v '\.out$' | grep -v config | head -1 | sed "s|^|$WORK/|")
[ -f "$LOG" ] || { echo "FAIL: no game log"; ls -la "$WORK"; exit 1; }

"$FV" "$LOG" >"$WORK/summary" 2>&1 || { echo "FAIL: summary"; cat "$WORK/summary"; exit 1; }
cat "$WORK/summary"
grep -q "game log version [456], [0-9]* frames, cycles 0 to 1[0-9][0-9]" "$WORK/summary" || { echo "FAIL: the log's cycles"; exit 1; }
grep -q "line(s) skipped" "$WORK/summary" && { echo "FAIL: simserver's log has lines fieldview cannot read"; exit 1; }
grep -Eq "result: (Reds|Blues) [0-9]+ : [0-9]+ (Reds|Blues)" "$WORK/summary" || { echo "FAIL: the teams"; exit 1; }
"$FV" "$LOG" --png 60 "$WORK/c60.png" --size 800x560 || { echo "FAIL: --png"; exit 1; }
"$FV" "$LOG" --png 90 "$WORK/t.png" --trails 50 90 || { echo "FAIL: --png --trails"; exit 1; }
for f in "$WORK/c60.png" "$WORK/t.png"; do
  [ "$(head -c 4 "$f" | od -An -c | tr -d ' ')" = "211PNG" ] || { echo "FAIL: $f is no PNG"; exit 1; }
done
echo "pictures of a simserver match written"
