#!/usr/bin/env bash
# Every script a user is shown answers --help with its usage and status 0,
# before it installs, builds or plays anything, and the scripts that take no
# options refuse an unknown one with status 2 (test.sh once took --help for
# a run of the whole suite).
#   script_help_test.sh SOURCE_DIR
set -u
ROOT=${1:?usage: script_help_test.sh SOURCE_DIR}
failures=0
run() { # expected-status expected-text script args...
  local want=$1 text=$2 script=$3
  shift 3
  local out status
  out=$(timeout 10 "$ROOT/$script" "$@" </dev/null 2>&1)
  status=$?
  if [ "$status" != "$want" ] || ! grep -qF -- "$text" <<<"$out"; then
    echo "FAIL: $script $* -> status $status (want $want), output:"
    echo "$out" | head -n 5 | sed 's/^/    /'
    failures=$((failures + 1))
  fi
}
for script in scripts/play.sh scripts/test.sh scripts/setup.sh scripts/build.sh scripts/matches.sh \
              scripts/match-one.sh scripts/match-summary.sh scripts/start-team.sh scripts/compare-matches.sh \
              scripts/screenshots-client.sh scripts/screenshots-coach.sh fieldview/tools/pictures.sh \
              squadstart/tools/screenshot.sh simserver/bench/match_speed.sh coach/app/bench/time_replay.sh; do
  run 0 "$(basename "$script")" "$script" --help
done
for script in scripts/test.sh scripts/setup.sh scripts/build.sh scripts/screenshots-client.sh \
              scripts/screenshots-coach.sh fieldview/tools/pictures.sh squadstart/tools/screenshot.sh \
              simserver/bench/match_speed.sh coach/app/bench/time_replay.sh; do
  run 2 "unknown" "$script" --bogus
done
[ "$failures" = 0 ] && echo "ok: every script's --help and unknown options"
exit $((failures > 0))
