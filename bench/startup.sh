#!/usr/bin/env bash
# Whole-process timings of the game binary, each against other builds when they are given (today's
# main, an older commit), the builds run interleaved round by round (bench/interleave.py: each
# round runs every build once, the order alternating), with the minimum and median wall time, the
# median CPU time and the ratios to the last build given:
#   1. start-up: a headless one-frame run (`frames 1`), process start to exit;
#   2. a headless scripted level: bench/level-win.script played by the whole process, as game
#      seconds per wall second (target at least 1000);
#   3. with a display (xvfb-run, SDL's software renderer, the dummy sound device): start to the
#      first presented frame of the battle scene (a one-frame script paced at 1000 fps, so no wait
#      is counted; the exit is counted too).
#
#   bash bench/startup.sh GAME [OTHER_GAME ...]
#
# An older build to compare with: a worktree of that commit built the same way, e.g.
#   git worktree add /tmp/old COMMIT && cmake -S /tmp/old -B /tmp/old/build -DCMAKE_BUILD_TYPE=Release
#   cmake --build /tmp/old/build -j 4 --target deck-heroes
#   bash bench/startup.sh build/release/deck-heroes /tmp/old/build/deck-heroes
#
# Environment: RUNS (20 rounds), WARMUP (3 rounds, not counted), RAM (/dev/shm: the save folders,
# so the disk does not set the pace).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 1 ]; then
  echo "usage: bench/startup.sh GAME [OTHER_GAME ...]" >&2
  exit 2
fi
RUNS=${RUNS:-20}
WARMUP=${WARMUP:-3}
RAM=${RAM:-/dev/shm}
work=$(mktemp -d "$RAM/deck-startup.XXXXXX")
trap 'rm -rf "$work"' EXIT
games=()
for game in "$@"; do games+=("$(realpath "$game")"); done
level=$(realpath bench/level-win.script)
interleave=$(realpath bench/interleave.py)
printf 'frames 1\n' >"$work/one-frame.script"

# Game seconds a script advances: whole frames of 1/60 s (a wait rounds up, a tap takes one).
seconds=$(python3 - "$level" <<'PY'
import math, sys
frames = 0
for line in open(sys.argv[1]):
    words = line.split()
    if not words or words[0].startswith("#"):
        continue
    if words[0] == "frames":
        frames += int(words[1])
    elif words[0] == "wait":
        frames += math.ceil(float(words[1]) * 60 - 1e-9)
    elif words[0] in ("tap", "tap-at"):
        frames += 1
print(frames / 60)
PY
)

fresh="rm -rf $work/d $work/p"
folders="--data-dir $work/d --prefs-dir $work/p"
measure() {
  python3 "$interleave" --runs "$RUNS" --warmup "$WARMUP" --prepare "$fresh" "$@" "${games[@]}"
}
measure --label "start-up, headless one frame" "GAME --headless --script $work/one-frame.script $folders"
measure --label "level, headless (${seconds} game s)" --game-seconds "$seconds" "GAME --headless --script $level $folders"
if command -v xvfb-run >/dev/null; then
  # One display for every run, so its start is not counted.
  SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
    xvfb-run -a -s "-screen 0 1080x1920x24" python3 "$interleave" --runs "$RUNS" --warmup "$WARMUP" \
    --prepare "$fresh" --label "start-up, window, first frame" \
    "GAME --script $work/one-frame.script --scene GameScene --fps 1000 $folders" "${games[@]}"
else
  echo "start-up, window: skipped (xvfb-run is missing)"
fi
