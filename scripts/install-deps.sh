#!/usr/bin/env bash
# Installs the Debian packages that Zemtra needs to build, run and test,
# but only those that are missing, so that a second run is quick.
set -euo pipefail
packages=(
  build-essential cmake pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev libcrypt-dev
  clang libclang-rt-14-dev
  ghostscript python3
  nettle-dev strace time
  lighttpd chromium chromium-driver python3-selenium
  libmotif-dev libxpm-dev libxmu-dev libxt-dev xfonts-base
  # The archives that zemtra takes Motif and X from (and those under them).
  libsm-dev libice-dev libxft-dev libxrender-dev libfontconfig-dev libfreetype-dev libpng-dev libbrotli-dev
  libexpat1-dev zlib1g-dev libbz2-dev libjpeg62-turbo-dev libxext-dev libx11-dev libxcb1-dev libxau-dev
  libxdmcp-dev uuid-dev
  xvfb xdotool x11-utils imagemagick
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
