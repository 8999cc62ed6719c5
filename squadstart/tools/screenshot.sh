#!/usr/bin/env bash
# Makes docs/squadstart.png: a picture of the real Squadstart dialog, run on
# a virtual X display (Xvfb) with a sample squadstart.ini, taken with
# ImageMagick's import. Builds the launcher first when it is missing.
#   squadstart/tools/screenshot.sh [build-dir]   (default build/release)
set -euo pipefail
case "${1:-}" in
  -h|--help) sed -n '2,/^[^#]/{/^#/{s/^# \{0,1\}//;p}}' "$0"; exit 0 ;;
  -*) echo "screenshot.sh: unknown option $1 (try --help)" >&2; exit 2 ;;
esac
cd "$(dirname "$0")/../.."
BUILD=${1:-build/release}
OUT=docs/squadstart.png

if [ ! -x "$BUILD/squadstart/Squadstart" ]; then
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$BUILD" --target Squadstart
fi
PROGRAM=$(realpath "$BUILD/squadstart/Squadstart")
mkdir -p docs
OUT=$(realpath "$OUT")

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
# A team with the goalie and both defenders ticked.
printf '%s\n' "Red Lions" localhost 6000 /usr/local/bin/client 1 0 0 1 1 0 \
  >"$WORK/squadstart.ini"
export XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

cd "$WORK"
xvfb-run -a -s "-screen 0 800x600x24" bash -c '
  set -eu
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
  "$1" & pid=$!
  for _ in $(seq 100); do
    xwininfo -name Squadstart >/dev/null 2>&1 && break
    sleep 0.1
  done
  sleep 1
  import -window Squadstart "$2"
  kill "$pid"  # ends without a close request: nothing is saved
  wait "$pid" 2>/dev/null || true
' screenshot "$PROGRAM" "$OUT"
echo "wrote $OUT"
