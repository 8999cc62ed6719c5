#!/usr/bin/env bash
# Configures and builds the release tree (gcc) in build/release.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
# Ninja's progress: one updating line on a terminal, a line per step in a log.
export NINJA_STATUS=${NINJA_STATUS:-"[%f/%t] "}
cmake --build build/release
