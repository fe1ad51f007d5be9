#!/usr/bin/env bash
# Installs what is missing, builds zemtra and runs it with the given options.
# The data live in ./data of the checkout unless TYKDIR is set.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build" -DZEMTRA_TESTS=OFF -DZEMTRA_BENCH=OFF
export TYKDIR=${TYKDIR:-$root/data}
mkdir -p "$TYKDIR"
exec "$root/build/zemtra" "$@"
