#!/usr/bin/env bash
# Configures and builds one tree: build.sh [<build dir>] [cmake options...]
# (default: build/ of the checkout, where the program is build/zemtra).
# BUILD_TARGET names a single target to build (default: everything).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$root/build
if [ $# -gt 0 ] && [ "${1#-}" = "$1" ]; then
  dir=$1
  shift
fi
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_RULE_MESSAGES=OFF "$@" >/dev/null
cmake --build "$dir" -j "$(nproc)" ${BUILD_TARGET:+--target "$BUILD_TARGET"} -- --no-print-directory -s
