#!/bin/sh
# Soak: the bot plays LEVELS levels (200) from a fresh store with a fixed seed, on a build with
# AddressSanitizer and UndefinedBehaviorSanitizer; then the store is checked against the bot's
# lines: every save file still holds one JSON value, the levels follow on (a win moves on, a loss
# or an abandoned level retries, a replay goes back to the level it names), the stored coins are the starting 10 plus
# every level's gain minus the deck slots and skill charges bought, each bought slot is stored as
# bought, each character's charges bought are stored and grew dearer one by one, the level
# counters stand after the last line, every won level keeps the stars of its latest win, the
# deck of the last line is the stored deck, and the tutorial is finished (its extra step too, once
# a skill was upgraded). Prints the time the run took, wins and losses, the
# slots bought, the replays and the deck at the end.
#
#   tools/soak.sh                   builds build-soak-asan (sanitizers) and runs it
#   GAME=path/deck-heroes tools/soak.sh   runs a ready binary instead (the CTest test does)
#
# Environment: LEVELS (200), SEED (2024), BUILD (build folder), JOBS (6), KEEP=1 keeps the
# work folder with the bot's output and the store.
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
LEVELS=${LEVELS:-200}
SEED=${SEED:-2024}
JOBS=${JOBS:-6}

if [ -z "${GAME:-}" ]; then
    BUILD=${BUILD:-$ROOT/build-soak-asan}
    cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDECK_SANITIZE=ON >/dev/null
    cmake --build "$BUILD" -j"$JOBS" --target deck-heroes >/dev/null
    GAME=$BUILD/deck-heroes
fi

WORK=$(mktemp -d "${TMPDIR:-/tmp}/deck-soak.XXXXXX")
if [ "${KEEP:-0}" = 1 ]; then echo "soak: work folder $WORK"; else trap 'rm -rf "$WORK"' EXIT; fi

# A sanitizer report ends the run with a failure status.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

start=$(date +%s.%N)
status=0
"$GAME" --headless --bot "$LEVELS" --seed "$SEED" --data-dir "$WORK/data" --prefs-dir "$WORK/prefs" \
    >"$WORK/bot.out" 2>"$WORK/bot.err" || status=$?
end=$(date +%s.%N)

python3 - "$WORK" "$LEVELS" "$status" "$start" "$end" "$ROOT" <<'EOF'
import json, os, re, sys

work, levels, status, start, end = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), float(sys.argv[4]), float(sys.argv[5])
root = sys.argv[6]
data = os.path.join(work, "data")
faults = []

out = open(os.path.join(work, "bot.out"), encoding="utf-8").read().splitlines()
err = open(os.path.join(work, "bot.err"), encoding="utf-8").read()
if status != 0:
    faults.append(f"the bot ended with status {status}: {err.strip()[-2000:]}")
elif err:
    faults.append(f"the bot wrote to the error stream: {err.strip()[-2000:]}")

form = re.compile(r"level (\d+): (win|loss|abandoned), (\d) stars?, ([+-]\d+) coins?, (\d+\.\d) s, deck (.+)")
bought_form = re.compile(r"\[info\] bot: bought deck slot (\d) for (\d+) coins")
charge_form = re.compile(r"\[info\] bot: bought a skill charge for (.+) for (\d+) coins")
replay_form = re.compile(r"\[info\] bot: level (\d+) (?:lost \d+ times in a row|abandoned: no move changes anything); "
                         r"replays level (\d+) from the map")
# (level, won, stars, coins, seconds, deck, replay level announced after it or None)
# The advertising controller writes its short diagnostics at error level by design; they are not
# faults. The one list of them is tests/support/ad-diagnostics.txt.
with open(os.path.join(root, "tests", "support", "ad-diagnostics.txt"), encoding="utf-8") as listed:
    ad_diagnostics = {line.rstrip("\n") for line in listed if line.strip() and not line.startswith("#")}
lines = []
bought = []  # (slot number, cost, index of the level line it came after)
charges = {}  # character -> prices of the skill charges bought, in order
replays = 0
for text in out:
    if text.startswith("[error] ") and text[len("[error] "):] in ad_diagnostics:
        continue
    if text.startswith("[error] "):
        faults.append(f"the game logged an error: {text}")
    elif text.startswith("level "):
        m = form.fullmatch(text)
        if not m:
            faults.append(f"malformed level line: {text}")
            continue
        lines.append([int(m[1]), m[2] == "win", int(m[3]), int(m[4]), float(m[5]), m[6].split(", "), None])
    elif bought_form.fullmatch(text):
        m = bought_form.fullmatch(text)
        bought.append((int(m[1]), int(m[2]), len(lines)))
    elif charge_form.fullmatch(text):
        m = charge_form.fullmatch(text)
        charges.setdefault(m[1], []).append(int(m[2]))
    elif replay_form.fullmatch(text):
        m = replay_form.fullmatch(text)
        replays += 1
        if not lines or lines[-1][0] != int(m[1]) or lines[-1][1]:
            faults.append(f"a replay that follows no loss of level {m[1]}: {text}")
        elif int(m[2]) >= int(m[1]):
            faults.append(f"a replay of no earlier level: {text}")
        else:
            lines[-1][6] = int(m[2])
    elif not text.startswith("[info] bot: "):
        faults.append(f"unexpected output line: {text}")
if len(lines) != levels:
    faults.append(f"{len(lines)} level lines, not {levels}")

# Every save file is one JSON value; the preference file is one JSON document. The game's
# lock file ("..lock", empty) holds no value.
store = {}
for folder, _, files in os.walk(data):
    for name in files:
        if folder == data and name == "..lock":
            continue
        path = os.path.join(folder, name)
        try:
            value = json.loads(open(path, encoding="utf-8").read())
        except (ValueError, UnicodeDecodeError) as e:
            faults.append(f"{os.path.relpath(path, data)} does not parse as JSON: {e}")
            continue
        if folder == data:
            store[name] = value
for folder, _, files in os.walk(os.path.join(work, "prefs")):
    for name in files:
        try:
            json.loads(open(os.path.join(folder, name), encoding="utf-8").read())
        except (ValueError, UnicodeDecodeError) as e:
            faults.append(f"preference file {name} does not parse as JSON: {e}")

if lines:
    coins, stars, previous = 10, {}, None
    coins -= sum(cost for _, cost, _ in bought)
    coins -= sum(sum(prices) for prices in charges.values())
    for i, (level, won, count, gained, seconds, deck, replay) in enumerate(lines):
        if previous is None:
            expected = 1
        elif previous[6] is not None:
            expected = previous[6]
        else:
            expected = previous[0] + (1 if previous[1] else 0)
        if level != expected:
            faults.append(f"line {i + 1}: level {level}, expected {expected}")
        if won == (count == 0):
            faults.append(f"line {i + 1}: a {'win' if won else 'loss'} with {count} stars")
        coins += gained
        if won:
            stars[level] = count
        previous = lines[i]
    last_level, last_won = lines[-1][0], lines[-1][1]
    completed = last_level if last_won else last_level - 1
    checks = [("total_coins_", store.get("total_coins_", 10), coins),
              ("total_level_", store.get("total_level_", 0), completed),
              ("current_leve_", store.get("current_leve_", 0), completed)]
    for level, count in stars.items():
        checks.append((f"level_stars_{level - 1}", store.get(f"level_stars_{level - 1}"), count))
    for key in store:
        if key.startswith("level_stars_") and int(key[len("level_stars_"):]) + 1 not in stars:
            checks.append((key, store[key], "absent (never won)"))
    for slot, cost, _ in bought:
        checks.append((f"inventorySlotLock_{cost}", store.get(f"inventorySlotLock_{cost}"), True))
    # Each charge bought costs more than the one before it, and the store counts them all.
    for name, prices in charges.items():
        checks.append((f"BoughtSkillCharges_{name}", store.get(f"BoughtSkillCharges_{name}"), len(prices)))
        if any(later <= earlier for earlier, later in zip(prices, prices[1:])):
            faults.append(f"{name}'s skill charges did not grow dearer: {prices}")
    # The deck it played the last level with is the deck the store holds, slot by slot.
    stored_deck = [store.get(f"deckCard_{slot}", "") for slot in range(3)]
    checks.append(("deck", ", ".join(name for name in stored_deck if name), ", ".join(lines[-1][5])))
    # The first won level passes the tutorial's last hint; the first upgrade, its extra hint.
    if any(line[1] for line in lines):
        steps = len(json.load(open(os.path.join(root, "content", "data", "tutorial.json"), encoding="utf-8"))["steps"])
        checks.append(("TutorialStepNumber_", store.get("TutorialStepNumber_"), steps))
    if any(" rises to level " in text for text in out):
        checks.append(("TutorialDopStepCompleted_0", store.get("TutorialDopStepCompleted_0"), True))
    for key, stored, expected in checks:
        if stored != expected:
            faults.append(f"stored {key} = {stored}, the bot's lines give {expected}")

wins = sum(1 for line in lines if line[1])
abandoned = sum(1 for text in out if re.match(r"level \d+: abandoned,", text))
print(f"soak: {len(lines)} levels ({wins} won, {len(lines) - wins - abandoned} lost, {abandoned} abandoned, last level {lines[-1][0] if lines else '-'}, "
      f"highest {max((line[0] for line in lines), default='-')}) "
      f"in {end - start:.1f} s, {len(lines) / max(end - start, 1e-9):.1f} levels/s; "
      f"{len(store)} save files; stored coins {store.get('total_coins_', 10)}")
print(f"soak: deck slots bought: {', '.join(f'slot {slot} for {cost} before line {at + 1}' for slot, cost, at in bought) or 'none'}; "
      f"{replays} replays; deck at the end: {', '.join(lines[-1][5]) if lines else '-'}")
for fault in faults:
    print("soak: FAULT: " + fault)
sys.exit(1 if faults else 0)
EOF
