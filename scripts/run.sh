#!/usr/bin/env bash
# Installs what is missing, builds zemtra and runs it with the given options
# (for example -cmd). The data live in ./data of the checkout unless TYKDIR is
# set; a data directory without a setup database gets one, compiled from the
# sources in setup/.
# ZEMTRA_BINARY names an executable built already, which is then run as it
# is: nothing is installed or built.
# What the install and the build print goes to standard error, so that
# standard output is the program's alone.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
zemtra=${ZEMTRA_BINARY:-}
if [ -z "$zemtra" ]; then
  "$root/scripts/install-deps.sh" >&2
  optional=$("$root/scripts/install-deps.sh" --missing-optional | xargs)
  if [ -n "$optional" ]; then
    echo "Optional, not installed: $optional. gv previews the ten-day form, lp (cups-client) prints," \
      "openssl makes password hashes for the web; scripts/install-deps.sh --optional installs them." >&2
  fi
  # Only the program, one job per processor, each file shown as it is
  # compiled: the first build takes minutes.
  [ -x "$root/build/zemtra" ] || echo "Building build/zemtra with $(nproc) jobs; the first build takes a few minutes." >&2
  BUILD_TARGET=zemtra "$root/scripts/build.sh" "$root/build" -DCMAKE_RULE_MESSAGES=ON >&2
  zemtra=$root/build/zemtra
fi
export TYKDIR=${TYKDIR:-$root/data}
"$root/scripts/prepare-data.sh" "$zemtra"
exec "$zemtra" "$@"
