#!/usr/bin/env bash
# A whole team started by Squadstart (no window) plays a short match on our
# own server: all five roles connect, the match runs to its end, and the
# field players act. The clients are ended afterwards by their process ids.
#   team_on_simserver.sh SQUADSTART CLIENT SIMSERVER
set -uo pipefail
SQUADSTART=$(realpath "$1") CLIENT=$(realpath "$2") SIMSERVER=$(realpath "$3")

WORK=$(mktemp -d /tmp/squadstart-team-XXXXXX)
WORK=$(cd "$WORK" && pwd -P)
server_pid=""

clients() {  # the processes running in our private directory
  for p in /proc/[0-9]*; do
    [ "$(readlink "$p/cwd" 2>/dev/null)" = "$WORK" ] && echo "${p#/proc/}"
  done
}
cleanup() {
  cd /  # so that only the started clients are left in $WORK
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null
  for pid in $(clients); do kill "$pid" 2>/dev/null; done
  rm -rf "$WORK"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; echo "--- server"; cat "$WORK/server.log" 2>/dev/null
  echo "--- launcher"; cat "$WORK/launcher.log" 2>/dev/null; exit 1; }

cd "$WORK"
# The system picks the ports, and the first cycle waits until the five
# players are in, so that the match (100 cycles a half, fast mode) is played
# by all of them however slowly the launcher and its clients start. The
# defenders stay put until the ball is in play, and the offenders take the
# kick-off after about 20 cycles (later on a loaded machine), so the half
# leaves ample room for it.
"$SIMSERVER" server::port=0 server::olcoach_port=0 server::auto_mode=true server::fast_mode=true \
  server::start_clients=5 server::half_time=10 server::connect_wait=10 server::kick_off_wait=5 \
  server::nr_extra_halfs=0 server::penalty_shoot_outs=false server::verbose=true \
  server::game_logging=false server::text_logging=false >server.log 2>&1 &
server_pid=$!
port=
for _ in $(seq 400); do
  port=$(sed -n 's/^simserver: players on port \([0-9]*\).*/\1/p' server.log)
  [ -n "$port" ] && break
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.05
done
[ -n "$port" ] || fail "simserver did not say its port"
printf '%s\n' Launched 127.0.0.1 "$port" "$CLIENT" 1 1 1 1 1 0 >squadstart.ini

env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$SQUADSTART" >launcher.log 2>&1
status=$?
[ "$status" -eq 0 ] || fail "Squadstart ended with status $status"
grep -q "Started 5 clients: Goalie, Offender Left, Offender Right, Defender Left, Defender Right." \
  launcher.log || fail "the launcher did not start the five roles"

for _ in $(seq 600); do
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$server_pid" 2>/dev/null; then fail "the match did not end within 60 s"; fi
wait "$server_pid"
server_pid=""

connected=$(grep -c "^player Launched [1-5].* connected" server.log)
[ "$connected" -eq 5 ] || fail "$connected of 5 players connected"
# The clients connect in whatever order they come up, so the goalie may have
# any uniform number.
grep -Eq "^player Launched [1-5] \(goalie\) connected" server.log || fail "no goalie"
grep -q "^result: Launched" server.log || fail "no result line"
grep -q "^referee [0-9]* play_on" server.log || fail "the kick-off was never taken"
# Each field player did more than place itself (its two moves).
field=0
while read -r line; do
  executed=$(sed -E 's/.*executed ([0-9]+).*/\1/' <<<"$line")
  [ "$executed" -gt 2 ] || fail "a field player executed only $executed commands: $line"
  field=$((field + 1))
done < <(grep -E "^  Launched [1-5]: " server.log)
[ "$field" -eq 4 ] || fail "$field field players reported commands"
echo "PASS: five players started by Squadstart played; $(grep '^result:' server.log)"
grep "^  Launched" server.log
