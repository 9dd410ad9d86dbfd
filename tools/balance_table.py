#!/usr/bin/env python3
"""Tabulates the bot's level lines (tools/balance.sh) per band of levels.

Reads one bot log per seed: lines "level N: win|loss|abandoned, S stars, +C coins, T s, deck A, B",
"[info] bot: bought deck slot N for C coins" and "[info] bot: bought a skill charge for NAME for C
coins" (a purchase between levels counts in the band of the level played next). Prints one row per band, then per seed the highest level reached and the
early game's weakest first try: of the plays of a level that are not a retry after losing it,
the share won, for each of levels 1 to 30.
"""
import re
import sys
from collections import Counter, defaultdict

LEVEL = re.compile(r"^level (\d+): (win|loss|abandoned), \d+ stars?, ([+-]\d+) coins, ([\d.]+) s, deck (.*)$")
SPENT = re.compile(r"^\[info\] bot: bought (?:deck slot \d+|a skill charge for .+) for (\d+) coins$")
EARLY = 30


def band_of(level):
    for low, high in ((1, 10), (11, 30), (31, 100)):
        if level <= high:
            return (low, high)
    low = (level - 1) // 100 * 100 + 1
    return (low, low + 99)


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


def main(paths):
    bands = defaultdict(lambda: {"plays": 0, "wins": 0, "abandoned": 0, "times": [], "earned": 0,
                                 "spent": 0, "heroes": Counter()})
    first_tries = defaultdict(lambda: [0, 0])  # level -> [wins, tries]
    reached = []
    for path in paths:
        pending_spent = 0
        previous = None  # (level, outcome) of the last play
        top = 0
        with open(path, encoding="utf-8") as log:
            for line in log:
                line = line.rstrip("\n")
                spent = SPENT.match(line)
                if spent:
                    pending_spent += int(spent.group(1))
                    continue
                play = LEVEL.match(line)
                if not play:
                    continue
                level, outcome = int(play.group(1)), play.group(2)
                band = bands[band_of(level)]
                band["plays"] += 1
                band["wins"] += outcome == "win"
                band["abandoned"] += outcome == "abandoned"
                band["times"].append(float(play.group(4)))
                band["earned"] += max(0, int(play.group(3)))
                band["spent"] += pending_spent
                pending_spent = 0
                for hero in play.group(5).split(", "):
                    if hero:
                        band["heroes"][hero] += 1
                if level <= EARLY and previous != (level, "loss"):
                    first_tries[level][1] += 1
                    first_tries[level][0] += outcome == "win"
                previous = (level, outcome)
                if outcome == "win":
                    top = max(top, level)
        reached.append((path.rsplit("/", 1)[-1].removesuffix(".log"), top))

    print("| levels | plays | won | abandoned | median s | p90 s | coins earned | coins spent | characters played (plays) |")
    print("|---|---|---|---|---|---|---|---|---|")
    for (low, high) in sorted(bands):
        band = bands[(low, high)]
        heroes = ", ".join(f"{name} {count}" for name, count in band["heroes"].most_common())
        print(f"| {low}–{high} | {band['plays']} | {100 * band['wins'] / band['plays']:.0f} % | {band['abandoned']} | "
              f"{percentile(band['times'], 0.5):.0f} | {percentile(band['times'], 0.9):.0f} | {band['earned']} | "
              f"{band['spent']} | {heroes} |")
    print()
    for path, top in reached:
        print(f"{path}: highest level won {top}")
    if first_tries:
        worst = min(first_tries, key=lambda level: first_tries[level][0] / first_tries[level][1])
        wins, tries = first_tries[worst]
        print(f"levels 1-{EARLY}: weakest first try level {worst}, {wins} of {tries} won ({100 * wins / tries:.0f} %)")
        below = [f"{level} ({first_tries[level][0]}/{first_tries[level][1]})" for level in sorted(first_tries)
                 if first_tries[level][0] < 0.4 * first_tries[level][1]]
        print(f"levels 1-{EARLY} won on fewer than 40 % of first tries: {', '.join(below) or 'none'}")


if __name__ == "__main__":
    main(sys.argv[1:])
