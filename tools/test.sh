#!/usr/bin/env bash
# Installs what is missing, builds the game and every test, and runs them all.
#   bash tools/test.sh              the suite in a normal build
#   bash tools/test.sh --sanitize   the same suite built with AddressSanitizer and UBSan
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
cmake --build "$dir" -j "$(nproc)"
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
