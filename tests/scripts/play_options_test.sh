#!/usr/bin/env bash
# scripts/play.sh checks its options before it starts anything: a bad one
# ends it at once with the reason and status 2; --help is text, not code.
set -u
PLAY=${1:?usage: play_options_test.sh PATH/TO/play.sh}
failures=0
check() { # expected-status expected-text args...
  local want=$1 text=$2
  shift 2
  local out status
  out=$(timeout 10 "$PLAY" --no-build "$@" 2>&1)
  status=$?
  if [ "$status" != "$want" ] || ! grep -qF -- "$text" <<<"$out"; then
    echo "FAIL: play.sh $* -> status $status (want $want), output:"
    echo "$out" | sed 's/^/    /'
    failures=$((failures + 1))
  fi
}
check 2 "--port takes a port from 1 to 65533" --port 0
check 2 "--port takes a port from 1 to 65533" --port 65534
check 2 "--port takes a port from 1 to 65533" --port 6e3
check 2 "--half takes whole seconds from 1 to 100000" --half 0
check 2 "--half takes whole seconds from 1 to 100000" --half 1.5
check 2 "--seed takes a number from 0 to 2147483647" --seed -1
check 2 "--seed takes a number from 0 to 2147483647" --seed 99999999999
check 2 "--left needs a value" --left
check 2 "a team name is 1 to 15 letters" --left 'Two Words'
check 2 "the two teams need different names" --left Reds --right Reds
check 2 "unknown option '--bogus'" --bogus
check 0 "3000 cycles of 100 ms" --help
help=$("$PLAY" --help 2>&1)
if grep -qE '(^|[^-])\$\(|set -euo|usage\(\)|^ *(fi|done|esac)$' <<<"$help"; then
  echo "FAIL: --help shows shell code:"
  echo "$help" | sed 's/^/    /'
  failures=$((failures + 1))
fi
[ "$failures" = 0 ] && echo "play.sh options: all checks passed"
exit $((failures > 0))
