#!/usr/bin/env bash
# Runs every fuzz target for a fixed time: run-fuzzers.sh <build dir> [seconds each]
# (a short time in CI, longer by hand). Stops with the first crash, hang or
# sanitizer report; the failing input is left in the working directory.
# Inputs kept in corpus/<target>/ (the seeds and every input that once
# failed) are run first, so a mended fault stays mended. FUZZ_SEED fixes the
# random seed (0 or unset: a new one each run).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1
seconds=${2:-30}
for target in fuzz_lexer fuzz_restore fuzz_args fuzz_cgi fuzz_dates fuzz_load fuzz_dbopen; do
  corpus=$(mktemp -d)
  seeds="$here/corpus/${target#fuzz_}"
  leaks=1
  # These two catch the fatal stop of a damaged input, which unwinds past
  # objects that the stop would have ended with the process: not a leak.
  case $target in fuzz_load | fuzz_dbopen) leaks=0 ;; esac
  echo "== $target for $seconds s"
  ASAN_OPTIONS="detect_leaks=$leaks${ASAN_OPTIONS:+:$ASAN_OPTIONS}" \
    "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -seed="${FUZZ_SEED:-0}" \
    -detect_leaks=$leaks -print_final_stats=1 "$corpus" "$seeds"
  rm -rf "$corpus"
done
