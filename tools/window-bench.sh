#!/usr/bin/env bash
# Measures the window build on a virtual X display (xvfb-run), with SDL's software renderer:
#   1. bench/WindowBench: frame times of logic + drawing through a won level, on a 540 x 960
#      picture and in a 540 x 960 window (median and 99th percentile; targets 4 ms / 8 ms), and
#      the in-process start-up;
#   2. process start to the first presented frame: the game started with a one-frame script
#      (`frames 1`, paced at 1000 fps so no wait is counted), timed from its start to its exit
#      (so an upper bound: the exit is counted too), median of 15 runs; target 200 ms;
#   3. peak resident memory of the game process playing bench/level-win.script in the window,
#      in real time (about 17 s); target 120 MB.
#
#   bash tools/window-bench.sh           builds build/window-bench (Release) and measures
#   bash tools/window-bench.sh BUILD     uses an existing build folder (deck-heroes, bench/WindowBench)
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v xvfb-run >/dev/null; then
  echo "window-bench: xvfb-run is missing (apt-get install xvfb)" >&2
  exit 1
fi
build=${1:-}
if [ -z "$build" ]; then
  build=build/window-bench
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" -j "$(nproc)" --target deck-heroes WindowBench >/dev/null
fi
build=$(realpath "$build")
level=$(realpath bench/level-win.script)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/measure.py" <<'PY'
import os, resource, statistics, subprocess, sys, time
game, level, work = sys.argv[1:4]
with open(os.path.join(work, "first.script"), "w") as f:
    f.write("frames 1\n")

def run(script, tag, *extra):
    folder = os.path.join(work, tag)
    os.makedirs(os.path.join(folder, "data"), exist_ok=True)
    os.makedirs(os.path.join(folder, "prefs"), exist_ok=True)
    start = time.perf_counter()
    done = subprocess.run([game, "--script", script, "--data-dir", os.path.join(folder, "data"),
                           "--prefs-dir", os.path.join(folder, "prefs"), "--seed", "1", *extra],
                          capture_output=True, text=True)
    elapsed = time.perf_counter() - start
    if done.returncode != 0:
        sys.exit(f"window-bench: the game failed ({done.returncode}): {done.stderr.strip()}")
    return elapsed, done.stdout

first = os.path.join(work, "first.script")
run(first, "warm", "--scene", "GameScene", "--fps", "1000")  # the files are in the page cache
starts = [run(first, f"start{i}", "--scene", "GameScene", "--fps", "1000")[0] * 1000 for i in range(15)]
print(f"start to first presented frame (and exit): median {statistics.median(starts):.0f} ms, "
      f"best {min(starts):.0f} ms, worst {max(starts):.0f} ms  (target 200 ms)")

before = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
elapsed, out = run(level, "level")
peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
if "WinWindow._isActivated = true" not in out:
    sys.exit("window-bench: the level was not won:\n" + out)
print(f"peak resident memory playing a level in the window: {peak / 1024:.0f} MB over {elapsed:.1f} s "
      f"(target 120 MB; the start-up runs peaked at {before / 1024:.0f} MB)")
PY

cat >"$work/run.sh" <<'RUN'
set -eu
build=$1 level=$2 work=$3
"$build/bench/WindowBench" --benchmark_counters_tabular=true
python3 "$work/measure.py" "$build/deck-heroes" "$level" "$work"
RUN
SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
  xvfb-run -a -s "-screen 0 1080x1920x24" bash "$work/run.sh" "$build" "$level" "$work"
