#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: a normal build, one
# under AddressSanitizer and UndefinedBehaviorSanitizer, and a short run of
# the fuzz targets (FUZZ_SECONDS each, default 20; 0 skips them). The fuzz
# run takes a fixed seed (FUZZ_SEED, default 1), so that a test run gives the
# same verdict on the same code; FUZZ_SEED=0 draws a new one each time, for
# long runs by hand.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
jobs=$(nproc)
# One X server for the whole run, with a fixed screen, so that the tests
# that open windows see the same display everywhere; it goes at the end,
# also when a step fails. It never resets between clients, so that a test
# connecting while the last one leaves is not refused.
xvfb_pid=
stop_xvfb() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null || true; }
trap stop_xvfb EXIT
for n in $(seq 90 199); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
  if kill -0 "$xvfb_pid" 2>/dev/null; then export DISPLAY=":$n"; break; fi
  xvfb_pid=
done
[ -n "${DISPLAY:-}" ] || echo "No X server: the tests that need a display are skipped."
"$root/scripts/build.sh" "$root/build" -DZEMTRA_TESTS=ON -DZEMTRA_BENCH=ON
(cd "$root/build" && ctest --output-on-failure -j "$jobs")
"$root/scripts/build.sh" "$root/build-asan" -DZEMTRA_SANITIZE=ON -DZEMTRA_TESTS=ON -DZEMTRA_BENCH=OFF
(cd "$root/build-asan" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
   ctest --output-on-failure -j "$jobs")
seconds=${FUZZ_SECONDS:-20}
if [ "$seconds" != 0 ]; then
  CC=clang CXX=clang++ "$root/scripts/build.sh" "$root/build-fuzz" \
    -DZEMTRA_FUZZ=ON -DZEMTRA_TESTS=OFF -DZEMTRA_BENCH=OFF
  log="$root/build-fuzz/fuzz.log"
  if ! FUZZ_SEED=${FUZZ_SEED:-1} "$root/fuzz/run-fuzzers.sh" "$root/build-fuzz" "$seconds" >"$log" 2>&1; then
    tail -n 60 "$log"
    exit 1
  fi
  grep -E '^== |stat::number_of_executed_units' "$log"
fi
