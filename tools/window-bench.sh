#!/usr/bin/env bash
# Measures the window build on a virtual X display (xvfb-run), with SDL's software renderer, and
# compares two builds run interleaved, round by round (each round runs both, in alternating order,
# so that the machine's load falls on both alike); every figure is the min and median over rounds:
#   1. frame work: bench/WindowBench's LevelInWindow/software (logic, drawing and presenting of a
#      won level, bench/level-win.script, in a 540 x 960 window): each frame's median and 99th
#      percentile, and the same with the frames that present nothing left out;
#   2. start to the first presented frame: the game started with a one-frame script, timed from
#      its start to the return of its first present call (SDL_RenderPresent,
#      SDL_UpdateWindowSurface(Rects) or SDL_GL_SwapWindow, seen by a small preloaded library);
#   3. peak resident memory of the game playing bench/level-win.script in the window in real time
#      (about 17 s a run; fewer rounds, MEMORY_ROUNDS).
#
#   bash tools/window-bench.sh                 builds build/window-bench (Release), measures it alone
#   bash tools/window-bench.sh BUILD           an existing build folder (deck-heroes, bench/WindowBench)
#   bash tools/window-bench.sh BUILD OLD       both, interleaved: OLD is an older build's folder, for
#                                              instance /work/base/build/release or one made with
#                                              git worktree add ../old COMMIT && cmake -S ../old -B ../old/build/release
#                                              -DCMAKE_BUILD_TYPE=Release && cmake --build ../old/build/release
#   ROUNDS=10 MEMORY_ROUNDS=3 (the defaults) set the rounds.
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
  cmake --build "$build" -j 4 --target deck-heroes WindowBench >/dev/null
fi
builds=("$(realpath "$build")")
[ -n "${2:-}" ] && builds+=("$(realpath "$2")")
level=$(realpath bench/level-win.script)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The first present call of the process writes CLOCK_MONOTONIC (seconds) to $DECK_FIRST_FRAME_FILE.
cat >"$work/first-frame.c" <<'C'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
static int seen;
/* SDL's own function: after this library in the search order, or in SDL itself when the game
   loaded its window library (and SDL with it) on demand, out of the global search order. */
static void* real_sdl(const char* name) {
  void* found = dlsym(RTLD_NEXT, name);
  if (!found) {
    void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
    if (sdl) found = dlsym(sdl, name);
  }
  if (!found) { fprintf(stderr, "first-frame: no %s\n", name); abort(); }
  return found;
}
static void mark(void) {
  if (seen) return;
  seen = 1;
  const char* file = getenv("DECK_FIRST_FRAME_FILE");
  if (!file) return;
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  FILE* out = fopen(file, "w");
  if (out) { fprintf(out, "%.6f\n", now.tv_sec + now.tv_nsec / 1e9); fclose(out); }
}
#define PASS(ret, name, params, args)              \
  ret name params {                                \
    static ret (*real) params;                     \
    if (!real) real = (ret (*) params)real_sdl(#name); \
    ret result = real args;                        \
    mark();                                        \
    return result;                                 \
  }
typedef struct SDL_Window SDL_Window;
typedef struct SDL_Renderer SDL_Renderer;
typedef struct SDL_Rect SDL_Rect;
void SDL_RenderPresent(SDL_Renderer* r) {
  static void (*real)(SDL_Renderer*);
  if (!real) real = (void (*)(SDL_Renderer*))real_sdl("SDL_RenderPresent");
  real(r);
  mark();
}
void SDL_GL_SwapWindow(SDL_Window* w) {
  static void (*real)(SDL_Window*);
  if (!real) real = (void (*)(SDL_Window*))real_sdl("SDL_GL_SwapWindow");
  real(w);
  mark();
}
PASS(int, SDL_UpdateWindowSurface, (SDL_Window* w), (w))
PASS(int, SDL_UpdateWindowSurfaceRects, (SDL_Window* w, const SDL_Rect* r, int n), (w, r, n))
C
cc -shared -fPIC -O2 -o "$work/first-frame.so" "$work/first-frame.c" -ldl

cat >"$work/measure.py" <<'PY'
import json, os, resource, statistics, subprocess, sys, time
work, level, shim = sys.argv[1:4]
builds = sys.argv[4:]
rounds = int(os.environ.get("ROUNDS", "10"))
memory_rounds = int(os.environ.get("MEMORY_ROUNDS", "3"))
first = os.path.join(work, "first.script")
with open(first, "w") as f:
    f.write("frames 1\n")

def folders(tag):
    folder = os.path.join(work, tag)
    for sub in ("data", "prefs"):
        os.makedirs(os.path.join(folder, sub), exist_ok=True)
    return ["--data-dir", os.path.join(folder, "data"), "--prefs-dir", os.path.join(folder, "prefs")]

def first_frame(build, tag):
    mark = os.path.join(work, tag + ".first")
    if os.path.exists(mark):
        os.remove(mark)
    env = dict(os.environ, LD_PRELOAD=shim, DECK_FIRST_FRAME_FILE=mark)
    start = time.monotonic()
    done = subprocess.run([os.path.join(build, "deck-heroes"), "--script", first, "--scene", "GameScene",
                           "--fps", "1000", "--seed", "1", *folders(tag)], env=env, capture_output=True, text=True)
    if done.returncode != 0 or not os.path.exists(mark):
        sys.exit(f"window-bench: {build}: the game failed ({done.returncode}): {done.stderr.strip()}")
    with open(mark) as f:
        return (float(f.read()) - start) * 1000

def frames(build):
    done = subprocess.run([os.path.join(build, "bench", "WindowBench"), "--benchmark_filter=LevelInWindow/software",
                           "--benchmark_format=json"], capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"window-bench: {build}: WindowBench failed: {done.stderr.strip()}")
    bench = json.loads(done.stdout)["benchmarks"][0]
    if "error_message" in bench:
        sys.exit(f"window-bench: {build}: {bench['error_message']}")
    return bench

def peak_memory(build, tag):
    # A child of its own, so that its peak is not mixed with the others'.
    code = ("import resource, subprocess, sys\n"
            "done = subprocess.run(sys.argv[1:], capture_output=True, text=True)\n"
            "ok = done.returncode == 0 and 'WinWindow._isActivated = true' in done.stdout\n"
            "print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss if ok else -1)\n")
    done = subprocess.run([sys.executable, "-c", code, os.path.join(build, "deck-heroes"), "--script", level,
                           "--seed", "1", *folders(tag)], capture_output=True, text=True)
    kb = int(done.stdout.strip() or -1)
    if kb < 0:
        sys.exit(f"window-bench: {build}: the level was not won in the window")
    return kb / 1024

results = {b: {"start": [], "median": [], "p99": [], "drawn_median": [], "drawn_p99": [], "memory": []} for b in builds}
for b in builds:
    first_frame(b, "warm")  # the files in the page cache
for r in range(rounds):
    order = builds if r % 2 == 0 else builds[::-1]
    for b in order:
        i = builds.index(b)
        results[b]["start"].append(first_frame(b, f"start{i}-{r}"))
        bench = frames(b)
        results[b]["median"].append(bench["median_ms"])
        results[b]["p99"].append(bench["p99_ms"])
        if "drawn_median_ms" in bench:
            results[b]["drawn_median"].append(bench["drawn_median_ms"])
            results[b]["drawn_p99"].append(bench["drawn_p99_ms"])
    print(f"round {r + 1}/{rounds} done", file=sys.stderr)
for r in range(memory_rounds):
    order = builds if r % 2 == 0 else builds[::-1]
    for b in order:
        results[b]["memory"].append(peak_memory(b, f"level{builds.index(b)}-{r}"))

rows = [("start to first presented frame", "start", "ms"),
        ("frame work, median", "median", "ms"), ("frame work, 99th percentile", "p99", "ms"),
        ("frames that present, median", "drawn_median", "ms"), ("frames that present, p99", "drawn_p99", "ms"),
        ("peak resident memory (level)", "memory", "MB")]
def cell(values):
    return f"{min(values):8.2f} {statistics.median(values):8.2f}" if values else f"{'-':>8} {'-':>8}"
header = f"{'':34}" + "".join(f" | {'/'.join(b.split('/')[-3:]):>17}" for b in builds)
print(f"rounds: {rounds} (memory {memory_rounds}); each cell: min median")
print(header)
for title, key, unit in rows:
    line = f"{title + ' (' + unit + ')':34}" + "".join(f" | {cell(results[b][key])}" for b in builds)
    if len(builds) == 2 and results[builds[0]][key] and results[builds[1]][key]:
        ratio = statistics.median(results[builds[0]][key]) / statistics.median(results[builds[1]][key])
        line += f" | {ratio:.2f} x"
    print(line)
for b in builds:
    print(f"  {b}")
PY

SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
  xvfb-run -a -s "-screen 0 1080x1920x24" python3 "$work/measure.py" "$work" "$level" "$work/first-frame.so" "${builds[@]}"
