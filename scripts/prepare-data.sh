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
setup="$TYKDIR/zemtra_setup.db"
[ -e "$setup" ] && exit 0
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# A setup database that did not get every source is removed again, so that
# the next run compiles anew instead of running without message texts.
if ! "$zemtra" -createsdb -strip >"$log" 2>&1 ||
   ! "$zemtra" -compile "$root"/setup/*.msg "$root"/setup/*.fnt "$root"/setup/*.ad "$root"/setup/*.td >>"$log" 2>&1; then
  cat "$log" >&2
  rm -f "$setup" "$TYKDIR/zemtra_setup.bim" "$TYKDIR/zemtra_setup.lock"
  echo "Cannot prepare the setup database in $TYKDIR." >&2
  exit 1
fi
