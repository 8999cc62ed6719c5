#!/usr/bin/env bash
# The match runner for real: two short matches at once on their own ports,
# the same batch spread over "hosts" (ssh replaced by a local stand-in), and
# a team that never connects, stopped at the time limit and recorded.
#   batch_test.sh BUILD_DIR
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$here/../..
export SOCCER_BUILD_DIR=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "FAIL $*"; status=1; }
ok() { echo "ok   $*"; }

# 1. Two matches at a time: both finish, each on its own ports, and each
#    server saw exactly its own ten players and two coaches.
"$root/scripts/matches.sh" --no-build --matches 2 --jobs 2 --half 3 --seed 1 --time-limit 120 \
  --base-port 7000 --out "$work/two" >"$work/two.out" 2>&1
rc=$?
[ $rc = 0 ] && ok "two parallel matches exit 0" || { fail "two parallel matches exit $rc"; cat "$work/two.out"; }
rows=$(tail -n +2 "$work/two/results.csv" | grep -c ',ok,')
[ "$rows" = 2 ] && ok "two rows with status ok" || fail "results.csv has $rows ok rows"
ports=$(sed -n 's/^simserver: players on port \([0-9]*\).*/\1/p' "$work"/two/match-00*/server.log | sort -u | wc -l)
[ "$ports" = 2 ] && ok "the matches used two player ports" || fail "$ports distinct player ports"
for m in "$work"/two/match-00*; do
  players=$(grep -c '^player \(Reds\|Blues\) [0-9]* .*connected' "$m/server.log")
  coaches=$(grep -c '^coach of \(Reds\|Blues\) connected' "$m/server.log")
  [ "$players/$coaches" = 10/2 ] && ok "$(basename "$m"): 10 players, 2 coaches" ||
    fail "$(basename "$m"): $players players, $coaches coaches"
done
# Our team waits a few seconds for a silent server; the runner asks it to end.
exits=$(tail -n +2 "$work/two/results.csv" | cut -d, -f12,13 | sort -u | tr '\n' ' ')
[ "$exits" = "stopped,stopped " ] && ok "our teams were stopped at the end" || fail "team exits: $exits"
grep -q 'goal difference: mean' "$work/two/summary.txt" && ok "summary written" || fail "no summary"
[ -s "$work/two/goal-difference.png" ] && ok "plot written" || fail "no plot"

# 2. The same over a host list, with ssh standing in: the match folders
#    come back and the table is the same shape.
printf '2/hostA\n' >"$work/hosts"
PARALLEL_SSH=$here/fake-ssh.sh "$root/scripts/matches.sh" --no-build --matches 2 --half 3 --time-limit 120 \
  --base-port 7100 --hosts "$work/hosts" --out "$work/hosts-out" >"$work/hosts.out" 2>&1
rc=$?
rows=$(tail -n +2 "$work/hosts-out/results.csv" 2>/dev/null | grep -c ',ok,')
[ $rc = 0 ] && [ "$rows" = 2 ] && ok "batch over a host list" || { fail "host list: exit $rc, $rows rows"; cat "$work/hosts.out"; }

# 2b. A machine that cannot be reached plays nothing: the batch says so and
#     does not end with status 0.
PARALLEL_SSH=false "$root/scripts/matches.sh" --no-build --matches 2 --half 3 --time-limit 30 \
  --base-port 7150 --hosts "$work/hosts" --out "$work/unreachable" >"$work/unreachable.out" 2>&1
rc=$?
[ $rc = 1 ] && grep -q '2 of 2 matches never reported' "$work/unreachable.out" &&
  ok "an unreachable host is a failed batch" || { fail "unreachable host: exit $rc"; cat "$work/unreachable.out"; }

# 3. A team that never connects: the match hits its time limit, is recorded
#    as a timeout, and the batch still reports and exits 1.
"$root/scripts/matches.sh" --no-build --matches 2 --jobs 2 --half 300 --time-limit 4 \
  --base-port 7200 --right-cmd "bash -c 'sleep 300; : hungteam$$' never" --out "$work/hung" >"$work/hung.out" 2>&1
rc=$?
timeouts=$(tail -n +2 "$work/hung/results.csv" | grep -c ',timeout,')
[ $rc = 1 ] && [ "$timeouts" = 2 ] && ok "hung matches recorded as timeouts, exit 1" ||
  { fail "hung: exit $rc, $timeouts timeouts"; cat "$work/hung.out"; }
if pgrep -f "hungteam$$" >/dev/null; then fail "the hung team was left running"; else ok "hung team ended"; fi

# 3b. A team command that cannot start: the other team plays alone (on the
#     left), so the row is team_missing, team A has no goals (they were
#     once read from the left side), and the batch exits 1. A team program named by a relative path is
#     found from the caller's folder, though the match runs in its own.
"$root/scripts/matches.sh" --no-build --matches 1 --jobs 1 --half 2 --time-limit 60 \
  --base-port 7300 --left-cmd false --out "$work/nostart" >"$work/nostart.out" 2>&1
rc=$?
row=$(tail -n +2 "$work/nostart/results.csv" | cut -d, -f3-6,10)
[ $rc = 1 ] && [ "$row" = "Reds,Blues,l,,team_missing" ] && ok "a team that never joined is team_missing" ||
  { fail "team never joined: exit $rc, row '$row'"; cat "$work/nostart.out"; }
(cd "$SOCCER_BUILD_DIR" && "$root/scripts/matches.sh" --no-build --matches 1 --jobs 1 --half 2 --time-limit 60 \
  --base-port 7350 --right-cmd tests/standin_team --right Modern --out "$work/relative") >"$work/relative.out" 2>&1
rc=$?
[ $rc = 0 ] && grep -q '^player Modern ' "$work"/relative/match-001/server.log &&
  ok "a relative team command plays" || { fail "relative team command: exit $rc"; cat "$work/relative.out"; }

# 3b. A team that ends by itself: its own exit status is in the table, and
#     a match without it is team_missing.
"$root/scripts/matches.sh" --no-build --matches 1 --half 3 --time-limit 30 \
  --base-port 7250 --right-cmd "bash -c 'exit 3' gone" --out "$work/gone" >"$work/gone.out" 2>&1
rc=$?
row=$(tail -n +2 "$work/gone/results.csv" | cut -d, -f10,13)
[ $rc = 1 ] && [ "$row" = "team_missing,3" ] && ok "a team's own exit status is recorded" ||
  { fail "gone team: exit $rc, $row"; cat "$work/gone.out"; }

# 4. Bad options say why and exit 2.
"$root/scripts/matches.sh" --no-build --matches 0 --out "$work/x" 2>/dev/null
[ $? = 2 ] && ok "--matches 0 exits 2" || fail "--matches 0"
"$root/scripts/start-team.sh" -t "Two Words" 2>/dev/null
[ $? = 2 ] && ok "start-team.sh refuses a two-word team" || fail "start-team.sh two words"
exit $status
