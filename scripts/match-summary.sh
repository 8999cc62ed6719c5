#!/usr/bin/env bash
# Summarises a batch's results.csv (as scripts/matches.sh writes it) from
# team A's side, and draws the goal-difference plot.
#
#   scripts/match-summary.sh [--elapsed SECONDS] [--plot FILE.png] RESULTS.csv
#
# Only matches that ended normally (status ok) count; the others are listed.
# The 95% confidence interval of the mean goal difference uses Student's t
# with n-1 degrees of freedom. --elapsed is the batch's wall time, for the
# matches-per-minute figure. Exit status 2 on a bad option or unreadable file.
set -uo pipefail
case "${1:-}" in
  -h|--help) sed -n '2,/^[^#]/{/^#/{s/^# \{0,1\}//;p}}' "$0"; exit 0 ;;
esac

ELAPSED=
PLOT=
while [ $# -gt 1 ]; do
  case "$1" in
    --elapsed) ELAPSED=$2; shift 2 ;;
    --plot) PLOT=$2; shift 2 ;;
    *) echo "match-summary.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
CSV=${1:-}
[ -n "$CSV" ] && [ -r "$CSV" ] || { echo "match-summary.sh: cannot read results file ${CSV:-(none given)}" >&2; exit 2; }
[ -z "$ELAPSED" ] || [[ "$ELAPSED" =~ ^[0-9]+(\.[0-9]+)?$ ]] || { echo "match-summary.sh: --elapsed takes seconds" >&2; exit 2; }

# The leading fields are plain words and numbers; only the paths at the end
# may hold a comma, and they are not read here.
DATA=$(mktemp)
trap 'rm -f "$DATA"' EXIT
LC_ALL=C awk -F, -v elapsed="$ELAPSED" -v data="$DATA" '
  function tq(df) { # two-sided 95% quantile of Student t
    split("12.706 4.303 3.182 2.776 2.571 2.447 2.365 2.306 2.262 2.228 2.201 2.179 2.160 2.145 2.131 2.120 2.110 2.101 2.093 2.086 2.080 2.074 2.069 2.064 2.060 2.056 2.052 2.048 2.045 2.042", t, " ")
    if (df <= 30) return t[df]
    if (df <= 40) return 2.021
    if (df <= 60) return 2.000
    if (df <= 120) return 1.980
    return 1.960
  }
  NR == 1 { next }
  NF < 13 { bad++; next }
  {
    total++
    if ($10 != "ok") { failed++; failures = failures sprintf("  match %s: %s (server exit %s, team exits %s/%s)\n", $1, $10, $11, $12, $13); next }
    a = $3; b = $4
    n++; d = $6 - $7; sum += d; sumsq += d * d
    gf += $6; ga += $7
    if (d > 0) w++; else if (d == 0) dr++; else l++
    printf "%d %d %.6f\n", n, d, sum / n >> data
  }
  END {
    if (total == 0) { print "no matches in the results"; exit 0 }
    printf "%d matches: %d ended normally, %d did not\n", total, n, failed
    if (failed) printf "%s", failures
    if (bad) printf "  %d malformed rows skipped\n", bad
    if (n == 0) exit 0
    printf "%s against %s: won %d, drawn %d, lost %d\n", a, b, w, dr, l
    printf "goals: %d for, %d against\n", gf, ga
    mean = sum / n
    if (n > 1) {
      var = (sumsq - n * mean * mean) / (n - 1); if (var < 0) var = 0
      half = tq(n - 1) * sqrt(var / n)
      printf "goal difference: mean %+.2f, 95%% confidence interval %+.2f to %+.2f (sd %.2f)\n", mean, mean - half, mean + half, sqrt(var)
    } else {
      printf "goal difference: mean %+.2f (one match: no confidence interval)\n", mean
    }
    if (elapsed != "" && elapsed > 0)
      printf "pace: %.1f matches per minute (%d in %.0f s)\n", total * 60 / elapsed, total, elapsed
  }' "$CSV"

if [ -n "$PLOT" ] && [ -s "$DATA" ]; then
  if ! command -v gnuplot >/dev/null; then
    echo "plot: skipped, gnuplot is missing (scripts/setup.sh installs it)"
  else
    gnuplot <<EOF 2>/dev/null || echo "plot: gnuplot failed, no picture"
set terminal pngcairo size 1000,420 font "DejaVu Sans,10" noenhanced
set output "$PLOT"
set multiplot layout 1,2 title "goal difference, team A minus team B"
set style fill solid 0.6 border -1
set boxwidth 0.8
set xlabel "goal difference"
set ylabel "matches"
set yrange [0:*]
set xtics 1
set offsets 1, 1, 0.5, 0
plot "$DATA" using 2:(1) smooth frequency with boxes lc rgb "#3366aa" notitle
set xlabel "match"
set ylabel "mean so far"
set yrange [*:*]
set xtics autofreq
set offsets 0.5, 0.5, 0.5, 0.5
set xzeroaxis
plot "$DATA" using 1:3 with linespoints pt 7 ps 0.5 lc rgb "#aa3333" title "running mean"
unset multiplot
EOF
  fi
fi
exit 0
