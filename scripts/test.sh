#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: a normal build with
# g++, and one with clang under AddressSanitizer and UndefinedBehaviorSanitizer
# that also links the fuzz targets and runs each for FUZZ_SECONDS (default
# 20; 0 skips them). The fuzz run takes a fixed seed (FUZZ_SEED, default 1),
# so that a test run gives the same verdict on the same code; FUZZ_SEED=0
# draws a new one each time, for long runs by hand. Both builds keep only the
# line tables of the debugging information (file and line of a report).
# TEST_JOBS sets how many tests run at once (default three per processor:
# most tests that take long wait for windows, servers or children, not for a
# processor).
# Each phase prints its time, and the last lines sum them up.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
test_jobs=${TEST_JOBS:-$((3 * jobs))}

times=()
report_times() { [ ${#times[@]} -eq 0 ] || printf '== phase times:%s\n' "$(printf ' %s;' "${times[@]}")"; }
# phase NAME COMMAND...: runs the command and prints how long it took.
phase() {
  local name=$1 start=$SECONDS
  shift
  echo "== $name"
  "$@"
  local took=$((SECONDS - start))
  times+=("$name $((took / 60)) min $((took % 60)) s")
  echo "== $name took $((took / 60)) min $((took % 60)) s"
}

# One X server for the whole run, with a fixed screen, for the tests that
# open windows without one of their own (those labelled "windows" start their
# own); it goes at the end, also when a step fails. It never resets between
# clients, so that a test connecting while the last one leaves is not refused.
xvfb_pid=
finish() {
  report_times
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait "$xvfb_pid" 2>/dev/null || true
}
trap finish EXIT
start_xvfb() {
  local n
  for n in $(seq 90 199); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
    if kill -0 "$xvfb_pid" 2>/dev/null; then export DISPLAY=":$n"; return; fi
    xvfb_pid=
  done
  echo "No X server: the tests that need a display are skipped."
}
# run_tests BUILD [ctest options]: the tests make their files under the
# build's testtmp/, emptied first; what one leaves there fails the run.
run_tests() {
  local build=$1 left
  shift
  rm -rf "$build/testtmp"
  (cd "$build" && ctest --output-on-failure -j "$test_jobs" "$@")
  left=$(find "$build/testtmp" -mindepth 1 -maxdepth 1 2>/dev/null)
  if [ -n "$left" ]; then
    printf 'The tests left these behind:\n%s\n' "$left"
    return 1
  fi
}
run_fuzzers() {
  local log="$root/build-asan/fuzz.log"
  if ! FUZZ_SEED=${FUZZ_SEED:-1} "$root/fuzz/run-fuzzers.sh" "$root/build-asan" "$1" >"$log" 2>&1; then
    tail -n 60 "$log"
    return 1
  fi
  grep -E '^== |stat::number_of_executed_units' "$log"
}

phase install "$root/scripts/install-deps.sh"
start_xvfb
phase build "$root/scripts/build.sh" "$root/build" -DZEMTRA_TESTS=ON -DZEMTRA_BENCH=ON -DZEMTRA_LINE_TABLES=ON
phase tests run_tests "$root/build"
seconds=${FUZZ_SECONDS:-20}
fuzz=OFF
[ "$seconds" != 0 ] && fuzz=ON
CC=clang CXX=clang++ phase "sanitizer build" "$root/scripts/build.sh" "$root/build-asan" \
  -DZEMTRA_SANITIZE=ON -DZEMTRA_FUZZ=$fuzz -DZEMTRA_TESTS=ON -DZEMTRA_BENCH=OFF -DZEMTRA_LINE_TABLES=ON
# The checks of the sources and the docs (label source) ran in the normal build.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 phase "sanitizer tests" run_tests "$root/build-asan" \
  -LE source
[ "$fuzz" = OFF ] || phase fuzz run_fuzzers "$seconds"
