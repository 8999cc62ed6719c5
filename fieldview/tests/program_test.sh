#!/usr/bin/env bash
# The fieldview program from the outside: --help, exit statuses, the log's
# summary without a display, --png pictures, and a live watch with no server.
#   program_test.sh FIELDVIEW DATA-DIR
set -uo pipefail
FV=$1
DATA=$2
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export XDG_CONFIG_HOME=$WORK/config
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
expect_status() {  # expected-status description command...
  local want=$1 what=$2; shift 2
  "$@" >"$WORK/out" 2>"$WORK/err"
  local got=$?
  [ "$got" = "$want" ] || { fail "$what: status $got, wanted $want"; cat "$WORK/out" "$WORK/err"; }
}
is_png() { [ -s "$1" ] && [ "$(head -c 4 "$1" | od -An -c | tr -d ' ')" = "211PNG" ]; }

expect_status 0 "--help" "$FV" --help
grep -q -- "--png CYCLE FILE.png" "$WORK/out" || fail "--help shows the picture option"
expect_status 2 "bad option" "$FV" --frobnicate
grep -q "unknown option --frobnicate" "$WORK/err" || fail "bad option is named"
expect_status 2 "bad port" "$FV" --port 99999
expect_status 1 "missing log" "$FV" "$WORK/none.rcg"
grep -q "none.rcg: No such file or directory" "$WORK/err" || fail "missing log is named"
echo "hello" >"$WORK/text.rcg"
expect_status 1 "not a log" "$FV" "$WORK/text.rcg" --png 1 "$WORK/x.png"
[ -e "$WORK/x.png" ] && fail "no picture from a file that is no log"

LOG=$DATA/real-server-v6.rcg
expect_status 0 "summary" "$FV" "$LOG"
grep -q "game log version 6, 38 frames, cycles 1 to 38" "$WORK/out" || { fail "summary"; cat "$WORK/out"; }
grep -q "result: Reds 0 : 0 Blues" "$WORK/out" || fail "summary result"

expect_status 0 "--png" "$FV" "$LOG" --png 30 "$WORK/c30.png"
is_png "$WORK/c30.png" || fail "--png writes a PNG"
grep -q "wrote $WORK/c30.png (cycle 30, 1000x700)" "$WORK/out" || fail "--png says what it wrote"
expect_status 0 "--png --size --trails" "$FV" "$LOG" --png 38 "$WORK/t.png" --size 640x440 --trails 19 38
is_png "$WORK/t.png" || fail "--png with trails"
expect_status 1 "--png of a missing cycle" "$FV" "$LOG" --png 300 "$WORK/c300.png"
grep -q "has no frame at cycle 300 (its cycles run from 1 to 38)" "$WORK/err" || fail "missing cycle is named"
expect_status 1 "--png into a folder that is not there" "$FV" "$LOG" --png 30 "$WORK/no/such/dir/x.png"

# A truncated copy: the summary notes the cut line, the picture still works.
head -c -200 "$LOG" >"$WORK/cut.rcg"
expect_status 0 "summary of a cut log" "$FV" "$WORK/cut.rcg"
grep -q "1 line(s) skipped" "$WORK/out" || { fail "cut line noted"; cat "$WORK/out"; }
expect_status 0 "--png of a cut log" "$FV" "$WORK/cut.rcg" --png 37 "$WORK/cut.png"

# Live without a display and without a server: status 1 after a few seconds.
start=$(date +%s)
expect_status 1 "no server" "$FV" --no-window --host 127.0.0.1 --port 9
grep -q "no server answered at 127.0.0.1:9" "$WORK/err" || { fail "no server is reported"; cat "$WORK/out" "$WORK/err"; }
[ $(( $(date +%s) - start )) -le 10 ] || fail "no server: gave up in time"
# Ctrl-C (SIGINT) ends a live watch cleanly, with status 0.
"$FV" --no-window --host 127.0.0.1 --port 9 >"$WORK/out" 2>&1 &
pid=$!
sleep 1
kill -INT $pid
wait $pid
got=$?
[ "$got" = 0 ] || fail "Ctrl-C: status $got, wanted 0"
expect_status 1 "unknown host" "$FV" --no-window --host no-such-host.invalid
grep -q "unknown host" "$WORK/err" || fail "unknown host is named"

[ "$failures" = 0 ] && echo "all program checks passed"
exit $((failures > 0))
