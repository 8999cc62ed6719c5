#!/usr/bin/env bash
# Makes docs/coach-window.png: a picture of the real coach window during a
# match on our own server (simserver), on a virtual X display (Xvfb), taken
# with ImageMagick's import.
#
#   scripts/screenshots-coach.sh [build-dir]      (default build/release)
#
# The match: teams Reds and Blues with five players each on the terminal,
# and the windowed coach of Reds, which assigns player types 0 to 6 to its
# players 1 to 7. The picture is taken once the coach has broadcast the
# positions (its message log then holds the server's "(ok say)"), so the
# console shows the type speeds, the commands sent and a broadcast. The
# window title (which a window manager would draw) is written above it.
#
# The coach always speaks to the server's coach port 6002. Run as root, the
# script plays in a private network namespace, so other servers on this
# machine do not matter; otherwise port 6002 (and 6000) must be free.
set -euo pipefail
case "${1:-}" in
  -h|--help) sed -n '2,/^[^#]/{/^#/{s/^# \{0,1\}//;p}}' "$0"; exit 0 ;;
  -*) echo "screenshots-coach.sh: unknown option $1 (try --help)" >&2; exit 2 ;;
esac
SCRIPT=$(realpath "$0")
cd "$(dirname "$SCRIPT")/.."
BUILD=${1:-build/release}

if [ "$(id -u)" = 0 ] && [ -z "${COACH_SHOT_ISOLATED:-}" ] && command -v unshare >/dev/null \
   && unshare -n true 2>/dev/null; then
  exec env COACH_SHOT_ISOLATED=1 unshare -n bash -c 'ip link set lo up && exec "$0" "$@"' "$SCRIPT" "$@"
fi

for tool in xvfb-run import convert xdotool; do
  command -v "$tool" >/dev/null || { echo "screenshots-coach: $tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done
if [ -z "${COACH_SHOT_ISOLATED:-}" ] && ss -uln 2>/dev/null | grep -Eq ':(6000|6002)\b'; then
  echo "screenshots-coach: UDP port 6000 or 6002 is in use; stop that server first (or run as root)" >&2
  exit 1
fi
if [ ! -x "$BUILD/coach/app/coach" ] || [ ! -x "$BUILD/client/app/client" ] || [ ! -x "$BUILD/simserver/simserver" ]; then
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$BUILD" --target coach client simserver
fi
COACH=$(realpath "$BUILD/coach/app/coach")
CLIENT=$(realpath "$BUILD/client/app/client")
SERVER=$(realpath "$BUILD/simserver/simserver")
mkdir -p docs
DOCS=$(realpath docs)

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export XDG_CONFIG_HOME="$WORK/config"   # a recent-file list of its own

cd "$WORK"
xvfb-run -a -s "-screen 0 1024x768x24 -noreset" bash -c '
  set -eu
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
  coach=$1 client=$2 server=$3 docs=$4
  pids=()
  cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null || true; }
  trap cleanup EXIT

  "$server" server::port=6000 server::olcoach_port=6002 server::auto_mode=true \
    server::connect_wait=30 server::kick_off_wait=20 server::game_logging=false server::text_logging=false >server.log 2>&1 &
  pids+=($!)
  sleep 0.5
  for team in Reds Blues; do
    for role in goalie offenderleft offenderright defenderleft defenderright; do
      env -u DISPLAY "$client" $team $role 127.0.0.1 6000 >/dev/null 2>&1 & pids+=($!)
    done
  done
  sleep 1   # the coach may only join a team that has players

  "$coach" -team_name Reds -init_change_player_type on -do_mat_log on -mat_file_name m.log \
    >coach.log 2>&1 & pids+=($!)
  window=$(xdotool search --sync --name "^Coach - coach$" | head -n 1)

  said=no
  for _ in $(seq 600); do
    if grep -q "^(ok say)" m.log 2>/dev/null; then said=yes; break; fi
    sleep 0.1
  done
  [ $said = yes ] || echo "screenshots-coach: no broadcast within a minute; taking the picture anyway" >&2
  sleep 0.5

  title=$(xdotool getwindowname "$window")
  import -window "$window" window.png
  convert window.png -background "#3c4a5c" -fill white -font DejaVu-Sans -pointsize 13 \
    -gravity north -splice 0x24 -annotate +0+5 "$title" -bordercolor "#3c4a5c" -border 1 \
    "$docs/coach-window.png"
  echo "wrote $docs/coach-window.png ($title)"
' screenshots "$COACH" "$CLIENT" "$SERVER" "$DOCS"
