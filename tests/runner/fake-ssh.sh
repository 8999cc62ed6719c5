#!/usr/bin/env bash
# Stands in for ssh in the match runner's test: "logs in" to any host by
# running the command here. Options before the host name are skipped.
while [ $# -gt 0 ]; do
  case "$1" in
    -l|-p|-o|-i|-F|-S) shift 2 ;;
    -*) shift ;;
    *) break ;;
  esac
done
shift            # the host
[ "${1:-}" = -- ] && shift
# A login over ssh sets SHELL, and the remote side of GNU parallel runs the
# job with it; the test may run with an emptied environment.
export SHELL=${SHELL:-/bin/bash}
exec bash -c "$*"
