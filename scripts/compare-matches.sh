#!/usr/bin/env bash
# Compares two game logs (.rcg text logs, as simserver writes them) and prints
# the first cycle where they differ and what differs in it: the ball, which
# player, which field, with the value in each log. Dates (a match folder
# named after its start) and the folders the logs were written to are
# masked, so two runs of the same seed compare equal. The A/B tool: one
# seed, two builds of a role.
#
#   scripts/compare-matches.sh A.rcg B.rcg
#
# Exit status: 0 when the logs are the same, 1 when they differ, 2 when a
# log cannot be read.
set -euo pipefail

usage() { sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; }
case "${1:-}" in -h|--help) usage; exit 0 ;; esac
if [ $# -ne 2 ]; then
  echo "compare-matches.sh: two game logs are needed" >&2
  usage >&2
  exit 2
fi
for log in "$1" "$2"; do
  if [ ! -f "$log" ] || [ ! -r "$log" ]; then
    echo "compare-matches.sh: cannot read $log" >&2
    exit 2
  fi
  if ! head -c 4 "$log" | grep -q '^ULG[4-6]'; then
    echo "compare-matches.sh: $log is not a game log (it does not begin with ULG4, ULG5 or ULG6)" >&2
    exit 2
  fi
done

# Each log is read through a descriptor of its own, so a log compared with
# itself is read twice rather than alternately.
LC_ALL=C awk -v A="$1" -v B="$2" -v FA=/dev/fd/3 -v FB=/dev/fd/4 '
# A date and time as in a match folder or log name: 20261219-034251, 20261219034251.
function mask(line) {
  gsub(/[12][0-9][0-9][0-9][01][0-9][0-3][0-9]-?[0-2][0-9][0-5][0-9][0-5][0-9]/, "DATE", line)
  gsub(/\(game_log_dir "[^"]*"\)/, "(game_log_dir DIR)", line)
  gsub(/\(text_log_dir "[^"]*"\)/, "(text_log_dir DIR)", line)
  return line
}
# Splits a show line into its objects: names[i] ("ball", "player l 3") and
# their fields, values[name, field] = value, order[name] = field names.
function objects(line, names, values, order,   n, pieces, i, piece, cut, id, rest, k, tok, ntok, tag, idx, main, name) {
  n = split(line, pieces, /\(\(/)
  count = 0
  for (i = 2; i <= n; i++) {
    piece = pieces[i]
    cut = index(piece, ")")
    id = substr(piece, 1, cut - 1)
    rest = substr(piece, cut + 1)
    name = (id == "b") ? "ball" : "player " id
    names[++count] = name
    order[name] = ""
    gsub(/\(/, " ( ", rest)
    gsub(/\)/, " ) ", rest)
    ntok = split(rest, tok, " ")
    tag = ""; idx = 0; main = 0
    for (k = 1; k <= ntok; k++) {
      if (tok[k] == "(") { tag = tok[++k]; idx = 0; continue }
      if (tok[k] == ")") { tag = ""; continue }
      if (tag == "") {
        main++
        field = (name == "ball") ? ballField[main] : playerField[main]
        if (field == "") field = "field " main
      } else {
        idx++
        field = (tag in groupName ? groupName[tag] : tag) " " idx
      }
      values[name, field] = tok[k]
      order[name] = order[name] SUBSEP field
    }
  }
  return count
}
function report(lineA, lineB, lineNo,   t, na, nb, namesA, namesB, valA, valB, ordA, ordB, i, j, name, seen, nf, fl, diffs, f) {
  if (lineA ~ /^\(show / && lineB ~ /^\(show /) {
    split(lineA, t, " ")
    printf "first difference at cycle %s (line %d of both logs):\n", t[2], lineNo
    na = objects(lineA, namesA, valA, ordA)
    nb = objects(lineB, namesB, valB, ordB)
    for (i = 1; i <= na; i++) seen[namesA[i]] = 1
    for (i = 1; i <= na; i++) {
      name = namesA[i]
      found = 0
      for (j = 1; j <= nb; j++) if (namesB[j] == name) found = 1
      if (!found) { printf "  %s: only in %s\n", name, A; continue }
      nf = split(substr(ordA[name], 2), fl, SUBSEP)
      diffs = ""
      for (f = 1; f <= nf; f++) {
        if (valA[name, fl[f]] != valB[name, fl[f]]) diffs = diffs sprintf("%s %s / %s, ", fl[f], valA[name, fl[f]], valB[name, fl[f]])
      }
      if (diffs != "") printf "  %s: %s\n", name, substr(diffs, 1, length(diffs) - 2)
    }
    for (j = 1; j <= nb; j++) if (!(namesB[j] in seen)) printf "  %s: only in %s\n", namesB[j], B
    printf "(values: %s / %s)\n", A, B
    return
  }
  printf "first difference at line %d (after cycle %s):\n  %s: %s\n  %s: %s\n", lineNo, lastTime, A, lineA, B, lineB
}
BEGIN {
  split("x y vx vy", ballField, " ")
  split("type state x y vx vy body neck", playerField, " ")
  groupName["v"] = "view"; groupName["s"] = "stamina"; groupName["c"] = "counts"; groupName["f"] = "focus"
  lastTime = "none"
  lineNo = 0
  while (1) {
    ra = (getline lineA < FA); rb = (getline lineB < FB)
    if (ra < 0 || rb < 0) { print "compare-matches.sh: cannot read the logs" > "/dev/stderr"; exit 2 }
    if (ra == 0 && rb == 0) break
    lineNo++
    if (ra == 0 || rb == 0) {
      printf "first difference at line %d (after cycle %s): %s ends there\n", lineNo, lastTime, (ra == 0 ? A : B)
      exit 1
    }
    if (lineA == lineB || mask(lineA) == mask(lineB)) {
      if (lineA ~ /^\(show /) { split(lineA, t, " "); lastTime = t[2] }
      continue
    }
    report(lineA, lineB, lineNo)
    exit 1
  }
  printf "the game logs are the same (%d lines)\n", lineNo
  exit 0
}' 3<"$1" 4<"$2"
