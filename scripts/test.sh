#!/usr/bin/env bash
# Sets up a fresh machine, builds everything twice and runs every test:
#   1. release build with gcc: unit, window and end-to-end tests;
#   2. debug build with clang, AddressSanitizer and UndefinedBehaviorSanitizer:
#      the same tests again plus short smoke runs of every fuzz target.
# Exits non-zero when any build step or test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

JOBS=$(nproc)
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"

echo "== release build (gcc)"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j "$JOBS"
(cd build/release && ctest --output-on-failure -j "$JOBS" --timeout 300)

echo "== sanitizer build (clang, ASan + UBSan, fuzz smoke)"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_COMPILER=clang++-14 -DSOCCER_FUZZ=ON -DSOCCER_BENCH=OFF >/dev/null
cmake --build build/asan -j "$JOBS"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
(cd build/asan && ctest --output-on-failure -j "$JOBS" --timeout 600)
echo "All tests passed."
