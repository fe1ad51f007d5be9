#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: a normal build, one
# under AddressSanitizer and UndefinedBehaviorSanitizer, and a short run of
# the fuzz targets (FUZZ_SECONDS each, default 20; 0 skips them).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
jobs=$(nproc)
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
  if ! "$root/fuzz/run-fuzzers.sh" "$root/build-fuzz" "$seconds" >"$log" 2>&1; then
    tail -n 60 "$log"
    exit 1
  fi
  grep -E '^== |stat::number_of_executed_units' "$log"
fi
