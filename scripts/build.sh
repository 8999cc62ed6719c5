#!/usr/bin/env bash
# Configures and builds the release tree (gcc) in build/release.
#
#   scripts/build.sh
set -euo pipefail
case "${1:-}" in
  -h|--help) sed -n '2,/^[^#]/{/^#/{s/^# \{0,1\}//;p}}' "$0"; exit 0 ;;
esac
[ $# -eq 0 ] || { echo "build.sh: unknown argument $1 (try --help)" >&2; exit 2; }
cd "$(dirname "$0")/.."
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
# Ninja's progress: one updating line on a terminal, a line per step in a log.
export NINJA_STATUS=${NINJA_STATUS:-"[%f/%t] "}
cmake --build build/release
