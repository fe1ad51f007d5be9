#!/usr/bin/env bash
# Installs the Debian packages that Zemtra needs to build, run and test,
# but only those that are missing, so that a second run is quick.
#   install-deps.sh             the packages that the build and the tests need
#   install-deps.sh --optional  the programs that some features call: gv
#                               (preview of the ten-day form), lp from
#                               cups-client (printing) and openssl (password
#                               hashes for the web front end)
#   install-deps.sh --missing-optional
#                               names the optional programs not installed,
#                               installs nothing
# The names are those that Debian 12 and 13 both offer. A name that the
# release does not offer stops the script before anything is installed, with
# a message that names it.
set -euo pipefail
packages=(
  build-essential cmake pkg-config lld
  libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev libcrypt-dev
  clang libclang-rt-dev
  ghostscript python3
  nettle-dev strace time valgrind
  lighttpd lighttpd-mod-openssl apache2 openssl chromium chromium-driver python3-selenium
  libmotif-dev libxpm-dev libxmu-dev libxt-dev xfonts-base
  # The archives that zemtra takes Motif and X from (and those under them).
  libsm-dev libice-dev libxft-dev libxrender-dev libfontconfig-dev libfreetype-dev libpng-dev libbrotli-dev
  libexpat1-dev zlib1g-dev libbz2-dev libjpeg-dev libxext-dev libx11-dev libxcb1-dev libxau-dev
  libxdmcp-dev uuid-dev
  xvfb xdotool x11-utils imagemagick
  # The pointer's image, read by a test tool.
  libxfixes-dev
  # A window manager for looking at the windows as a person sees them.
  openbox wmctrl
)
optional=(gv cups-client openssl)

# The names among the arguments that are not installed, one a line (one
# query for all: a query per package takes seconds on a busy machine).
not_installed() {
  local -A installed=()
  local p status
  while read -r p status; do
    [ "$status" = "install ok installed" ] && installed[$p]=1
  done < <(dpkg-query -W -f='${Package} ${Status}\n' "$@" 2>/dev/null || true)
  for p in "$@"; do
    [ -n "${installed[$p]:-}" ] || echo "$p"
  done
}

case ${1:-} in
  --optional) packages=("${optional[@]}") ;;
  --missing-optional)
    not_installed "${optional[@]}"
    exit 0
    ;;
  "") ;;
  *)
    echo "Usage: $0 [--optional | --missing-optional]" >&2
    exit 2
    ;;
esac

mapfile -t missing < <(not_installed "${packages[@]}")
[ ${#missing[@]} -eq 0 ] && exit 0

export DEBIAN_FRONTEND=noninteractive
echo "Updating the package lists..."
apt-get update -qq
unknown=()
for p in "${missing[@]}"; do
  # Read whole before matching: grep -q stops at the first match, and with
  # pipefail the writer's broken pipe would mark an offered package unknown.
  policy=$(apt-cache policy "$p" 2>/dev/null || true)
  grep -q 'Candidate: [^(]' <<<"$policy" || unknown+=("$p")
done
if [ ${#unknown[@]} -gt 0 ]; then
  release=$(. /etc/os-release 2>/dev/null && echo "${PRETTY_NAME:-this system}")
  echo "Not offered by the package sources of $release: ${unknown[*]}" >&2
  echo "Install these (or what the release names them) by hand, then run $0 again." >&2
  exit 1
fi
echo "Installing ${#missing[@]} packages: ${missing[*]}"
apt-get install -y -q --no-install-recommends "${missing[@]}"
