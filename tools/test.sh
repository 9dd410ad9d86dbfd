#!/usr/bin/env bash
# Installs what is missing, builds the game and every test, and runs them all.
#   bash tools/test.sh              the suite in a normal build
#   bash tools/test.sh --sanitize   the same suite built with AddressSanitizer and UBSan
#   JOBS=6 bash tools/test.sh       at most 6 compilers and tests at once (default: every core)
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh

dir=build/test
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  dir=build/sanitize
  flags=(-DCMAKE_BUILD_TYPE=Debug -DDECK_SANITIZE=ON)
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
cmake -S . -B "$dir" "${flags[@]}" >/dev/null
jobs=${JOBS:-$(nproc)}
cmake --build "$dir" -j "$jobs"
ctest --test-dir "$dir" --output-on-failure -j "$jobs"
