#!/usr/bin/env bash
# Whole-process timings of the game binary, each against another build when one is given (today's
# main, say), measured side by side in the same run with hyperfine (minimum and median of N runs):
#   1. start-up: a headless one-frame run (`frames 1`), process start to exit;
#   2. a headless scripted level: bench/level-win.script played by the whole process, as game
#      seconds per wall second (target at least 1000);
#   3. with a display (xvfb-run, SDL's software renderer, the dummy sound device): start to the
#      first presented frame of the battle scene (a one-frame script paced at 1000 fps, so no wait
#      is counted; the exit is counted too).
# Each line ends with the ratio to the other build (this / other; below 1 is faster).
#
#   bash bench/startup.sh GAME [OTHER_GAME]
#
# Environment: RUNS (20), RAM (/dev/shm: the save folders, so the disk does not set the pace).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: bench/startup.sh GAME [OTHER_GAME]" >&2
  exit 2
fi
command -v hyperfine >/dev/null || { echo "startup: hyperfine is missing (apt-get install hyperfine)" >&2; exit 1; }
RUNS=${RUNS:-20}
RAM=${RAM:-/dev/shm}
work=$(mktemp -d "$RAM/deck-startup.XXXXXX")
trap 'rm -rf "$work"' EXIT
games=("$(realpath "$1")")
[ $# -eq 2 ] && games+=("$(realpath "$2")")
level=$(realpath bench/level-win.script)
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

# Runs hyperfine on `command` (GAME stands for the binary) for each game; prints min and median.
measure() {
  local label=$1 command=$2 prepare=$3
  shift 3
  local i=0 results=()
  for game in "${games[@]}"; do
    local json="$work/result$i.json"
    hyperfine -N -w 3 -r "$RUNS" --prepare "$prepare" --export-json "$json" "${command//GAME/$game}" >"$work/log" 2>&1 \
      || { echo "startup: $label failed for $game:" >&2; tail -5 "$work/log" >&2; exit 1; }
    results+=("$json")
    i=$((i + 1))
  done
  python3 - "$label" "$seconds" "${results[@]}" <<'PY'
import json, sys
label, seconds, files = sys.argv[1], float(sys.argv[2]), sys.argv[3:]
rows = [json.load(open(f))["results"][0] for f in files]
for n, row in enumerate(rows):
    who = "this " if n == 0 else "other"
    line = f"{label} [{who}]: min {row['min'] * 1000:7.1f} ms, median {row['median'] * 1000:7.1f} ms"
    if label.startswith("level"):
        line += f", {seconds / row['min']:6.0f} game s per wall s (best run)"
    if n == 0 and len(rows) > 1:
        line += f"; ratio to other: min {rows[0]['min'] / rows[1]['min']:.3f}, median {rows[0]['median'] / rows[1]['median']:.3f}"
    print(line)
PY
}

fresh="rm -rf $work/d $work/p"
measure "start-up, headless one frame" "GAME --headless --script $work/one-frame.script --data-dir $work/d --prefs-dir $work/p" "$fresh"
measure "level, headless (${seconds} game s)" "GAME --headless --script $level --data-dir $work/d --prefs-dir $work/p" "$fresh"
if command -v xvfb-run >/dev/null; then
  export SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
  # One display for every run, so its start is not counted.
  xvfb-run -a -s "-screen 0 1080x1920x24" bash -c "
    $(declare -f measure); games=(${games[*]}); work=$work; seconds=$seconds; RUNS=$RUNS
    measure 'start-up, window, first frame' 'GAME --script $work/one-frame.script --scene GameScene --fps 1000 --data-dir $work/d --prefs-dir $work/p' '$fresh'"
else
  echo "start-up, window: skipped (xvfb-run is missing)"
fi
