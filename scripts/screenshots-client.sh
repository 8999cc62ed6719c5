#!/usr/bin/env bash
# Makes docs/client-dialog.png and docs/client-strip.png: pictures of the real
# client window during a match on our own server (simserver), on a virtual X
# display (Xvfb), taken with ImageMagick's import.
#
#   scripts/screenshots-client.sh [build-dir]      (default build/release)
#
# The match: team Reds with four players on the terminal and one windowed
# offender right whose dialog starts from a client.ini with the statistics
# open (the script presses its Start button with xdotool); team Blues with
# four players on the terminal and a windowed goalie started with the four
# words, which plays at once in the 60-pixel strip. Each picture is taken
# a few seconds after kick-off; the window title (which a window manager
# would draw) is written above it. Builds what is missing first.
set -euo pipefail
case "${1:-}" in
  -h|--help) sed -n '2,/^[^#]/{/^#/{s/^# \{0,1\}//;p}}' "$0"; exit 0 ;;
  -*) echo "screenshots-client.sh: unknown option $1 (try --help)" >&2; exit 2 ;;
esac
cd "$(dirname "$0")/.."
BUILD=${1:-build/release}

for tool in xvfb-run import convert xdotool; do
  command -v "$tool" >/dev/null || { echo "screenshots-client: $tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done
if [ ! -x "$BUILD/client/app/client" ] || [ ! -x "$BUILD/client/app/client-window" ] ||
   [ ! -x "$BUILD/simserver/simserver" ]; then
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$BUILD" --target client client-window simserver
fi
CLIENT=$(realpath "$BUILD/client/app/client")
SERVER=$(realpath "$BUILD/simserver/simserver")
mkdir -p docs
DOCS=$(realpath docs)

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir "$WORK/window"

# A free UDP port block for the server (player port, +1, +2).
PORT=$(( 20000 + RANDOM % 20000 ))
printf '%s\n' Reds 127.0.0.1 "$PORT" 2 1 >"$WORK/window/client.ini"

cd "$WORK"
xvfb-run -a -s "-screen 0 1024x768x24 -noreset" bash -c '
  set -eu
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
  client=$1 server=$2 port=$3 docs=$4
  pids=()
  cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null || true; }
  trap cleanup EXIT

  "$server" server::port=$port server::coach_port=$((port + 1)) server::olcoach_port=$((port + 2)) \
    server::auto_mode=true server::connect_wait=40 server::game_logging=false server::text_logging=false >server.log 2>&1 &
  pids+=($!)
  sleep 0.5

  # Players on the terminal (no display for them).
  for role in goalie offenderleft defenderleft defenderright; do
    env -u DISPLAY "$client" Reds $role 127.0.0.1 $port >/dev/null 2>&1 & pids+=($!)
  done
  for role in offenderleft offenderright defenderleft defenderright; do
    env -u DISPLAY "$client" Blues $role 127.0.0.1 $port >/dev/null 2>&1 & pids+=($!)
  done

  # The full dialog, from client.ini with the statistics open.
  (cd window && exec "$client") & pids+=($!)
  dialog=$(timeout 20 xdotool search --sync --name "^Soccer Client$" | head -n 1)
  [ -n "$dialog" ] || { echo "screenshots-client: the dialog did not open" >&2; exit 1; }
  sleep 0.5
  xdotool mousemove --window "$dialog" 30 18 click 1   # the Start button

  # The strip: started with the four words, it plays at once.
  "$client" Blues goalie 127.0.0.1 $port & pids+=($!)
  strip=$(timeout 20 xdotool search --sync --name "^Blues.s Goalie" | head -n 1)
  [ -n "$strip" ] || { echo "screenshots-client: the strip did not open" >&2; exit 1; }
  xdotool windowmove "$strip" 0 560

  # Wait for both to be connected (the title gains the uniform number),
  # then for the match to be under way.
  connected=no
  for _ in $(seq 150); do
    case "$(xdotool getwindowname "$dialog")/$(xdotool getwindowname "$strip")" in
      *"#"*/*"#"*) connected=yes; break ;;
    esac
    sleep 0.1
  done
  if [ "$connected" != yes ]; then
    echo "screenshots-client: the windowed players did not connect; the server said:" >&2
    cat server.log >&2
    exit 1
  fi
  sleep 12

  shoot() { # window, output
    local title
    title=$(xdotool getwindowname "$1")
    import -window "$1" raw.png
    convert raw.png -background "#3c4a5c" -fill white -font DejaVu-Sans -pointsize 13 \
      -gravity north -splice 0x24 -annotate +0+5 "$title" -bordercolor "#3c4a5c" -border 1 "$2"
    echo "wrote $2 ($title)"
  }
  shoot "$dialog" "$docs/client-dialog.png"
  shoot "$strip" "$docs/client-strip.png"
' screenshots "$CLIENT" "$SERVER" "$PORT" "$DOCS"
