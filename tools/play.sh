#!/usr/bin/env bash
# Installs what is missing, builds the game (Release) and starts it in a window.
# Extra arguments go to the game, e.g.  bash tools/play.sh --headless --script my.script
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DDECK_BENCH=OFF >/dev/null
cmake --build build/release -j "$(nproc)" --target deck-heroes
exec ./build/release/deck-heroes "$@"
