#!/usr/bin/env bash
# Sets up a fresh machine, builds everything and runs every test:
#   1. release build with gcc: unit, window and end-to-end tests;
#   2. the server alone, configured with Qt and Google Benchmark hidden: it
#      builds without them and its tests pass;
#   3. debug build with clang, AddressSanitizer and UndefinedBehaviorSanitizer:
#      the same tests again plus short smoke runs of every fuzz target.
# Tests that bind a fixed port (label fixed_port) run in a private network
# namespace of their own when we are root and the system allows one: there
# the port is free whatever else runs on the machine. Otherwise they run as
# they are, and fail when the port stays taken.
# Exits non-zero when any build step or test fails.
#
#   scripts/test.sh
set -euo pipefail
case "${1:-}" in
  -h|--help) sed -n '2,/^[^#]/{/^#/{s/^# \{0,1\}//;p}}' "$0"; exit 0 ;;
esac
[ $# -eq 0 ] || { echo "test.sh: unknown argument $1 (try --help)" >&2; exit 2; }
cd "$(dirname "$0")/.."
scripts/setup.sh

JOBS=$(nproc)
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"

PRIVATE_NET=0
if [ "$(id -u)" -eq 0 ] && unshare --net true 2>/dev/null; then PRIVATE_NET=1; fi

# run_tests DIR TIMEOUT: every test of the tree, the fixed-port ones apart.
run_tests() {
  local dir=$1 timeout=$2
  (cd "$dir" && ctest --output-on-failure -j "$JOBS" --timeout "$timeout" -LE fixed_port)
  if [ "$PRIVATE_NET" = 1 ]; then
    echo "-- tests on fixed ports, in a network namespace of their own"
    unshare --net bash -c 'ip link set lo up && cd "$1" &&
      ctest --output-on-failure -j "$2" --timeout "$3" -L fixed_port' _ "$dir" "$JOBS" "$timeout"
  else
    echo "-- tests on fixed ports (no private network namespace: not root, or not allowed)"
    (cd "$dir" && ctest --output-on-failure -j "$JOBS" --timeout "$timeout" -L fixed_port)
  fi
}

echo "== release build (gcc)"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j "$JOBS"
run_tests build/release 300

echo "== the server alone (no Qt, no Google Benchmark)"
cmake -S . -B build/server-only -G Ninja -DCMAKE_BUILD_TYPE=Release -DSOCCER_SERVER_ONLY=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON --no-warn-unused-cli >/dev/null
cmake --build build/server-only -j "$JOBS"
run_tests build/server-only 300

echo "== sanitizer build (clang, ASan + UBSan, fuzz smoke)"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_COMPILER=clang++-14 -DSOCCER_FUZZ=ON -DSOCCER_BENCH=OFF >/dev/null
cmake --build build/asan -j "$JOBS"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
run_tests build/asan 600
echo "All tests passed."
