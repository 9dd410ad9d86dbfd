#!/usr/bin/env bash
# Takes the screenshots in docs/screenshots/ (one per script of tools/screenshots/: the entry screen
# and its reset question, the map (and its settings row), a fight, a level-up, a win, a win with
# the collection popup, a loss, the inventory, a full-screen ad and a banner) with the game's own scripted runs, headless.   bash tools/screenshots.sh [GAME]
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-}
if [ -z "$game" ]; then
  cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DDECK_BENCH=OFF >/dev/null
  cmake --build build/release -j "$(nproc)" --target deck-heroes >/dev/null
  game=build/release/deck-heroes
fi
game=$(realpath "$game")
out=$(realpath docs/screenshots)
for script in tools/screenshots/*.script; do
  work=$(mktemp -d)
  (cd "$work" && "$game" --headless --seed 1 --scene GameScene --data-dir data --prefs-dir prefs \
     --script "$OLDPWD/$script" >/dev/null && mv ./*.png "$out/")
  rm -rf "$work"
done
ls -l "$out"
