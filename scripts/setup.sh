#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the screenshots need,
# when any of them is missing. Safe to run again; needs root (or sudo).
#
#   scripts/setup.sh
set -euo pipefail
case "${1:-}" in
  -h|--help) sed -n '2,/^[^#]/{/^#/{s/^# \{0,1\}//;p}}' "$0"; exit 0 ;;
esac
[ $# -eq 0 ] || { echo "setup.sh: unknown argument $1 (try --help)" >&2; exit 2; }

PACKAGES=(
  cmake ninja-build g++ qt6-base-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev
  xvfb xauth x11-apps imagemagick fonts-dejavu-core fonts-wqy-microhei
  xdotool locales zlib1g-dev iproute2
  parallel rsync openssh-client gnuplot-nox
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; fi

# A locale with a decimal comma, so the tests can show that command numbers
# never depend on the user's locale.
ensure_comma_locale() {
  if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    $SUDO sed -i 's/^# *\(de_DE\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    $SUDO locale-gen >/dev/null
  fi
}

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -ne 0 ]; then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
ensure_comma_locale
