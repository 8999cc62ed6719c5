#!/usr/bin/env bash
# Times the off-line replay of a full-match message log by the coach program
# itself, without a display: 6000 cycles of see_global with 22 players plus
# the hear messages. Prints the wall time of each run and the best.
#   coach/app/bench/time_replay.sh [BUILD_DIR] [RUNS]
set -euo pipefail
case "${1:-}" in
  -h|--help) sed -n '2,/^[^#]/{/^#/{s/^# \{0,1\}//;p}}' "$0"; exit 0 ;;
  -*) echo "time_replay.sh: unknown option $1 (try --help)" >&2; exit 2 ;;
esac
build=${1:-build/release}
runs=${2:-5}
coach=$build/coach/app/coach
maker=$build/coach/agent/coach_make_match_log
for program in "$coach" "$maker"; do
  if [[ ! -x $program ]]; then
    echo "time_replay: $program not found; build it first (ninja -C $build coach coach_make_match_log)" >&2
    exit 2
  fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$maker" "$work/match.log"
best=
for ((i = 1; i <= runs; i++)); do
  start=$(date +%s%N)
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    "$coach" -off_coach on -mat_file_name "$work/match.log" </dev/null >"$work/console.txt"
  end=$(date +%s%N)
  ms=$(( (end - start) / 1000000 ))
  echo "run $i: ${ms} ms ($(wc -l <"$work/console.txt") console lines)"
  if [[ -z $best || $ms -lt $best ]]; then best=$ms; fi
done
echo "best: ${best} ms for 6000 cycles (goal: at most 1000 ms)"
