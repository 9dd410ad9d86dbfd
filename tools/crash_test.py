#!/usr/bin/env python3
"""Stops the game at the file replacements of a scripted session or a bot run and checks the next start.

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
  choice into +1 armor or damage; a skill upgrade spends one charge, a bought one adds one);
  health and a skill's chance
  follow their levels; experience lies between the before and after states;
- no card is lost and none is doubled; the collection track moved on exactly when it granted a
  character; a bought deck slot and its coins go together, and so do bought skill charges;
- a reset erased everything or nothing;
- a copy of the progress loaded (a session with load-copy) left the progress of before or the
  copy's, whole: every save-store value and every progress entry of the preference store equal
  to one of the two, nothing of the other.

A session runs with its own folder (the one holding its data and prefs folders) as the working
folder, so a copy it saves in its set-up (save-copy NAME, between set-store lines) is there for
its actions, and each stop has its own.

A bot session (tests/crash/NAME.bot) holds only the set-up lines and, in its "# args:" line, the
bot's flags (--bot N --seed S ...); its "# then: M" line says how many levels the bot plays on
after each restart. Its run is too long for a before/after pair, so each restarted store is
checked against what any store must hold (the checks of `state_problems`), and then the bot
plays M more levels from it and the store is checked again: progress after a stop keeps going.

Two more cases run a bot session another way (--case):
- second-process: while the bot plays, a second game is started on the same folders; it must
  stop at once with status 4 and one line saying so, and the first game's store must hold.
- full-disk: the store lives on a small tmpfs; at a chosen change the bot is paused
  (DECK_PAUSE_AT_WRITE), the disk is filled to the last byte, the bot goes on for a while on the
  full disk, is paused again, the disk is freed and the bot plays to its end. Whatever the point,
  the store must hold (state_problems) and the bot play on from it. Where no tmpfs can be
  mounted (not root, no mount rights) the case is skipped with a line saying so (exit 77).

Usage: crash_test.py GAME [--full | --indexes K] [--session NAME ...] [--jobs J] [--case CASE]
  --full       every index of every session (the documented full run)
  --indexes K  at most K indexes per session, spread over its writes (default 5)
  --jobs J     stops run side by side (default 1)
  --case CASE  stop (default), second-process or full-disk
"""
import argparse
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SESSIONS = os.path.join(ROOT, "tests", "crash")
CONTENT = os.path.join(ROOT, "content", "data")
SETUP_WORDS = ("set-store ", "set-pref ", "save-copy ")
CHARGES_PER_UPGRADE = 1  # scenes/inventory/InventoryLayout.h ChargesPerUpgrade
DECK_SLOT_COSTS = (0, 30, 100)  # scenes/inventory/InventoryLayout.h DeckSlotCosts
CHARGE_FIRST_PRICE, CHARGE_PRICE_STEP = 20, 25  # inventory/SkillChargeShop.h FirstPrice, PriceStep


def charges_price(bought_before, bought_now):
    """The coins the skill charges bought from the first count to the second cost."""
    return sum(CHARGE_FIRST_PRICE + CHARGE_PRICE_STEP * k for k in range(bought_before, bought_now))
STARTER_CHARACTERS = 2  # scenes/battle/BattleAssets.h: the first characters; the track holds the rest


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


def without(args, *flags):
    """The arguments with each of the flags and its value left out."""
    kept, skip = [], False
    for a in args:
        if skip:
            skip = False
        elif a in flags:
            skip = True
        else:
            kept.append(a)
    return kept


def run(game, script_lines, data, prefs, args, kill_at=None, scene=None):
    """Runs the game on a script (None: the bot of the arguments plays instead)."""
    script = None
    if script_lines is not None:
        with tempfile.NamedTemporaryFile("w", suffix=".script", delete=False, encoding="utf-8") as f:
            f.write("\n".join(script_lines) + "\n")
            script = f.name
    env = dict(os.environ)
    env.pop("DECK_KILL_AT_WRITE", None)
    if kill_at is not None:
        env["DECK_KILL_AT_WRITE"] = str(kill_at)
    run_args = list(args)
    if scene:
        # The set-up and checking starts stay in the automation's own scene: no game scene writes
        # anything, and no bot plays.
        run_args = without(run_args, "--scene", "--bot") + ["--scene", scene]
    command = [game, "--headless", "--data-dir", data, "--prefs-dir", prefs] + run_args
    if script:
        command += ["--script", script]
    try:
        result = subprocess.run(command, env=env, capture_output=True, text=True, errors="replace", timeout=600,
                                cwd=os.path.dirname(os.path.abspath(data)))
    finally:
        if script:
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


def progress_of(state):
    """What a copy of the progress holds: every save-store value and the level-ups owed."""
    prefs = {k: v for k, v in state.prefs.items() if k.startswith("character_need_lvlup_")}
    return state.values, prefs


def copy_problems(before, after, now):
    """A load of a copy is all or nothing: the progress is that of before or that of after."""
    if progress_of(now) in (progress_of(before), progress_of(after)):
        return []
    merged = [{**values, **{"pref " + k: v for k, v in prefs.items()}} for values, prefs in
              (progress_of(before), progress_of(after), progress_of(now))]
    old, copy, found = merged
    keys = sorted(set(old) | set(copy) | set(found))
    kept = [k for k in keys if found.get(k) == old.get(k) != copy.get(k)]
    taken = [k for k in keys if found.get(k) == copy.get(k) != old.get(k)]
    neither = [k for k in keys if found.get(k) not in (old.get(k), copy.get(k))]
    return [f"the progress is neither the old one nor the copy's: old {kept[:4]}, copy's {taken[:4]}, "
            f"neither {neither[:4]}"]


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
                "bought": s.get("BoughtSkillCharges_" + name, 0),
                "skills": sum(s.get("skill_level_" + k["skill"], 1) for k in c["_skills"]),
                "exp": cumulative_experience(level, s.get("character_experience_" + name, 0), step),
            }

        b, a, n = stats(before), stats(after), stats(now)
        d = {k: n[k] - b[k] for k in b}
        if d["level"] != d["upgrades"] + d["owed"]:
            problems.append(f"{name}: level moved {d['level']} but upgrades {d['upgrades']} and owed choices {d['owed']}")
        if d["charges"] != per_level * d["level"] + d["bought"] - CHARGES_PER_UPGRADE * d["skills"]:
            problems.append(f"{name}: charges moved {d['charges']} for {d['level']} levels, {d['bought']} bought "
                            f"and {d['skills']} skill upgrades")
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
        bought += sum(charges_price(before.get("BoughtSkillCharges_" + c["_name"], 0),
                                    now.get("BoughtSkillCharges_" + c["_name"], 0)) for c in characters)
        if coins_before - coins_now != bought:
            problems.append(f"coins went from {coins_before} to {coins_now} but slots and charges worth {bought} "
                            f"were bought")
    return problems


def skill_groups(characters):
    """The characters joined by the skills they share: a skill upgraded through one of them
    spends that one's charges and raises the skill for all, so charges add up per group."""
    groups = []
    for c in characters:
        names, skill_names = {c["_name"]}, {k["skill"] for k in c["_skills"]}
        for g in [g for g in groups if g[1] & skill_names]:
            groups.remove(g)
            names |= g[0]
            skill_names |= g[1]
        groups.append((names, skill_names))
    return groups


def state_problems(state, characters, skills):
    """What any store must hold, whatever came before it."""
    problems = []
    total, current = state.get("total_level_", 0), state.get("current_leve_", 0)
    if total != current:
        problems.append(f"level counters apart: total_level_ {total}, current_leve_ {current}")
    if total < 0:
        problems.append(f"total_level_ {total} is negative")
    for key, stars in state.values.items():
        if key.startswith("level_stars_") and stars not in (1, 2, 3):
            problems.append(f"{key} holds {stars!r}, not one to three stars")
    coins = state.get("total_coins_", 10)
    if not isinstance(coins, int) or coins < 0:
        problems.append(f"coins {coins!r} are negative")

    by_name = {c["_name"]: c for c in characters}
    level_of = {}
    for c in characters:
        name = c["_name"]
        level = state.get("character_level_" + name, 1)
        level_of[name] = level
        armor_up = state.get("character_armor_" + name, c["_armor"]) - c["_armor"]
        damage_up = state.get("character_damage_" + name, c["_damage"]) - c["_damage"]
        owed = max(state.get("StatChoicesOwed_" + name, 0),
                   1 if state.prefs.get("character_need_lvlup_" + name, 0) == 1 else 0)
        if level < 1 or state.get("character_experience_" + name, 0) < 0:
            problems.append(f"{name}: level {level}, experience {state.get('character_experience_' + name, 0)}")
        if armor_up < 0 or damage_up < 0 or armor_up + damage_up + owed != level - 1:
            problems.append(f"{name}: level {level} but {armor_up} armor and {damage_up} damage upgrades "
                            f"and {owed} owed choices")
        health = state.get("character_health_" + name)
        if health is not None and health != c["_health"] + level * c["_healthStep"]:
            problems.append(f"{name}: health {health} is not that of level {level}")
        charges = state.get("TotalSkillCharges_" + name, 0)
        if charges < 0:
            problems.append(f"{name}: {charges} charges")
    for skill in skills.values():
        level = state.get("skill_level_" + skill["_name"], 1)
        chance = state.get("skill_chance_" + skill["_name"])
        if level < 1:
            problems.append(f"{skill['_name']}: level {level}")
        if chance is not None and chance != skill["_startChance"] + skill["_chanceStep"] * level:
            problems.append(f"{skill['_name']}: chance {chance} is not that of level {level}")
    for names, skill_names in skill_groups(characters):
        bought = sum(state.get("BoughtSkillCharges_" + n, 0) for n in names)
        earned = sum(by_name[n].get("_skillChargesPerLevel", 1) * (level_of[n] - 1) for n in names) + bought
        spent = CHARGES_PER_UPGRADE * sum(state.get("skill_level_" + k, 1) - 1 for k in skill_names)
        held = sum(state.get("TotalSkillCharges_" + n, 0) for n in names)
        if held != earned - spent:
            problems.append(f"{', '.join(sorted(names))}: {held} charges held, {earned} earned by their levels "
                            f"and {spent} spent on skill levels ({bought} of them bought with coins)")

    stored = state.names()
    for name in sorted(set(stored)):
        if name not in by_name:
            problems.append(f"{name} is stored but is no character")
        elif stored.count(name) > 1:
            problems.append(f"{name} is stored {stored.count(name)} times")
    owned = []
    if state.get("firstInventoryOpen_") is True:
        owned += [c["_name"] for c in characters[:STARTER_CHARACTERS]]
    track = [c["_name"] for c in characters[STARTER_CHARACTERS:]]
    owned += track[:max(0, state.get("CollectionCardNumber_", 0))]
    for name in owned:
        if name not in stored:
            problems.append(f"{name} is lost: no deck slot, inventory entry or waiting list holds it")
    percentage = state.get("CollectionCardPercentage_", 0)
    if not 0 <= percentage <= 100:
        problems.append(f"the collection card is filled to {percentage} %")
    for slot, cost in enumerate(DECK_SLOT_COSTS):
        if cost and state.get(f"deckCard_{slot}", "") and state.get(f"inventorySlotLock_{cost}") is not True:
            problems.append(f"deck slot {slot} holds {state.get(f'deckCard_{slot}')} but was never bought")
    return problems


def choose_indexes(count, limit):
    if limit is None or count <= limit:
        return list(range(1, count + 1))
    chosen = {1, count}
    for i in range(1, limit - 1):
        chosen.add(1 + round(i * (count - 1) / (limit - 1)))
    return sorted(chosen)


def load_ad_diagnostics():
    """The advertising controller's error lines that are no faults (one list for every test)."""
    with open(os.path.join(ROOT, "tests", "support", "ad-diagnostics.txt"), encoding="utf-8") as f:
        return {line.rstrip("\n") for line in f if line.strip() and not line.startswith("#")}


AD_DIAGNOSTICS = load_ad_diagnostics()


def logged_errors(output):
    return [l for l in output.splitlines() if l.startswith("[error] ") and l[len("[error] "):] not in AD_DIAGNOSTICS]


def aside(files):
    return {k for kind in ("data", "prefs") for k in files[kind] if "..bad" in k}


def restart_problems(game, data, prefs, args):
    """Starts the game again on the stopped store (which finishes an interrupted save group) and
    returns what is wrong with the start and the files it leaves, with the files."""
    aside_before = aside(snapshot(data, prefs))
    restart = run(game, ["frames 1"], data, prefs, args, scene="AutomationTestScene")
    now = snapshot(data, prefs)
    problems = []
    if restart.returncode != 0:
        problems.append(f"the restart failed ({restart.returncode}): {restart.stderr.strip()}")
    problems += [f"the restart logged {e}" for e in logged_errors(restart.stdout)]
    problems += [f"{k} was kept aside" for k in sorted(aside(now) - aside_before)]
    problems += parse_problems(now)
    return problems, now


def bot_problems(result, levels):
    """What is wrong with a bot run that should have played its levels to the end."""
    if result.returncode != 0:
        return [f"the bot failed ({result.returncode}): {result.stderr.strip()[-1000:]}"]
    problems = [f"the bot logged {e}" for e in logged_errors(result.stdout)]
    played = sum(1 for l in result.stdout.splitlines() if l.startswith("level "))
    if played != levels:
        problems.append(f"the bot played {played} levels, not {levels}")
    return problems


class Session:
    """One file of tests/crash/: the set-up of a store, then the actions or the bot that change it."""

    def __init__(self, path):
        self.name, kind = os.path.splitext(os.path.basename(path))
        self.is_bot = kind == ".bot"
        self.args, self.setup, self.actions = split_session(path)
        self.then_levels = 0
        if self.is_bot:
            self.actions = None  # the bot of the arguments plays
            self.levels = int(self.args[self.args.index("--bot") + 1])
            for line in self.setup:
                if line.startswith("# then:"):
                    self.then_levels = int(line[len("# then:"):])
        self.is_reset = not self.is_bot and any("ResetSaves" in line for line in self.actions)
        self.is_copy_load = not self.is_bot and any(line.startswith("load-copy ") for line in self.actions)


def run_session(game, path, characters, skills, limit, work, jobs, case="stop"):
    session = Session(path)
    name, args, actions = session.name, session.args, session.actions
    base = os.path.join(work, name + "-before")
    data, prefs = os.path.join(base, "data"), os.path.join(base, "prefs")
    os.makedirs(data)  # a fresh store: empty folders
    os.makedirs(prefs)
    result = run(game, session.setup, data, prefs, args, scene="AutomationTestScene")
    if result.returncode != 0:
        return name, 0, 0, [f"the set-up failed ({result.returncode}): {result.stderr.strip()}"]
    before = snapshot(data, prefs)

    def fresh(label):
        folder = os.path.join(work, f"{name}-{label}")
        shutil.rmtree(folder, ignore_errors=True)
        shutil.copytree(base, folder)
        return os.path.join(folder, "data"), os.path.join(folder, "prefs")

    failures = []
    if session.is_bot:
        failures += [f"before the bot: {p}" for p in state_problems(State(before), characters, skills)]
    ref_data, ref_prefs = fresh("after")
    result = run(game, actions, ref_data, ref_prefs, args, kill_at=0)
    if result.returncode != 0:
        return name, 0, 0, failures + [f"the session failed ({result.returncode}): {result.stderr.strip()[-1000:]}"]
    count_lines = [l for l in result.stderr.splitlines() if l.startswith("file replacements: ")]
    count = int(count_lines[-1].split(": ")[1])
    after = snapshot(ref_data, ref_prefs)
    problems = parse_problems(after)
    if session.is_bot:
        problems += bot_problems(result, session.levels) + state_problems(State(after), characters, skills)
    elif session.is_copy_load:
        if progress_of(State(after)) == progress_of(State(before)):
            problems.append("loading the copy changed nothing: the session tests nothing")
    else:
        problems += invariant_problems(State(before), State(after), State(after), characters, skills, session.is_reset)
    failures += [f"without a stop: {p}" for p in problems]
    if case == "second-process":
        return name, count, 1, failures + second_process_case(game, session, base, work, characters, skills)
    if case == "full-disk":
        outcome, why = full_disk_case(game, session, base, work, count, limit, characters, skills)
        if outcome is None:
            raise SkipCase(f"skipped: no tmpfs can be mounted here ({why})")
        found, stops = outcome
        return name, count, stops, failures + found

    def stop_at(index):
        """Stops the session before its index-th replacement and checks what the restart finds."""
        k_data, k_prefs = fresh(f"stop{index}")
        try:
            result = run(game, actions, k_data, k_prefs, args, kill_at=index)
            if result.returncode != -signal.SIGKILL:
                return False, [f"stop at {index}: the game was not stopped (exit {result.returncode})"]
            problems, now = restart_problems(game, k_data, k_prefs, args)
            if session.is_copy_load:
                problems += copy_problems(State(before), State(after), State(now))
                return True, [f"stop at {index} of {count}: {p}" for p in problems]
            if not session.is_bot:
                problems += invariant_problems(State(before), State(after), State(now), characters, skills,
                                               session.is_reset)
                return True, [f"stop at {index} of {count}: {p}" for p in problems]
            problems += state_problems(State(now), characters, skills)
            found = [f"stop at {index} of {count}: {p}" for p in problems]
            if session.then_levels:
                # The bot plays on from the restarted store, as the player would after a crash.
                then_args = without(args, "--bot") + ["--bot", str(session.then_levels)]
                played = run(game, None, k_data, k_prefs, then_args)
                later = snapshot(k_data, k_prefs)
                problems = bot_problems(played, session.then_levels) + parse_problems(later)
                problems += [f"{k} was kept aside" for k in sorted(aside(later) - aside(now))]
                problems += state_problems(State(later), characters, skills)
                found += [f"stop at {index} of {count}, {session.then_levels} levels later: {p}" for p in problems]
            return True, found
        finally:
            shutil.rmtree(os.path.dirname(k_data), ignore_errors=True)

    kills = 0
    with ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        for stopped, found in pool.map(stop_at, choose_indexes(count, limit)):
            kills += stopped
            failures += found
    return name, count, kills, failures


SKIPPED = 77
BOT_STOPPED = 3
# The full disk lasts this many changes of files (about a level of play) before it is freed.
FULL_DISK_CHANGES = 40
# Lines the game writes while its disk is full: the case expects them.
FULL_DISK_LINES = ("cannot write the journal", "cannot save", "the old value stays", "cannot set",
                   "could not be finished", "still waiting for room", "cannot create the temporary file",
                   "cannot write the temporary file", "cannot write", "Settings.txt")


def copy_state(base, folder):
    shutil.copytree(os.path.join(base, "data"), os.path.join(folder, "data"), dirs_exist_ok=True)
    shutil.copytree(os.path.join(base, "prefs"), os.path.join(folder, "prefs"), dirs_exist_ok=True)
    return os.path.join(folder, "data"), os.path.join(folder, "prefs")


def play_on(game, session, data, prefs, args, characters, skills, label):
    """The checks of a store after a case (and the start after it), then the bot's levels from it,
    checked again."""
    problems, now = restart_problems(game, data, prefs, args)
    found = [f"{label}: {p}" for p in problems + state_problems(State(now), characters, skills)]
    if session.then_levels:
        then_args = without(args, "--bot") + ["--bot", str(session.then_levels)]
        played = run(game, None, data, prefs, then_args)
        later = snapshot(data, prefs)
        problems = bot_problems(played, session.then_levels) + parse_problems(later)
        problems += state_problems(State(later), characters, skills)
        found += [f"{label}, {session.then_levels} levels later: {p}" for p in problems]
    return found


def second_process_case(game, session, base, work, characters, skills):
    """A second game on the folders of a game that is playing stops at once and changes nothing."""
    folder = os.path.join(work, session.name + "-second")
    data, prefs = copy_state(base, folder)
    command = [game, "--headless", "--data-dir", data, "--prefs-dir", prefs] + session.args
    out_path = os.path.join(folder, "first.out")
    with open(out_path, "w") as out:
        first = subprocess.Popen(command, stdout=out, stderr=subprocess.STDOUT)
    problems = []
    try:
        # The first game is surely playing once it has printed a level.
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline and first.poll() is None:
            with open(out_path, errors="replace") as f:
                if "level " in f.read():
                    break
            time.sleep(0.01)
        if first.poll() is not None:
            return [f"second process: the first game ended before a second could start ({first.returncode})"]
        second = subprocess.run(command, capture_output=True, text=True, errors="replace", timeout=60)
        if second.returncode != 4:
            problems.append(f"second process: the second game exited {second.returncode}, not 4")
        if second.stdout:
            problems.append(f"second process: the second game printed {second.stdout[:200]!r}")
        if len(second.stderr.splitlines()) != 1 or "already running" not in second.stderr:
            problems.append(f"second process: the second game said {second.stderr!r}")
    finally:
        first.wait(timeout=600)
    with open(out_path, errors="replace") as f:
        stdout = f.read()
    result = subprocess.CompletedProcess(command, first.returncode, stdout, "")
    problems += [f"second process, the first game: {p}" for p in bot_problems(result, session.levels)]
    problems += play_on(game, session, data, prefs, session.args, characters, skills, "second process")
    shutil.rmtree(folder, ignore_errors=True)
    return problems


def mount_tmpfs(folder, size):
    os.makedirs(folder, exist_ok=True)
    try:
        done = subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={size}", "tmpfs", folder], capture_output=True,
                              text=True)
    except OSError as e:
        return str(e)
    return None if done.returncode == 0 else (done.stderr.strip() or f"mount exited {done.returncode}")


def fill(folder):
    """Writes a file until the disk has no byte left."""
    path = os.path.join(folder, "filler")
    block = b"\0" * 4096
    with open(path, "wb", buffering=0) as f:
        try:
            while True:
                f.write(block)
        except OSError:
            pass
        try:
            while True:
                f.write(b"\0")
        except OSError:
            pass
    return path


def wait_stopped(pid):
    """Waits until the process stops (True) or ends (False, with its status)."""
    _, status = os.waitpid(pid, os.WUNTRACED)
    if os.WIFSTOPPED(status):
        return True, None
    return False, os.waitstatus_to_exitcode(status)


def full_disk_case(game, session, base, work, count, limit, characters, skills):
    """The bot's disk full at chosen points, for a while; then freed. Returns (problems, stops) or None."""
    problems, stops = [], 0
    for index in choose_indexes(count, limit):
        folder = os.path.join(work, f"{session.name}-full{index}")
        why = mount_tmpfs(folder, "2m")
        if why:
            return None, why
        try:
            data, prefs = copy_state(base, folder)
            env = dict(os.environ)
            env.pop("DECK_KILL_AT_WRITE", None)
            env["DECK_PAUSE_AT_WRITE"] = f"{index},{index + FULL_DISK_CHANGES}"
            command = [game, "--headless", "--data-dir", data, "--prefs-dir", prefs] + session.args
            out_path = os.path.join(work, f"{session.name}-full{index}.out")
            with open(out_path, "w") as out:
                bot = subprocess.Popen(command, stdout=out, stderr=subprocess.STDOUT, env=env)
            filler = None
            status = None
            for step in ("fill", "free"):
                stopped, status = wait_stopped(bot.pid)
                if not stopped:
                    break
                if step == "fill":
                    filler = fill(folder)
                else:
                    os.unlink(filler)
                    filler = None
                os.kill(bot.pid, signal.SIGCONT)
            else:
                _, status = wait_stopped(bot.pid)
            bot.returncode = status
            if filler:
                os.unlink(filler)
            stops += 1
            with open(out_path, errors="replace") as f:
                stdout = f.read()
            label = f"disk full at {index} of {count}"
            # A refused save starts the scene again from the progress before it, which the bot
            # does not always follow (it may stop where it waited for something of the old
            # scene): the store is what must hold, and the bot must play on from it.
            if status not in (0, BOT_STOPPED):
                problems.append(f"{label}: the game failed ({status}): {stdout[-600:]}")
            for error in logged_errors(stdout):
                if not any(word in error for word in FULL_DISK_LINES):
                    problems.append(f"{label}: the bot logged {error}")
            problems += play_on(game, session, data, prefs, session.args, characters, skills, label)
        finally:
            subprocess.run(["umount", "-l", folder], capture_output=True)
            shutil.rmtree(folder, ignore_errors=True)
    return (problems, stops), None


def session_files(names):
    files = sorted(f for f in os.listdir(SESSIONS) if f.endswith((".script", ".bot")))
    if not names:
        return [os.path.join(SESSIONS, f) for f in files]
    by_name = {os.path.splitext(f)[0]: os.path.join(SESSIONS, f) for f in files}
    missing = [n for n in names if n not in by_name]
    if missing:
        sys.exit(f"no session named {', '.join(missing)} in {SESSIONS}")
    return [by_name[n] for n in names]


class SkipCase(Exception):
    pass


def main():
    parser = argparse.ArgumentParser(description="Stops the game at its file replacements and checks the next start.")
    parser.add_argument("game")
    parser.add_argument("--full", action="store_true")
    parser.add_argument("--indexes", type=int, default=5)
    parser.add_argument("--session", action="append")
    parser.add_argument("--jobs", type=int, default=1)
    parser.add_argument("--case", choices=("stop", "second-process", "full-disk"), default="stop")
    options = parser.parse_args()
    if os.sep in options.game:  # the sessions run in folders of their own
        options.game = os.path.abspath(options.game)
    characters, skills = load_content()
    paths = session_files(options.session)
    limit = None if options.full else max(2, options.indexes)
    total_writes = total_kills = total_failures = sessions_run = 0
    started = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="deck-crash-") as work:
        for path in paths:
            if options.case != "stop" and not path.endswith(".bot"):
                continue  # the other cases play the bot's sessions
            try:
                session, count, kills, failures = run_session(options.game, path, characters, skills, limit, work,
                                                              options.jobs, options.case)
            except SkipCase as skip:
                print(skip, flush=True)
                return SKIPPED
            sessions_run += 1
            total_writes += count
            total_kills += kills
            total_failures += len(failures)
            print(f"{session}: {count} replacements, {kills} stops, {len(failures)} failures", flush=True)
            for failure in failures:
                print(f"  {failure}", flush=True)
    print(f"{sessions_run} sessions, {total_writes} replacements, {total_kills} stops, {total_failures} failures "
          f"in {time.monotonic() - started:.0f} s")
    return 1 if total_failures else 0


if __name__ == "__main__":
    sys.exit(main())
