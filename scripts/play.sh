#!/usr/bin/env bash
# Plays a local match on our own server (filled in with the server).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
echo "The local match needs simserver, which is not built yet." >&2
exit 1
