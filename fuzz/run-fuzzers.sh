#!/usr/bin/env bash
# Runs every fuzz target for a fixed time: run-fuzzers.sh <build dir> [seconds each]
# (a short time in CI, longer by hand). Stops with the first crash, hang or
# sanitizer report; the failing input is left in the working directory.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1
seconds=${2:-30}
for target in fuzz_lexer fuzz_restore fuzz_args fuzz_cgi; do
  corpus=$(mktemp -d)
  seeds="$here/corpus/${target#fuzz_}"
  echo "== $target for $seconds s"
  "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 "$corpus" "$seeds"
  rm -rf "$corpus"
done
