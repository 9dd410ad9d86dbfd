#!/usr/bin/env python3
"""The crash test's store checks catch each kind of spoiled store.

The mid-game store of bot_midgame.bot holds together; each case spoils it the way a torn save
group would (one value of a group without the others) and names the problem the checks must
report. A check that never fires would let every stop of the crash test pass.
"""
import copy
import importlib.util
import json
import os
import re
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
found = importlib.util.spec_from_file_location("crash_test", os.path.join(ROOT, "tools", "crash_test.py"))
crash_test = importlib.util.module_from_spec(found)
found.loader.exec_module(crash_test)

SET_STORE = re.compile(r'set-store ("(?:[^"\\]|\\.)*"|\S+) (.+)')


def stored_files(session):
    """The files the set-up lines of a session leave in the data folder: identifier -> text."""
    files = {}
    with open(os.path.join(HERE, session), encoding="utf-8") as f:
        for line in f:
            m = SET_STORE.fullmatch(line.rstrip("\n"))
            if m:
                key = json.loads(m[1]) if m[1].startswith('"') else m[1]
                files[key] = json.dumps(json.loads(m[2]), separators=(",", ":"))
    return {"data": files, "prefs": {}}


CHARACTERS, SKILLS = crash_test.load_content()
MIDGAME = stored_files("bot_midgame.bot")


def problems_of(files):
    return crash_test.parse_problems(files) + crash_test.state_problems(crash_test.State(files), CHARACTERS, SKILLS)


class Raw(str):
    """A file's text as it stands, not a value to write as JSON."""


def spoiled(**changes):
    """The mid-game store with values replaced (None removes the file, Raw gives the text)."""
    files = copy.deepcopy(MIDGAME)
    for key, value in changes.items():
        key = key.replace("__", " ")  # skill names hold spaces
        if value is None:
            files["data"].pop(key, None)
        else:
            files["data"][key] = value if isinstance(value, Raw) else json.dumps(value)
    return files


class StoreChecks(unittest.TestCase):
    def test_stores_that_hold_together_pass(self):
        starters_saved_flag_not_yet = {"data": {"inventoryCard_0": '"Knight"', "inventoryCard_1": '"Archer"'},
                                       "prefs": {}}
        # The Ninja's charge raised his Shadow Step; the Vampire, just granted, spent none (its own
        # Bat Form, once the shared Shadow Step, stays at level 1).
        shared_skill = spoiled(**{"skill_level_Shadow__Step": 2, "TotalSkillCharges_Ninja": 0,
                                  "character_level_Vampire": 1, "inventoryCard_1": "Vampire",
                                  "CollectionCardNumber_": 5, "CollectionPendingCards_": '["Wizard","Paladin","Fairy"]'})
        # Two charges more than the Knight's levels gave, both bought with coins.
        bought_charges = spoiled(TotalSkillCharges_Knight=4, BoughtSkillCharges_Knight=2)
        for name, files in [("mid-game", MIDGAME), ("fresh", {"data": {}, "prefs": {}}),
                            ("starters before their flag", starters_saved_flag_not_yet), ("shared skill", shared_skill),
                            ("charges bought", bought_charges)]:
            with self.subTest(name):
                self.assertEqual(problems_of(files), [])

    def test_each_spoiled_store_is_caught(self):
        cases = [
            ("a level counter moved alone", spoiled(total_level_=8), "level counters apart"),
            ("coins below zero", spoiled(total_coins_=-5), "coins -5"),
            ("stars out of range", spoiled(level_stars_3=0), "level_stars_3 holds 0"),
            ("a stat without its choice", spoiled(character_armor_Knight=4), "Knight: level 4 but 4 armor"),
            ("a choice settled, no stat", spoiled(StatChoicesOwed_Ninja=0), "Ninja: level 2 but 0 armor"),
            ("a level without its choice", spoiled(character_level_Archer=4, character_health_Archer=30),
             "Archer: level 4 but"),
            ("health of another level", spoiled(character_health_Archer=12), "Archer: health 12"),
            ("a level without its charges", spoiled(TotalSkillCharges_Knight=1), "Knight: 1 charges held, 3 earned"),
            ("a skill level without its charge", spoiled(**{"skill_level_Power__Strike": 2}),
             "Knight: 2 charges held, 3 earned by their levels and 2 spent"),
            ("a charge counted as bought, never added", spoiled(BoughtSkillCharges_Knight=1),
             "Knight: 2 charges held, 4 earned by their levels and 1 spent"),
            ("a chance of another level", spoiled(**{"skill_chance_Shield__Block": 24}), "Shield Block: chance 24"),
            ("a card doubled", spoiled(inventoryCard_1="Knight"), "Knight is stored 2 times"),
            ("a card moved out, not in", spoiled(deckCard_0=""), "Knight is lost"),
            ("an inventory entry emptied", spoiled(inventoryCard_0=None), "Ninja is lost"),
            ("a waiting card gone", spoiled(CollectionPendingCards_="[]"), "Wizard is lost"),
            ("the track moved on, no grant", spoiled(CollectionCardNumber_=3), "Paladin is lost"),
            ("a card of no character", spoiled(inventoryCard_4="Stranger"), "Stranger is stored but is no character"),
            ("a slot used, never bought", spoiled(inventorySlotLock_30=None), "deck slot 1 holds Archer"),
            ("a card over 100 %", spoiled(CollectionCardPercentage_=130), "filled to 130 %"),
            ("a torn file", spoiled(deckCard_0=Raw('"Kni')), "deckCard_0 does not parse"),
            ("a journal left", spoiled(**{"..journal": Raw('{"erase":false,"data":{}}')}), "the journal is still there"),
        ]
        for name, files, expected in cases:
            with self.subTest(name):
                found = problems_of(files)
                self.assertTrue(any(expected in p for p in found), f"{expected!r} not in {found}")


if __name__ == "__main__":
    unittest.main()
