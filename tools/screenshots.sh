#!/usr/bin/env bash
# Takes the screenshots in docs/screenshots/ (one per script of tools/screenshots/: the entry screen
# and its reset question, the map (and its settings panel), the question before a copy is loaded,
# a fight, a level-up, a win, a win with
# the collection popup, a loss, the inventory, the Menu button's leave question during a level, a
# deck slot bought and the next refused, a full-screen ad and a banner; the consent form and the
# ad also on a tall phone and a tablet, the settings panel, the win, the level-up, the leave
# question and the slot purchase also at 540 x 960 and on a tall phone) with the game's own
# scripted runs, headless.
#   bash tools/screenshots.sh [GAME]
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
# A script's "# screens: WxH ..." line runs it once more on each of those displays; its pictures
# are then named NAME-WxH.png. "# start: SCENE" starts it in another scene than the battle (a
# scene that makes no coin counter, so that the script's stored coins are the ones shown).
for script in tools/screenshots/*.script; do
  start=$(sed -n 's/^# start: //p' "$script")
  for screen in "" $(sed -n 's/^# screens: //p' "$script"); do
    work=$(mktemp -d)
    (cd "$work" && "$game" --headless --seed 1 --scene "${start:-GameScene}" --data-dir data --prefs-dir prefs \
       --copy-file kept.json \
       ${screen:+--screen "$screen"} --script "$OLDPWD/$script" >/dev/null &&
     for png in ./*.png; do mv "$png" "$out/$(basename "$png" .png)${screen:+-$screen}.png"; done)
    rm -rf "$work"
  done
done
ls -l "$out"
