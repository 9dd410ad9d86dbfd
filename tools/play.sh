#!/usr/bin/env bash
# Installs what is missing, builds the game (Release) and starts it in a window.
# Extra arguments go to the game, e.g.  bash tools/play.sh --headless --script my.script
#   JOBS=4 bash tools/play.sh   at most 4 compilers at once (default: every core)
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DDECK_BENCH=OFF >/dev/null
cmake --build build/release -j "${JOBS:-$(nproc)}" --target deck-heroes
exec ./build/release/deck-heroes "$@"
