#!/usr/bin/env bash
# Makes the README's two fieldview pictures from a real match on our own
# server: scripts/play.sh plays Reds against Blues on simserver, then
# fieldview --png draws, from its game log,
#   docs/fieldview-goal.png     the moment of the first goal
#   docs/fieldview-trails.png   the same moment with the paths of the ball
#                               and the players over the 60 cycles before it
# (the middle of the match when nobody scores).
#
#   fieldview/tools/pictures.sh [build-dir]      (default build/release)
#
# play.sh uses the ports 6000 and 6002: run as root, the script plays in a
# private network namespace, so other servers on this machine do not matter.
set -euo pipefail
case "${1:-}" in
  -h|--help) sed -n '2,/^[^#]/{/^#/{s/^# \{0,1\}//;p}}' "$0"; exit 0 ;;
  -*) echo "pictures.sh: unknown option $1 (try --help)" >&2; exit 2 ;;
esac
SCRIPT=$(realpath "$0")
cd "$(dirname "$SCRIPT")/../.."
BUILD=$(realpath -m "${1:-build/release}")

if [ "$(id -u)" = 0 ] && [ -z "${FIELDVIEW_PICTURES_ISOLATED:-}" ] && command -v unshare >/dev/null \
   && unshare -n true 2>/dev/null; then
  exec env FIELDVIEW_PICTURES_ISOLATED=1 unshare -n bash -c 'ip link set lo up && exec "$0" "$@"' "$SCRIPT" "$@"
fi
FV=$BUILD/fieldview/fieldview
if [ ! -x "$FV" ] || [ ! -x "$BUILD/simserver/simserver" ] || [ ! -x "$BUILD/client/app/client" ]; then
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$BUILD" --target fieldview simserver client coach
fi

echo "== a match on simserver (scripts/play.sh)"
SOCCER_BUILD_DIR=$BUILD scripts/play.sh --no-build | tee /tmp/fieldview-pictures.$$ | grep -E '^(==|game log)'
LOG=$(sed -n 's/^game log: *//p' /tmp/fieldview-pictures.$$)
rm -f /tmp/fieldview-pictures.$$
[ -f "$LOG" ] || { echo "pictures: no game log from the match" >&2; exit 1; }

SUMMARY=$("$FV" --no-window "$LOG")
echo "$SUMMARY"
AT=$(sed -n 's/^goal at cycle \([0-9]*\).*/\1/p' <<<"$SUMMARY" | head -n 1)
[ -n "$AT" ] || AT=1500
FROM=$((AT > 60 ? AT - 60 : 0))
mkdir -p docs
"$FV" "$LOG" --png "$AT" docs/fieldview-goal.png --size 1000x700
"$FV" "$LOG" --png "$AT" docs/fieldview-trails.png --size 1000x700 --trails "$FROM" "$AT"
echo "pictures of cycle $AT (trails from $FROM) in docs/, from $LOG"
