#!/usr/bin/env bash
# The batch summary's arithmetic on fixed results: wins, draws and losses
# from team A's side, goals, the mean goal difference with Student's t
# interval, failed matches listed and left out, the pace.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
summary=$here/../../scripts/match-summary.sh
status=0
check() { # name expected actual
  if [ "$2" != "$3" ]; then
    echo "FAIL $1"; diff <(echo "$2") <(echo "$3"); status=1
  else
    echo "ok   $1"
  fi
}

check "five matches, one timed out" "$(cat "$here/summary-expected.txt")" \
  "$("$summary" --elapsed 120 "$here/results-fixture.csv")"

one=$(mktemp); trap 'rm -f "$one"' EXIT
head -n 2 "$here/results-fixture.csv" >"$one"
check "one match has no interval" "1 matches: 1 ended normally, 0 did not
Reds against Blues: won 1, drawn 0, lost 0
goals: 3 for, 1 against
goal difference: mean +2.00 (one match: no confidence interval)" "$("$summary" "$one")"

"$summary" /nonexistent.csv 2>/dev/null; check "unreadable results exit 2" 2 $?
exit $status
