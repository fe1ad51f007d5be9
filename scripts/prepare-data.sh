#!/usr/bin/env bash
# Prepares the data directory $TYKDIR for the given zemtra executable: when
# the setup database is missing, it is created and the project's setup
# sources are compiled into it. The time database is left to the program,
# which asks before it creates one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
zemtra=$1
: "${TYKDIR:?TYKDIR must name the data directory}"
mkdir -p "$TYKDIR"
if [ ! -e "$TYKDIR/zemtra_setup.db" ]; then
  "$zemtra" -createsdb -strip >/dev/null
  "$zemtra" -compile "$root"/setup/*.msg "$root"/setup/*.fnt "$root"/setup/*.ad >/dev/null
fi
