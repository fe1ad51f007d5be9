#!/usr/bin/env bash
# Runs a test command; with ZEMTRA_OWN_DISPLAY set, on an X server of its
# own, so that tests that show windows can run side by side without covering
# each other's screenshots. Xvfb picks a free display number itself
# (-displayfd) and goes when the test ends. Without Xvfb the test runs on
# the display it was given, if any.
set -u
if [ -z "${ZEMTRA_OWN_DISPLAY:-}" ] || ! command -v Xvfb >/dev/null; then
  exec "$@"
fi
dir=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$dir/display" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -rf "$dir"' EXIT
for _ in $(seq 200); do
  [ -s "$dir/display" ] && break
  kill -0 $xvfb 2>/dev/null || break
  sleep 0.05
done
if [ -s "$dir/display" ]; then
  export DISPLAY=":$(head -n 1 "$dir/display")"
else
  echo "own-display.sh: Xvfb did not start; the test runs on DISPLAY=${DISPLAY:-(none)}" >&2
fi
"$@"
status=$?
exit $status
