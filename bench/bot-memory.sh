#!/usr/bin/env bash
# The bot's memory curve: the game's resident memory while the bot plays LEVELS levels (10000)
# from a fresh store in a RAM folder (/dev/shm, so the disk's speed does not set the pace). The
# resident size is read from /proc when the bot prints a level's line (it flushes every line), so
# each point is the memory after that many levels. Prints the curve at level 100, every tenth of
# the run and the last level, then the growth after level 100 and the end's ratio to level 100.
# Target: the end within 1 MB (1024 KB) of level 100.
#
#   bash bench/bot-memory.sh GAME [OTHER_GAME ...]   each binary in turn, the same seed
#
# Environment: LEVELS (10000), SEED (2024), RAM (/dev/shm).
set -euo pipefail
if [ $# -lt 1 ]; then
  echo "usage: bench/bot-memory.sh GAME [OTHER_GAME ...]" >&2
  exit 2
fi
LEVELS=${LEVELS:-10000}
SEED=${SEED:-2024}
RAM=${RAM:-/dev/shm}

for game in "$@"; do
  work=$(mktemp -d "$RAM/deck-bot-memory.XXXXXX")
  python3 - "$(realpath "$game")" "$LEVELS" "$SEED" "$work" <<'PY'
import os, subprocess, sys, time
game, levels, seed, work = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]

def rss_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0

marks = {100, levels} | {levels * k // 10 for k in range(1, 11)}
start = time.monotonic()
bot = subprocess.Popen([game, "--headless", "--bot", str(levels), "--seed", seed,
                        "--data-dir", os.path.join(work, "data"), "--prefs-dir", os.path.join(work, "prefs")],
                       stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
count, curve = 0, {}
for line in bot.stdout:
    if line.startswith("level "):
        count += 1
        if count in marks:
            curve[count] = rss_kb(bot.pid)
status = bot.wait()
seconds = time.monotonic() - start
print(f"bot-memory: {game}: {count} levels in {seconds:.1f} s (status {status})")
for level in sorted(curve):
    print(f"  after level {level:>6}: {curve[level]:>7} KB")
if 100 in curve and count in curve:
    growth = curve[count] - curve[100]
    verdict = "within" if growth <= 1024 else "over"
    print(f"  growth after level 100: {growth:+d} KB ({verdict} the 1024 KB target), "
          f"ratio {curve[count] / curve[100]:.3f}, {growth * 1024 / max(count - 100, 1):.0f} bytes a level")
PY
  rm -rf "$work"
done
