#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the screenshots need,
# when any of them is missing. Safe to run again; needs root (or sudo).
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ qt6-base-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev
  xvfb xauth x11-apps imagemagick fonts-dejavu-core fonts-wqy-microhei
  xdotool
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; fi
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
