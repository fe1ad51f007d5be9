#!/usr/bin/env bash
# Installs what is missing, builds zemtra and runs it with the given options
# (for example -cmd). The data live in ./data of the checkout unless TYKDIR is
# set; a data directory without a setup database gets one, compiled from the
# sources in setup/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
BUILD_TARGET=zemtra "$root/scripts/build.sh" "$root/build"
export TYKDIR=${TYKDIR:-$root/data}
"$root/scripts/prepare-data.sh" "$root/build/zemtra"
exec "$root/build/zemtra" "$@"
