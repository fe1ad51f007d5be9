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
# A run that was cut off (killed, or the machine stopped) left its work
# directory: one that no running preparation holds locked goes.
for old in "$TYKDIR"/.setup.*; do
  if [ -d "$old" ] && ! [ -L "$old" ]; then
    flock -n "$old" rm -rf "$old" || true
  fi
done
[ -e "$setup" ] && exit 0
# The setup database is built in a directory of its own beside it and takes
# its name only once every source is compiled and stored: a run that fails
# or is cut off leaves no setup database, and the next run builds it anew.
# The run holds its directory locked while it works there.
work=$(mktemp -d "$TYKDIR/.setup.XXXXXX")
# Root prepares another login's directory for that login: the work
# directory is the owner's, and so is what the program makes in it.
if [ "$(id -u)" = 0 ]; then
  chown --reference="$TYKDIR" "$work"
fi
exec {held}<"$work"
flock -n "$held"
log=$(mktemp)
trap 'rm -rf "$work" "$log"' EXIT
trap 'exit 1' HUP INT TERM
if ! TYKDIR=$work "$zemtra" -createsdb -strip >"$log" 2>&1 ||
   ! TYKDIR=$work "$zemtra" -compile "$root"/setup/*.msg "$root"/setup/*.fnt "$root"/setup/*.ad "$root"/setup/*.td >>"$log" 2>&1; then
  cat "$log" >&2
  echo "Cannot prepare the setup database in $TYKDIR." >&2
  exit 1
fi
# A log or lock file that an earlier setup database left is not this one's.
rm -f "$TYKDIR/zemtra_setup.bim" "$TYKDIR/zemtra_setup.lock"
# On the disk before it takes its name, and the name on the disk after.
sync "$work/zemtra_setup.db"
mv "$work/zemtra_setup.db" "$setup"
sync "$TYKDIR"
