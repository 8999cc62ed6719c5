#!/usr/bin/env bash
# Timed runs of simserver with ten players and two coaches, printing:
#   1. a full 6000-cycle match in fast mode: its wall time;
#   2. a real-time match (--half seconds a half, 15 by default): the interval
#      between cycles (mean, min, max, worst deviation from 100 ms).
#   simserver/bench/match_speed.sh [BUILD_DIR] [REALTIME_HALF_SECONDS]
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD=${1:-build/release}
HALF=${2:-15}
PORT=${SPEED_PORT:-6000}
export SOCCER_BUILD_DIR=$BUILD

echo "== full match, fast mode (6000 cycles)"
start=$(date +%s.%N)
scripts/play.sh --no-build --port "$PORT" --seed 1 >/tmp/simserver-speed-fast.$$ 2>&1
end=$(date +%s.%N)
grep -E '^== result|wall time|fast mode' /tmp/simserver-speed-fast.$$ | sed 's/^ *//'
awk -v a="$start" -v b="$end" 'BEGIN { printf "whole run including start-up: %.1f s\n", b - a }'

echo "== real time ($((HALF * 20)) cycles of 100 ms)"
scripts/play.sh --no-build --port "$PORT" --seed 1 --real-time --half "$HALF" >/tmp/simserver-speed-rt.$$ 2>&1
grep -E '^== result|cycle timing' /tmp/simserver-speed-rt.$$ | sed 's/^ *//'
rm -f /tmp/simserver-speed-fast.$$ /tmp/simserver-speed-rt.$$
