#!/usr/bin/env python3
"""Stops the game at every file replacement of a scripted session and checks what the next start finds.

Each session (tests/crash/NAME.script) is a scenario script whose leading set-store / set-pref
lines build the stored state before it (run once, never stopped) and whose other lines are the
actions. The actions run once to count their file replacements (DECK_KILL_AT_WRITE=0) and to
see the state after them; then, for each chosen index N, on a fresh copy of the state before,
with the process killed right before its N-th replacement; then the game starts again (which
finishes an interrupted save) on an empty script, and the stored files are checked:

- every file parses (a value is one JSON value, the settings file one JSON object, the
  preferences file an object), no journal is left, nothing new was kept aside, the restart
  logged no error;
- the level counters moved together; each character's level, charges, owed stat choices,
  armor and damage agree (a level brings its charges and one choice; a choice turns one owed
  choice into +1 armor or damage; a skill upgrade spends one charge); health and a skill's chance
  follow their levels; experience lies between the before and after states;
- no card is lost and none is doubled; the collection track moved on exactly when it granted a
  character; a bought deck slot and its coins go together;
- a reset erased everything or nothing.

Usage: crash_test.py GAME [--full | --indexes K] [--session NAME ...]
  --full       every index of every session (the documented full run)
  --indexes K  at most K indexes per session, spread over its writes (default 5)
"""
import argparse
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SESSIONS = os.path.join(ROOT, "tests", "crash")
CONTENT = os.path.join(ROOT, "content", "data")
SETUP_WORDS = ("set-store ", "set-pref ")
CHARGES_PER_UPGRADE = 1  # content/InventoryLayout.h ChargesPerUpgrade


def load_content():
    with open(os.path.join(CONTENT, "characters.json"), encoding="utf-8") as f:
        characters = json.load(f)["characters"]
    with open(os.path.join(CONTENT, "skills.json"), encoding="utf-8") as f:
        skills = {s["_name"]: s for s in json.load(f)["skills"]}
    return characters, skills


def split_session(path):
    args, setup, actions = [], [], []
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    in_setup = True
    for line in lines:
        if line.startswith("# args:"):
            args = line[len("# args:"):].split()
        if in_setup and (line.startswith(SETUP_WORDS) or line.startswith("#") or not line.strip()):
            setup.append(line)
            continue
        in_setup = False
        actions.append(line)
    return args, setup, actions


def run(game, script_lines, data, prefs, args, kill_at=None, scene=None):
    with tempfile.NamedTemporaryFile("w", suffix=".script", delete=False, encoding="utf-8") as f:
        f.write("\n".join(script_lines) + "\n")
        script = f.name
    env = dict(os.environ)
    env.pop("DECK_KILL_AT_WRITE", None)
    if kill_at is not None:
        env["DECK_KILL_AT_WRITE"] = str(kill_at)
    run_args = [a for a in args]
    if scene:
        # The checking starts stay in the automation's own scene: no game scene writes anything.
        cleaned, skip = [], False
        for a in run_args:
            if skip:
                skip = False
                continue
            if a == "--scene":
                skip = True
                continue
            cleaned.append(a)
        run_args = cleaned + ["--scene", scene]
    try:
        result = subprocess.run([game, "--headless", "--script", script, "--data-dir", data, "--prefs-dir", prefs] + run_args,
                                env=env, capture_output=True, text=True, errors="replace", timeout=120)
    finally:
        os.unlink(script)
    return result


def snapshot(data, prefs):
    """Every file of both folders: name -> text."""
    state = {"data": {}, "prefs": {}}
    for kind, folder in (("data", data), ("prefs", prefs)):
        if os.path.isdir(folder):
            for name in os.listdir(folder):
                path = os.path.join(folder, name)
                if os.path.isfile(path):
                    with open(path, encoding="utf-8", errors="replace") as f:
                        state[kind][name] = f.read()
    return state


class State:
    def __init__(self, files):
        self.files = files
        self.values = {}
        for name, text in files["data"].items():
            if ".." in name or name == "Settings.txt":
                continue
            try:
                self.values[name] = json.loads(text)
            except ValueError:
                pass
        try:
            self.prefs = json.loads(files["prefs"].get("preferences.json", "{}"))
        except ValueError:
            self.prefs = {}

    def get(self, key, default=None):
        return self.values.get(key, default)

    def names(self):
        found = []
        for i in range(3):
            found.append(self.get(f"deckCard_{i}", ""))
        for i in range(9):
            found.append(self.get(f"inventoryCard_{i}", ""))
        pending = self.get("CollectionPendingCards_", "")
        if pending:
            found += json.loads(pending)
        return [n for n in found if n]


def parse_problems(files):
    problems = []
    for name, text in files["data"].items():
        if name == "..journal":
            problems.append("the journal is still there after the restart")
        elif ".." in name:
            continue
        elif name == "Settings.txt":
            try:
                if not isinstance(json.loads(text), dict):
                    problems.append("Settings.txt is not an object")
            except ValueError:
                problems.append(f"Settings.txt does not parse: {text!r}")
        else:
            try:
                json.loads(text)
            except ValueError:
                problems.append(f"{name} does not parse: {text!r}")
    for name, text in files["prefs"].items():
        if name == "preferences.json":
            try:
                if not isinstance(json.loads(text), dict):
                    problems.append("preferences.json is not an object")
            except ValueError:
                problems.append(f"preferences.json does not parse: {text!r}")
    return problems


def cumulative_experience(level, experience, step):
    return sum(step * l for l in range(1, level)) + experience


def invariant_problems(before, after, now, characters, skills, is_reset):
    problems = []
    if is_reset:
        erased = [k for k in before.values if k not in after.values]
        kept = [k for k in erased if now.values.get(k) == before.values[k]]
        if kept and len(kept) != len(erased):
            problems.append(f"a reset erased some values but kept {sorted(kept)}")
        if not kept:
            return problems  # erased: the rest compares with the empty store, not with before
    d_total = now.get("total_level_", 0) - before.get("total_level_", 0)
    d_current = now.get("current_leve_", 0) - before.get("current_leve_", 0)
    if d_total != d_current:
        problems.append(f"level counters apart: total_level_ moved {d_total}, current_leve_ {d_current}")

    for c in characters:
        name = c["_name"]
        step = c.get("_experienceStep", 1)
        per_level = c.get("_skillChargesPerLevel", 1)

        def stats(s):
            level = s.get("character_level_" + name, 1)
            owed = max(s.get("StatChoicesOwed_" + name, 0), 1 if s.prefs.get("character_need_lvlup_" + name, 0) == 1 else 0)
            return {
                "level": level,
                "upgrades": s.get("character_armor_" + name, c["_armor"]) + s.get("character_damage_" + name, c["_damage"]),
                "owed": owed,
                "charges": s.get("TotalSkillCharges_" + name, 0),
                "skills": sum(s.get("skill_level_" + k["skill"], 1) for k in c["_skills"]),
                "exp": cumulative_experience(level, s.get("character_experience_" + name, 0), step),
            }

        b, a, n = stats(before), stats(after), stats(now)
        d = {k: n[k] - b[k] for k in b}
        if d["level"] != d["upgrades"] + d["owed"]:
            problems.append(f"{name}: level moved {d['level']} but upgrades {d['upgrades']} and owed choices {d['owed']}")
        if d["charges"] != per_level * d["level"] - CHARGES_PER_UPGRADE * d["skills"]:
            problems.append(f"{name}: charges moved {d['charges']} for {d['level']} levels and {d['skills']} skill upgrades")
        if not (min(b["exp"], a["exp"]) <= n["exp"] <= max(b["exp"], a["exp"])):
            problems.append(f"{name}: experience {n['exp']} outside {b['exp']}..{a['exp']}")
        health = now.get("character_health_" + name)
        if health is not None and health != c["_health"] + n["level"] * c["_healthStep"]:
            problems.append(f"{name}: health {health} is not that of level {n['level']}")
        for k in c["_skills"]:
            skill = skills[k["skill"]]
            chance = now.get("skill_chance_" + skill["_name"])
            level = now.get("skill_level_" + skill["_name"], 1)
            if chance is not None and chance != skill["_startChance"] + skill["_chanceStep"] * level:
                problems.append(f"{skill['_name']}: chance {chance} is not that of level {level}")

    names_before, names_now = before.names(), now.names()
    for name in set(names_before):
        if names_now.count(name) < 1:
            problems.append(f"{name} is lost: no deck slot, inventory entry or waiting list holds it")
    for name in set(names_now):
        if names_now.count(name) > max(1, names_before.count(name)):
            problems.append(f"{name} is stored {names_now.count(name)} times")
    granted = len([n for n in set(names_now) if n not in names_before])
    if before.get("CollectionCardNumber_") is not None:
        moved = now.get("CollectionCardNumber_", 0) - before.get("CollectionCardNumber_")
        if moved != granted:
            problems.append(f"the collection track moved {moved} cards but {granted} characters are new")

    coins_before, coins_now = before.get("total_coins_", 10), now.get("total_coins_", 10)
    if after.get("total_coins_", 10) <= coins_before:  # a session that only spends
        bought = sum(int(k[len("inventorySlotLock_"):]) for k, v in now.values.items()
                     if k.startswith("inventorySlotLock_") and v is True and before.get(k) is not True)
        if coins_before - coins_now != bought:
            problems.append(f"coins went from {coins_before} to {coins_now} but slots worth {bought} were bought")
    return problems


def choose_indexes(count, limit):
    if limit is None or count <= limit:
        return list(range(1, count + 1))
    chosen = {1, count}
    for i in range(1, limit - 1):
        chosen.add(1 + round(i * (count - 1) / (limit - 1)))
    return sorted(chosen)


def run_session(game, path, characters, skills, limit, work):
    name = os.path.splitext(os.path.basename(path))[0]
    args, setup, actions = split_session(path)
    is_reset = any("ResetSaves" in line for line in actions)
    base = os.path.join(work, name + "-before")
    data, prefs = os.path.join(base, "data"), os.path.join(base, "prefs")
    result = run(game, setup, data, prefs, args, scene="AutomationTestScene")
    if result.returncode != 0:
        return name, 0, 0, [f"the set-up failed ({result.returncode}): {result.stderr.strip()}"]
    before = snapshot(data, prefs)

    def fresh(label):
        folder = os.path.join(work, f"{name}-{label}")
        shutil.rmtree(folder, ignore_errors=True)
        shutil.copytree(base, folder)
        return os.path.join(folder, "data"), os.path.join(folder, "prefs")

    ref_data, ref_prefs = fresh("after")
    result = run(game, actions, ref_data, ref_prefs, args, kill_at=0)
    if result.returncode != 0:
        return name, 0, 0, [f"the session failed ({result.returncode}): {result.stderr.strip()}"]
    count_lines = [l for l in result.stderr.splitlines() if l.startswith("file replacements: ")]
    count = int(count_lines[-1].split(": ")[1])
    after = snapshot(ref_data, ref_prefs)
    failures = []
    for problem in parse_problems(after) + invariant_problems(State(before), State(after), State(after), characters, skills, is_reset):
        failures.append(f"without a stop: {problem}")

    kills = 0
    for index in choose_indexes(count, limit):
        k_data, k_prefs = fresh(f"stop{index}")
        result = run(game, actions, k_data, k_prefs, args, kill_at=index)
        if result.returncode != -signal.SIGKILL:
            failures.append(f"stop at {index}: the game was not stopped (exit {result.returncode})")
            continue
        kills += 1
        aside_before = {k for kind in ("data", "prefs") for k in snapshot(k_data, k_prefs)[kind] if "..bad" in k}
        restart = run(game, ["frames 1"], k_data, k_prefs, args, scene="AutomationTestScene")
        now = snapshot(k_data, k_prefs)
        problems = []
        if restart.returncode != 0:
            problems.append(f"the restart failed ({restart.returncode}): {restart.stderr.strip()}")
        errors = [l for l in restart.stdout.splitlines() if l.startswith("[error]") and "Request_" not in l]
        problems += [f"the restart logged {e}" for e in errors]
        aside_now = {k for kind in ("data", "prefs") for k in now[kind] if "..bad" in k}
        problems += [f"{k} was kept aside" for k in sorted(aside_now - aside_before)]
        problems += parse_problems(now)
        problems += invariant_problems(State(before), State(after), State(now), characters, skills, is_reset)
        failures += [f"stop at {index} of {count}: {p}" for p in problems]
        shutil.rmtree(os.path.dirname(k_data), ignore_errors=True)
    return name, count, kills, failures


def main():
    parser = argparse.ArgumentParser(description="Stops the game at its file replacements and checks the next start.")
    parser.add_argument("game")
    parser.add_argument("--full", action="store_true")
    parser.add_argument("--indexes", type=int, default=5)
    parser.add_argument("--session", action="append")
    options = parser.parse_args()
    characters, skills = load_content()
    names = options.session or sorted(os.path.splitext(f)[0] for f in os.listdir(SESSIONS) if f.endswith(".script"))
    limit = None if options.full else max(2, options.indexes)
    total_writes = total_kills = total_failures = 0
    with tempfile.TemporaryDirectory(prefix="deck-crash-") as work:
        for name in names:
            session, count, kills, failures = run_session(options.game, os.path.join(SESSIONS, name + ".script"),
                                                          characters, skills, limit, work)
            total_writes += count
            total_kills += kills
            total_failures += len(failures)
            print(f"{session}: {count} replacements, {kills} stops, {len(failures)} failures")
            for failure in failures:
                print(f"  {failure}")
    print(f"{len(names)} sessions, {total_writes} replacements, {total_kills} stops, {total_failures} failures")
    return 1 if total_failures else 0


if __name__ == "__main__":
    sys.exit(main())
