#!/usr/bin/env bash
# Plays a batch of matches on simserver, several at a time on this machine or
# spread over several machines, and reports them as a table and a plot.
#
#   scripts/matches.sh --matches N --out DIR [--jobs J] [--half SECONDS]
#       [--seed S] [--left-cmd CMD] [--right-cmd CMD] [--left NAME]
#       [--right NAME] [--alternate] [--synch | --fast] [--time-limit SECONDS]
#       [--base-port P] [--hosts FILE] [--resume] [--no-build]
#
# --matches N      how many matches (required)
# --out DIR        the batch's folder: one folder per match, results.csv,
#                  summary.txt, goal-difference.png and GNU parallel's job log
# --jobs J         matches at a time on each machine (default: half the cores;
#                  over --hosts, the count before a machine's name, else its
#                  number of cores)
# --half SECONDS   length of a half in match seconds (default 300 = 3000 cycles)
# --seed S         match i plays with seed S+i (default: a new seed each match)
# --left-cmd CMD   the start command of team A; it is given -h HOST -p PORT
# --right-cmd CMD  -t TEAM (default: our own team, scripts/start-team.sh);
#                  it runs in the match's folder (a relative program path is
#                  taken from the current folder)
# --left, --right  the two team names (default Reds and Blues)
# --alternate      team A plays on the right in every second match
# --synch, --fast  the server's synch mode (every program says when its turn
#                  is done: the fastest, and reproducible with --seed) or
#                  fast mode; default synch for our own teams, fast as soon
#                  as a team command is given (say --synch if it speaks it)
# --time-limit S   wall seconds before a match is stopped and recorded as a
#                  timeout (default: 60 s plus 0.1 s per cycle)
# --base-port P    match slot k uses player port P+10k, coach port P+10k+2
#                  (default 6000)
# --hosts FILE     run the matches over ssh on the machines listed in FILE
#                  (GNU parallel's --sshloginfile form, e.g. "4/user@host";
#                  ":" is this machine); each needs this repository, built, at
#                  the same path
# --resume         play only the matches of DIR's job log that did not run
#
# The summary is told from team A's side: wins, draws, losses, goals for and
# against, the mean goal difference with its 95% confidence interval and
# matches per minute. Exit status: 0 when every match ended normally, 1 when
# one crashed or timed out (the batch still goes on), 2 on a bad option.
set -uo pipefail
HERE=$(pwd)
cd "$(dirname "$0")/.."
ROOT=$(pwd)

MATCHES=
OUT=
JOBS=$(( ($(nproc) + 1) / 2 ))
JOBS_GIVEN=0
HALF=300
SEED=
LEFT_CMD=
RIGHT_CMD=
A=Reds
B=Blues
ALTERNATE=0
MODE=
LIMIT=
BASE_PORT=6000
HOSTS=
RESUME=0
BUILD=1
usage() { awk 'NR > 1 && !/^#/ { exit } NR > 1' "$0" | sed 's/^# \{0,1\}//'; }
need() { [ $# -ge 2 ] && [ -n "$2" ] || { echo "matches.sh: $1 needs a value" >&2; exit 2; }; }
while [ $# -gt 0 ]; do
  case "$1" in
    --matches) need "$@"; MATCHES=$2; shift 2 ;;
    --out) need "$@"; OUT=$2; shift 2 ;;
    --jobs) need "$@"; JOBS=$2; JOBS_GIVEN=1; shift 2 ;;
    --half) need "$@"; HALF=$2; shift 2 ;;
    --seed) need "$@"; SEED=$2; shift 2 ;;
    --left-cmd) need "$@"; LEFT_CMD=$2; shift 2 ;;
    --right-cmd) need "$@"; RIGHT_CMD=$2; shift 2 ;;
    --left) need "$@"; A=$2; shift 2 ;;
    --right) need "$@"; B=$2; shift 2 ;;
    --alternate) ALTERNATE=1; shift ;;
    --synch) MODE=synch; shift ;;
    --fast) MODE=fast; shift ;;
    --time-limit) need "$@"; LIMIT=$2; shift 2 ;;
    --base-port) need "$@"; BASE_PORT=$2; shift 2 ;;
    --hosts) need "$@"; HOSTS=$2; shift 2 ;;
    --resume) RESUME=1; shift ;;
    --no-build) BUILD=0; shift ;;
    -h|--help) usage; exit 0 ;;
    *) echo "matches.sh: unknown option $1 (try --help)" >&2; exit 2 ;;
  esac
done
fail() { echo "matches.sh: $*" >&2; exit 2; }
whole() { [[ "$1" =~ ^[0-9]+$ ]] && [ "$1" -ge "$2" ]; }
whole "$MATCHES" 1 2>/dev/null || fail "--matches takes a number of matches, 1 or more"
[ -n "$OUT" ] || fail "--out DIR is required"
whole "$JOBS" 1 2>/dev/null || fail "--jobs takes a number, 1 or more"
whole "$HALF" 1 2>/dev/null || fail "--half takes whole seconds, 1 or more"
[ -z "$SEED" ] || whole "$SEED" 0 2>/dev/null || fail "--seed takes a number"
for name in "$A" "$B"; do
  [[ "$name" =~ ^[A-Za-z0-9_+-]{1,15}$ ]] || fail "a team name is 1 to 15 letters, digits, '_', '+' or '-': $name"
done
[ "$A" != "$B" ] || fail "the two teams need different names"
if [ -z "$MODE" ]; then
  if [ -z "$LEFT_CMD$RIGHT_CMD" ]; then MODE=synch; else MODE=fast; fi
fi
[ -n "$LIMIT" ] || LIMIT=$((60 + 2 * HALF))   # a real-time match (0.1 s a cycle) and a minute to start
whole "$LIMIT" 1 2>/dev/null || fail "--time-limit takes whole seconds, 1 or more"
# Paths on the command line are the caller's, though the batch runs from the
# repository: each match runs in its own folder, so a team command named by a
# relative path is made absolute here.
from_here() { case "$1" in /*|'') printf '%s' "$1" ;; *) printf '%s' "$HERE/$1" ;; esac; }
OUT=$(from_here "$OUT")
[ -z "$HOSTS" ] || HOSTS=$(from_here "$HOSTS")
absolute_cmd() {
  local first rest
  read -r first rest <<<"$1"
  if [[ "$first" == */* && "$first" != /* && -e "$HERE/$first" ]]; then
    printf '%q%s' "$(realpath "$HERE/$first")" "${rest:+ $rest}"
  else
    printf '%s' "$1"
  fi
}
LEFT_CMD=$(absolute_cmd "$LEFT_CMD")
RIGHT_CMD=$(absolute_cmd "$RIGHT_CMD")
# Over a host list without --jobs, a count before a machine's name ("4/host")
# is the number of matches there, else its number of cores (parallel's 100%).
PJOBS=$JOBS
SLOTS=$JOBS
if [ -n "$HOSTS" ] && [ "$JOBS_GIVEN" = 0 ]; then PJOBS=100%; SLOTS=100; fi
whole "$BASE_PORT" 1 2>/dev/null && [ $((BASE_PORT + 10 * SLOTS + 2)) -le 65535 ] ||
  fail "--base-port leaves no room for $SLOTS matches at a time below port 65535"
[ -z "$HOSTS" ] || [ -r "$HOSTS" ] || fail "cannot read the host list $HOSTS"
command -v parallel >/dev/null || { echo "matches.sh: GNU parallel is missing (scripts/setup.sh installs it)" >&2; exit 1; }

if [ "$BUILD" = 1 ]; then
  scripts/setup.sh
  echo "== building (release tree build/release)"
  scripts/build.sh || exit 1
fi
BIN=$(cd "$HERE" && realpath -m "${SOCCER_BUILD_DIR:-$ROOT/build/release}")
[ -x "$BIN/simserver/simserver" ] || { echo "matches.sh: $BIN/simserver/simserver was not built" >&2; exit 1; }

mkdir -p "$OUT" || exit 1
OUT=$(cd "$OUT" && pwd)
RESULTS=$OUT/results.csv

# One line per match for GNU parallel: index, seed, whether to swap sides.
jobs_file=$OUT/matches.txt
: >"$jobs_file"
for i in $(seq 1 "$MATCHES"); do
  seed=-
  [ -n "$SEED" ] && seed=$((SEED + i))
  swap=0
  [ "$ALTERNATE" = 1 ] && [ $((i % 2)) = 0 ] && swap=1
  printf '%03d %s %s\n' "$i" "$seed" "$swap" >>"$jobs_file"
done

# What one job runs: match-one.sh with the match's own ports. {%} is the job
# slot, unique among the jobs running at once, so no two share a port.
printf -v one '%q ' "$ROOT/scripts/match-one.sh" --bin "$BIN" --half "$HALF" --time-limit "$LIMIT" \
  --mode "$MODE" --a "$A" --b "$B" --a-cmd "$LEFT_CMD" --b-cmd "$RIGHT_CMD"
job="$one --index {1} --dir $(printf '%q' "$OUT")/match-{1} --port \$(( $BASE_PORT + 10 * {%} ))"
job+=' $( [ {2} = - ] || echo --seed {2} ) $( [ {3} = 0 ] || echo --swap )'

popts=(--will-cite --colsep ' ' --jobs "$PJOBS" --joblog "$OUT/joblog" --line-buffer)
[ "$RESUME" = 1 ] && popts+=(--resume)
if [ -n "$HOSTS" ]; then
  # Each machine plays in the same repository path; the match folders come back here.
  popts+=(--sshloginfile "$HOSTS" --workdir "$ROOT" --return "$OUT/match-{1}")
fi

if [ -n "$HOSTS" ] && [ "$JOBS_GIVEN" = 0 ]; then where="over the machines of $HOSTS (as many at a time on each as the count before its name, else its cores)"
elif [ -n "$HOSTS" ]; then where="over the machines of $HOSTS, $JOBS at a time on each"
else where="$JOBS at a time"; fi
echo "== $MATCHES matches $A vs $B, $where, halves of $HALF s, $MODE mode, into $OUT"
start=$(date +%s)
# A resumed batch counts on from the matches its job log already holds.
done_count=0
[ "$RESUME" = 1 ] && [ -f "$OUT/joblog" ] && done_count=$(( $(grep -c . "$OUT/joblog") - 1 ))
[ "$done_count" -ge 0 ] || done_count=0
first_count=$done_count
failed=0
while IFS= read -r line; do
  case "$line" in
    match\ *)
      done_count=$((done_count + 1))
      case "$line" in *"(ok,"*) ;; *) failed=$((failed + 1)) ;; esac
      elapsed=$(( $(date +%s) - start ))
      left=$(( elapsed * (MATCHES - done_count) / (done_count - first_count) ))
      printf '  [%d/%d, %d:%02d elapsed, about %d:%02d left] %s\n' "$done_count" "$MATCHES" \
        $((elapsed / 60)) $((elapsed % 60)) $((left / 60)) $((left % 60)) "${line#match }" ;;
    *) echo "  $line" ;;
  esac
done < <(parallel "${popts[@]}" "$job" :::: "$jobs_file" 2>&1)
elapsed=$(( $(date +%s) - start ))

# The table: one row per match that was played, in match order.
header='match,seed,team_a,team_b,a_side,a_goals,b_goals,cycles,wall_s,status,server_exit,a_exit,b_exit,game_log,folder'
{
  echo "$header"
  for f in "$OUT"/match-*/result.csv; do [ -f "$f" ] && cat "$f"; done
} >"$RESULTS"
echo
scripts/match-summary.sh --elapsed "$elapsed" --plot "$OUT/goal-difference.png" "$RESULTS" | tee "$OUT/summary.txt"
echo "table:   $RESULTS"
[ -f "$OUT/goal-difference.png" ] && echo "plot:    $OUT/goal-difference.png"
echo "matches: $OUT/match-NNN/ (server.log, game log, each program's output)"
# A match that never reported (its job could not start, its machine was
# unreachable) counts as failed, so an empty batch never ends with status 0.
missing=0
for i in $(seq 1 "$MATCHES"); do
  [ -f "$(printf '%s/match-%03d/result.csv' "$OUT" "$i")" ] || missing=$((missing + 1))
done
[ "$missing" -le 0 ] || echo "matches.sh: $missing of $MATCHES matches never reported; see $OUT/joblog" >&2
[ "$failed" = 0 ] && [ "$missing" -le 0 ]
