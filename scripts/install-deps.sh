#!/usr/bin/env bash
# Installs what building and running need on Debian 12, and with --tests what the tests,
# fuzzers and benchmarks need too. Idempotent; quiet when all is there.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-translations-l10n qt6-gtk-platformtheme libgl-dev
  nlohmann-json3-dev
  libical-dev libxlsxwriter-dev
  coinor-libcbc-dev
  fonts-ipafont
  poppler-utils
  xvfb xauth
)
if [ "${1:-}" = "--tests" ]; then
  packages+=(
    libgtest-dev libgmock-dev
    python3-icalendar python3-openpyxl
    libreoffice-calc-nogui khal
    xdotool xclip strace
    cups printer-driver-cups-pdf
    clang-14 libclang-rt-14-dev
    libbenchmark-dev time x11-utils dpkg-dev
  )
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "install-deps: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi
echo "install-deps: installing ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
