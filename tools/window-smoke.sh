#!/usr/bin/env bash
# Smoke test of the window build on a virtual X display (xvfb-run): starts the game in a window,
# in real time, with a short script that plays one move of a level and takes a screenshot; then
#   - the game must exit with status 0, nothing on standard error,
#   - the move must have been played (the enemy beaten, the mover free again),
#   - the screenshot must be a valid PNG of the window's size (540 x 960) that is not one flat colour,
#   - a capture of the virtual display, taken while the window is open, must show the window at
#     540 x 960 looking like the screenshot (the window really presented the game's frames) -
#     when ImageMagick is there.
#
#   bash tools/window-smoke.sh           builds build/window-smoke (Release) and runs it
#   bash tools/window-smoke.sh GAME      runs the given game binary
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v xvfb-run >/dev/null; then
  echo "window-smoke: xvfb-run is missing (apt-get install xvfb)" >&2
  exit 1
fi
game=${1:-}
if [ -z "$game" ]; then
  cmake -S . -B build/window-smoke -DCMAKE_BUILD_TYPE=Release -DDECK_BENCH=OFF >/dev/null
  cmake --build build/window-smoke -j "$(nproc)" --target deck-heroes >/dev/null
  game=build/window-smoke/deck-heroes
fi
game=$(realpath "$game")

work=$(mktemp -d)
trap '[ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT
mkdir -p "$work/data" "$work/prefs"

# One move, as a player makes it: the Knight of the first level onto the Bat in front of it.
cat >"$work/smoke.script" <<'SCRIPT'
set-store deckCard_0 "Knight"
set-store "skill_level_Shield Block" -10
set-store "skill_level_Power Strike" -10
load GameScene
frames 1
tap StartWindow
wait 0.3
tap PlayerCard
wait 0.3
tap EnemyCard
wait 1.5
get PlayerCardMover._canUse
get EnemyCard._livesCount
screenshot shot.png
get #LevelText.text
# The window stays up a moment for the capture of the display.
wait 4
SCRIPT

# The game runs in the background on the virtual display; once it has taken its screenshot the
# display is captured, then the game finishes its script on its own.
cat >"$work/run.sh" <<'RUN'
set -u
cd "$1"
"$2" --script smoke.script --data-dir data --prefs-dir prefs --seed 1 >out.txt 2>err.txt &
pid=$!
for _ in $(seq 1 600); do
  grep -q '^#LevelText.text = ' out.txt 2>/dev/null && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if command -v import >/dev/null; then import -window root display.png 2>capture-err.txt || true; fi
wait "$pid"
echo $? >status.txt
RUN
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} xvfb-run -a -s "-screen 0 1080x1920x24" bash "$work/run.sh" "$work" "$game"

fail() {
  echo "window-smoke: FAILED: $*" >&2
  echo "--- standard output" >&2
  cat "$work/out.txt" >&2 || true
  echo "--- standard error" >&2
  cat "$work/err.txt" >&2 || true
  exit 1
}

status=$(cat "$work/status.txt")
[ "$status" = 0 ] || fail "the game exited with status $status"
[ ! -s "$work/err.txt" ] || fail "the game wrote to standard error"
grep -qx 'PlayerCardMover._canUse = true' "$work/out.txt" || fail "the move did not end"
# The first level's Bat (3 health, no armor) falls to the Knight's 4 damage.
grep -qx 'EnemyCard._livesCount = 0' "$work/out.txt" && grep -qx '\[info\] enemy dead' "$work/out.txt" ||
  fail "the enemy was not beaten (3 health, no armor, against the Knight's 4)"

python3 - "$work/shot.png" <<'PY' || fail "the screenshot is not a good picture"
# Reads the PNG with nothing but the standard library: chunks and their checksums, the header,
# the pixels (every row unfiltered), and counts the colours.
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
pos, chunks = 8, {}
while pos < len(data):
    length, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + length]
    crc, = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
    assert zlib.crc32(kind + body) == crc, "bad checksum in " + kind.decode()
    chunks.setdefault(kind, []).append(body)
    pos += 12 + length
width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunks[b"IHDR"][0])
assert (width, height) == (540, 960), f"size {width} x {height} (the screenshot is the window's picture)"
assert depth == 8 and colour in (2, 6) and interlace == 0, f"depth {depth} colour type {colour}"
bpp = 3 if colour == 2 else 4
raw = zlib.decompress(b"".join(chunks[b"IDAT"]))
stride = width * bpp
assert len(raw) == height * (stride + 1), "pixel data of the wrong length"
previous = bytearray(stride)
colours = set()
for y in range(height):
    kind = raw[y * (stride + 1)]
    row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        a = row[i - bpp] if i >= bpp else 0
        b = previous[i]
        c = previous[i - bpp] if i >= bpp else 0
        if kind == 1: row[i] = (row[i] + a) & 255
        elif kind == 2: row[i] = (row[i] + b) & 255
        elif kind == 3: row[i] = (row[i] + (a + b) // 2) & 255
        elif kind == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        else: assert kind == 0, f"filter {kind}"
    if y % 4 == 0:
        colours.update(bytes(row[x:x + 3]) for x in range(0, stride, bpp * 2))
    previous = row
print(f"window-smoke: screenshot {width} x {height}, {len(colours)} colours (sampled)")
assert len(colours) >= 16, "the picture is (nearly) one flat colour"
PY

if [ -f "$work/display.png" ] && command -v compare >/dev/null; then
  # The window is the only thing on the black display: cut it out, and it must look like the
  # screenshot scaled to its size (the frames differ a little: a few frames passed in between).
  convert "$work/display.png" -trim +repage "$work/window.png"
  size=$(identify -format '%wx%h' "$work/window.png")
  [ "$size" = 540x960 ] || fail "the window on the display is $size, not 540x960"
  convert "$work/shot.png" -resize "$size!" "$work/shot-small.png"
  # compare exits with 1 when the pictures differ at all; its measure is what counts.
  difference=$({ compare -metric RMSE "$work/window.png" "$work/shot-small.png" null: 2>&1 || true; } |
    sed 's/.*(\(.*\))/\1/')
  echo "window-smoke: the window on the display differs from the screenshot by $difference (RMSE)"
  python3 -c "import sys; sys.exit(0 if float(sys.argv[1]) < 0.1 else 1)" "$difference" ||
    fail "the display does not show the game's frame"
else
  echo "window-smoke: no display capture (ImageMagick is missing); skipped that check"
fi
echo "window-smoke: passed"
