#!/usr/bin/env bash
# Two synch-mode matches of our team with the same seed and short halves give
# the same game log, byte for byte once the date is masked, and
# compare-matches.sh says so; on a log changed at a known cycle it names that
# cycle, the object and the field.
#   reproducible_match_test.sh SOURCE_DIR BUILD_DIR
set -u
ROOT=${1:?usage: reproducible_match_test.sh SOURCE_DIR BUILD_DIR}
BIN=${2:?usage: reproducible_match_test.sh SOURCE_DIR BUILD_DIR}
WORK=$(mktemp -d /tmp/reproducible-match-XXXXXX)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Both in the same folder (the game log names it), one after the other.
for run in a b; do
  if ! SOCCER_BUILD_DIR=$BIN SOCCER_MATCH_DIR=$WORK/match timeout 240 \
       "$ROOT/scripts/play.sh" --no-build --seed 11 --half 20 >"$WORK/$run.out" 2>&1; then
    cat "$WORK/$run.out"
    fail "match $run did not finish"
  fi
  grep -q '^== result: .*(cycle 400, time_over)' "$WORK/$run.out" || { cat "$WORK/$run.out"; fail "match $run: no full result"; }
  mv "$WORK/match" "$WORK/$run"
done
A=$(ls "$WORK"/a/*.rcg)
B=$(ls "$WORK"/b/*.rcg)
mask() { sed -E 's/[0-9]{8}-?[0-9]{6}/DATE/g' "$1"; }
cmp <(mask "$A") <(mask "$B") || fail "the two game logs differ: $(scripts_out=$("$ROOT/scripts/compare-matches.sh" "$A" "$B"); echo "$scripts_out")"
[ "$(grep -c '^(show ' "$A")" -ge 400 ] || fail "the game log holds too few cycles"
out=$("$ROOT/scripts/compare-matches.sh" "$A" "$B") || fail "compare-matches.sh: $out"
grep -q "the game logs are the same" <<<"$out" || fail "compare-matches.sh said: $out"

# A difference made on purpose: the ball's x and a player's stamina at cycle 150.
awk '/^\(show 150 / && !changed { sub(/\(\(b\) [^ ]+/, "((b) 99.9"); sub(/\(s [^ ]+/, "(s 1"); changed = 1 } { print }' \
  "$A" >"$WORK/changed.rcg"
out=$("$ROOT/scripts/compare-matches.sh" "$A" "$WORK/changed.rcg")
status=$?
[ "$status" = 1 ] || fail "compare-matches.sh on different logs: status $status"
grep -q "^first difference at cycle 150 " <<<"$out" || fail "compare-matches.sh said: $out"
grep -q "^  ball: x .* / 99.9$" <<<"$out" || fail "compare-matches.sh did not name the ball's x: $out"
grep -q "^  player l 1: stamina 1 .* / 1" <<<"$out" || fail "compare-matches.sh did not name the player's stamina: $out"
# A log against itself, and against a copy written to another folder, is the
# same; a file that is no game log cannot be compared (status 2).
out=$("$ROOT/scripts/compare-matches.sh" "$A" "$A") || fail "a log against itself: $out"
sed 's|(game_log_dir "[^"]*")|(game_log_dir "/elsewhere/B")|; s|(text_log_dir "[^"]*")|(text_log_dir "/elsewhere/B")|' \
  "$A" >"$WORK/elsewhere.rcg"
cmp -s "$A" "$WORK/elsewhere.rcg" && fail "the copy names the same folders"
out=$("$ROOT/scripts/compare-matches.sh" "$A" "$WORK/elsewhere.rcg") || fail "a log written elsewhere: $out"
"$ROOT/scripts/compare-matches.sh" "$A" "$WORK/a.out" >/dev/null 2>&1
[ $? = 2 ] || fail "compare-matches.sh took a text file for a game log"
echo "ok: two seeded matches gave the same game log; compare-matches.sh found cycle 150"
