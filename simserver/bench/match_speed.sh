#!/usr/bin/env bash
# Timed runs of simserver with ten players and two coaches (scripts/play.sh),
# printing:
#   1. full 6000-cycle matches in synch mode and, as the reference run side
#      by side, in fast mode, alternating (RUNS of each, 2 by default): the
#      wall time of each and the ratio;
#   2. a real-time match (--half seconds a half, 15 by default) with the
#      wake-up probe running beside it: the lateness of the server's cycles
#      (taken when a cycle's last message has been sent) and of the probe,
#      p50 / p99 / worst, the CPU each used, and the load of the machine.
#   simserver/bench/match_speed.sh [BUILD_DIR] [REALTIME_HALF_SECONDS] [RUNS]
set -euo pipefail
case "${1:-}" in
  -h|--help) sed -n '2,/^[^#]/{/^#/{s/^# \{0,1\}//;p}}' "$0"; exit 0 ;;
  -*) echo "match_speed.sh: unknown option $1 (try --help)" >&2; exit 2 ;;
esac
cd "$(dirname "$0")/../.."
BUILD=${1:-build/release}
HALF=${2:-15}
RUNS=${3:-2}
PORT=${SPEED_PORT:-6000}
export SOCCER_BUILD_DIR=$BUILD
TMP=$(mktemp -d /tmp/simserver-speed-XXXXXX)
trap 'rm -rf "$TMP"' EXIT

wall() { sed -n 's/^ *wall time: \([0-9.]*\) s.*/\1/p' "$1"; }
load() { cut -d' ' -f1 /proc/loadavg; }

echo "== full matches (6000 cycles), synch mode against fast mode, alternating"
synch_sum=0; fast_sum=0
for run in $(seq "$RUNS"); do
  for mode in synch fast; do
    opt=(); [ "$mode" = fast ] && opt=(--fast)
    start=$(date +%s.%N)
    scripts/play.sh --no-build --port "$PORT" --seed 1 "${opt[@]}" >"$TMP/$mode.out" 2>&1
    end=$(date +%s.%N)
    w=$(wall "$TMP/$mode.out")
    printf '%-5s run %d: %s s of match, %s s with start-up, load %s; %s\n' "$mode" "$run" "$w" \
      "$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", b - a }')" "$(load)" \
      "$(sed -n 's/^== result: //p' "$TMP/$mode.out")"
    if [ "$mode" = synch ]; then synch_sum=$(awk -v s="$synch_sum" -v w="$w" 'BEGIN { print s + w }')
    else fast_sum=$(awk -v s="$fast_sum" -v w="$w" 'BEGIN { print s + w }'); fi
  done
done
awk -v s="$synch_sum" -v f="$fast_sum" -v n="$RUNS" \
  'BEGIN { printf "synch mode: %.1f s a match on average, fast mode %.1f s: %.1fx faster\n", s / n, f / n, f / s }'

echo "== real time ($((HALF * 20)) cycles of 100 ms), the wake-up probe beside it"
cycles=$((HALF * 20 + 290))   # the whole match: kick-off waits and the end included
"$BUILD/simserver/bench/simserver_timer_probe" --cycles "$cycles" >"$TMP/probe.out" 2>&1 &
probe=$!
scripts/play.sh --no-build --port "$PORT" --seed 1 --real-time --half "$HALF" >"$TMP/rt.out" 2>&1
wait "$probe" || true
echo "load during the run: $(load)"
grep -E '^== result|cycle timing|wall time' "$TMP/rt.out" | sed 's/^ *//'
cat "$TMP/probe.out"
